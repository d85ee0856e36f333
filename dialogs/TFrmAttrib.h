#pragma once

#include "core/commands/PermissionBits.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// What the attributes dialog acts on, asked only when needed: its opener answers for the
// files (or tree folder) it chose.
struct AttributesTarget {
    std::function<QString()> permissions;             // the first target's field; empty: none
    std::function<void(const QString& mode)> change;  // sends the mode to every target
};

// "File Attributes": the nine permission boxes of the target's files and their mode number;
// "&OK" has the target change to it. Modal, released by its opener, which runs FormShow
// before showing it.
class TFrmAttrib : public QDialog {
    Q_OBJECT
public:
    TFrmAttrib(QWidget* owner, AttributesTarget target);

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
    AttributesTarget target_;
    std::array<QCheckBox*, 9> boxes_{};
    QLabel* panel1_;
    QPushButton* button1_;
    QPushButton* button2_;
};
