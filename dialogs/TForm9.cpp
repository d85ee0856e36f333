/*
 * Offers the given groups in a modal box and keeps the chosen name as a string, which the caller
 * reads after the dialog has ended.
 */
#include "dialogs/TForm9.h"

#include "platform/ExceptionGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm9::TForm9(QWidget* owner, const QStringList& groups) : QDialog(owner)
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Move"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    cGroup = new QComboBox;
    auto* label = new QLabel(QStringLiteral("Destination Group"));
    label->setBuddy(cGroup);
    Button1 = new QPushButton(QStringLiteral("&OK"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cGroup);
    layout->addLayout(buttons);

    platform::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    platform::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    FormCreate(groups);
}

void TForm9::FormCreate(const QStringList& groups)
{
    cGroup->addItems(groups);
    // An empty list gives index -1, no choice, and OK then returns an empty name, which the caller
    // treats like Cancel.
    cGroup->setCurrentIndex(groups.isEmpty() ? -1 : 0);
}

void TForm9::Button1Click()
{
    // Stored before accept(), which ends the dialog and lets the caller read it. Esc goes to
    // reject() without passing Button2Click, but the name is still empty then, as it is set only
    // here.
    MoveTargetGroup = cGroup->currentText();
    accept();
}

void TForm9::Button2Click()
{
    MoveTargetGroup.clear();
    reject();
}
