#include "dialogs/SiteOptionsBox.h"

#include <QCheckBox>

namespace SiteOptionsBox {

QString modeDigit(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::PartiallyChecked: return QStringLiteral("3");
    case Qt::Checked: return QStringLiteral("2");
    default: return QStringLiteral("1");
    }
}

void setModeFromOptions(QCheckBox* box, const QString& options)
{
    // Empty options give a null QChar, which matches no digit.
    const QChar c = options.isEmpty() ? QChar() : options[0];
    if (c == u'3')
        box->setCheckState(Qt::PartiallyChecked);
    else if (c == u'2')
        box->setCheckState(Qt::Checked);
    else if (c == u'1')
        box->setCheckState(Qt::Unchecked);
}

}
