#pragma once

#include <QDialog>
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
    // What every paint draws, in order.
    static QList<PaintedText> texts();

    void Button1Click();

    QLabel* Image1;
    QPushButton* Button1;

protected:
    void paintEvent(QPaintEvent* event) override;
};
