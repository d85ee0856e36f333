#include "dialogs/TFrmAttrib.h"

#include "platform/ExceptionGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAttrib::TFrmAttrib(QWidget* owner, AttributesTarget target)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), target_(std::move(target))
{
    setObjectName(QStringLiteral("TFrmAttrib"));
    setWindowTitle(QStringLiteral("File Attributes"));

    auto* groups = new QHBoxLayout;
    const char* const groupTitles[] = {"Owner", "Group", "Public"};
    const char* const boxTitles[] = {"Read", "Write", "Execute"};
    for (int g = 0; g < 3; ++g) {
        auto* group = new QGroupBox(QString::fromLatin1(groupTitles[g]), this);
        auto* column = new QVBoxLayout(group);
        for (int b = 0; b < 3; ++b) {
            const int number = g * 3 + b + 1;
            auto* box = new QCheckBox(QString::fromLatin1(boxTitles[b]), group);
            box->setObjectName(QStringLiteral("CheckBox") + QString::number(number));
            column->addWidget(box);
            boxes_[size_t(number - 1)] = box;
            // Also when code sets a box and its state changes.
            platform::connectGuarded(box, &QCheckBox::toggled, this, [this] { CheckBoxClick(); });
        }
        groups->addWidget(group);
    }

    panel1_ = new QLabel(QStringLiteral("000"), this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1_->setAlignment(Qt::AlignCenter);
    panel1_->setMinimumWidth(60);

    button2_ = new QPushButton(QStringLiteral("&OK"), this);
    button2_->setObjectName(QStringLiteral("Button2"));
    button2_->setDefault(true);
    button1_ = new QPushButton(QStringLiteral("&Cancel"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    platform::connectGuarded(button2_, &QPushButton::clicked, this, [this] { Button2Click(); });
    platform::connectGuarded(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(panel1_);
    bottom->addStretch();
    bottom->addWidget(button2_);
    bottom->addWidget(button1_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmAttrib::FormShow()
{
    const QString permissions = target_.permissions ? target_.permissions() : QString();
    if (!permissions.isEmpty()) {
        const permissionbits::Boxes checked = permissionbits::fromAttributes(permissions);
        for (size_t i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setChecked(checked[i]);
    }
    UpdateMode();
}

// Has the same order as boxes_, three entries each for owner, group and public, so FormShow and
// UpdateMode can copy index by index.
permissionbits::Boxes TFrmAttrib::boxes() const
{
    permissionbits::Boxes out{};
    for (size_t i = 0; i < boxes_.size(); ++i)
        out[i] = boxes_[i]->isChecked();
    return out;
}

void TFrmAttrib::UpdateMode()
{
    panel1_->setText(permissionbits::modeText(boxes()));
}

void TFrmAttrib::Button2Click()
{
    hide();
    if (target_.change)
        target_.change(panel1_->text());
    accept();
}

void TFrmAttrib::Button1Click()
{
    reject();
}
