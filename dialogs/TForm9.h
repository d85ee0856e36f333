#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// "Move": picks the group a custom command moves to. OK leaves the choice in MoveTargetGroup;
// Cancel leaves it empty.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    TForm9(QWidget* owner, const QStringList& groups);

    void FormCreate(const QStringList& groups);
    void Button1Click();
    void Button2Click();

    QString MoveTargetGroup;

    QComboBox* cGroup;
    QPushButton* Button1;
    QPushButton* Button2;
};
