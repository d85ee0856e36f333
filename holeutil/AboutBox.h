#pragma once

#include <QDialog>

namespace lurno {

// frmAbout: the program's name and icon, closed with OK.
class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

}
