#include "mainwindow/ToolbarImages.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QStyleOption>

#include <array>

namespace toolbarimages {

namespace {
struct Look {
    const char* themeName;  // freedesktop icon name
    const char* drawing;    // the program's own picture, when the theme has none
    bool grey;              // the resting state of a button whose busy state has colour
};

const std::array<Look, kCount>& looks()
{
    static const std::array<Look, kCount> table = {{
        {"network-connect", "connect", false},
        {"network-disconnect", "disconnect", false},
        {"process-stop", "abort", false},
        {"document-send", "transfer", false},
        {"view-refresh", "refresh", false},
        {"view-filter", "filter", false},        // filter ready
        {"view-filter", "filter", true},         // filter busy
        {"media-playback-stop", "stop", false},  // stop, working
        {"media-playback-stop", "stop", true},   // stop, idle
        {"x-office-calendar", "two-day", false},
        {"computer", "local-view", false},
    }};
    return table;
}

QIcon drawing(const char* name)
{
    return QIcon(QStringLiteral(":/tarnwick/icons/%1.svg").arg(QLatin1String(name)));
}

// The style's disabled look, baked into every mode so the button shows it while enabled too.
QIcon greyed(const QIcon& icon)
{
    QIcon grey;
    QStyleOption option;
    for (int size : {16, 22, 24, kImageSize, 32, 48}) {
        const QPixmap pixmap = icon.pixmap(size, size);
        if (!pixmap.isNull())
            grey.addPixmap(QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option));
    }
    return grey;
}
}

QString themeName(int index)
{
    if (index < 0 || index >= kCount)
        return {};
    return QString::fromLatin1(looks()[index].themeName);
}

QIcon image(int index)
{
    if (index < 0 || index >= kCount)
        return {};
    const Look& look = looks()[index];
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(look.themeName), drawing(look.drawing));
    return look.grey ? greyed(icon) : icon;
}

void setImage(QAction* action, int index)
{
    // A new icon re-lays out every tool button and menu that shows the action: set it only
    // when it changes (the runner sets the stop picture for every entry).
    if (imageOf(action) == index)
        return;
    action->setProperty("imageIndex", index);
    action->setIcon(image(index));
}

int imageOf(const QAction* action)
{
    const QVariant v = action->property("imageIndex");
    return v.isValid() ? v.toInt() : -1;
}

QIcon programIcon()
{
    return QIcon::fromTheme(QStringLiteral("tarnwick"), drawing("tarnwick"));
}

}
