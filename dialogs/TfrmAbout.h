#pragma once

#include <QDialog>
#include <QFont>
#include <QList>
#include <QPoint>

class QLabel;
class QPushButton;

// The about box: the program's picture and, painted beside it, the product name, its version
// and the release date.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);

    struct PaintedText {
        QString text;
        QString family;
        int pointSize;
        QPoint position;  // top left in the client area
    };
    // What every paint draws, in order, at the places the box was designed with.
    static QList<PaintedText> texts();
    // The same where they are painted with this desktop's fonts.
    static QList<PaintedText> placedTexts();
    static QFont fontOf(const PaintedText& text);

    void Button1Click();

    QLabel* Image1;
    QPushButton* Button1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeControls();
};
