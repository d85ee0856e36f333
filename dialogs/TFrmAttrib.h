#pragma once

#include "core/commands/PermissionBits.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class TForm1;

// "File Attributes": the nine permission boxes of the active side's selected files (or tree
// folder) and their mode number; "&OK" sends it with "SITE CHMOD". Modal, released by its
// opener, which runs FormShow before showing it.
class TFrmAttrib : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAttrib(TForm1& form);

    // CheckBox(1) to CheckBox(9): owner, group, public; read, write, execute.
    QCheckBox* CheckBox(int number) const { return boxes_[size_t(number - 1)]; }
    QLabel* Panel1() const { return panel1_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }

    void FormShow();
    void CheckBoxClick() { UpdateMode(); }
    void UpdateMode();
    void Button2Click();
    void Button1Click();

    permissionbits::Boxes boxes() const;

private:
    TForm1& form_;
    std::array<QCheckBox*, 9> boxes_{};
    QLabel* panel1_;
    QPushButton* button1_;
    QPushButton* button2_;
};
