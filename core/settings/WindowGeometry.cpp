#include "core/settings/WindowGeometry.h"

#include "core/settings/Settings.h"
#include "platform/IniFile.h"

#include <algorithm>

WindowGeometry WindowGeometry::read(const platform::IniFile& ini)
{
    const QString main = settingsfile::kMain;
    WindowGeometry g;
    g.left = ini.readInteger(main, "Left", g.left);
    g.top = ini.readInteger(main, "Top", g.top);
    g.width = ini.readInteger(main, "Width", g.width);
    g.height = ini.readInteger(main, "Height", g.height);
    g.split3 = ini.readInteger(main, "Split 3", g.split3);
    g.split1 = ini.readInteger(main, "Split 1", g.split1);
    g.split2 = ini.readInteger(main, "Split 2", g.split2);
    g.state = ini.readInteger(main, "State", g.state);
    return g;
}

void WindowGeometry::write(platform::IniFile& ini) const
{
    const QString main = settingsfile::kMain;
    ini.writeInteger(main, "Left", left);
    ini.writeInteger(main, "Top", top);
    ini.writeInteger(main, "Width", width);
    ini.writeInteger(main, "Height", height);
    ini.writeInteger(main, "Split 1", split1);
    ini.writeInteger(main, "Split 2", split2);
    ini.writeInteger(main, "Split 3", split3);
    ini.writeInteger(main, "State", state);
}

QRect WindowGeometry::keepOnScreens(const QRect& bounds, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return bounds;
    for (const QRect& screen : screens) {
        if (screen.contains(bounds.topLeft()))
            return bounds;
    }
    // Keep at least a corner of the title bar on the first screen to grab the window by.
    const QRect& first = screens.first();
    QRect moved = bounds;
    moved.moveTopLeft(QPoint(std::clamp(bounds.left(), first.left(), std::max(first.left(), first.right() - 100)),
                             std::clamp(bounds.top(), first.top(), std::max(first.top(), first.bottom() - 30))));
    return moved;
}

std::optional<QPoint> FramePlacement::correction(const QRect& client, const QMargins& frameMargins)
{
    if (settled_)
        return std::nullopt;
    // A window moved away meanwhile (by the user or the program) stays where it went.
    if (client.topLeft() != wanted_ && frameCorner(client, frameMargins) != wanted_) {
        settled_ = true;
        return std::nullopt;
    }
    if (frameMargins.isNull())
        return std::nullopt;
    settled_ = true;
    if (frameCorner(client, frameMargins) == wanted_)
        return std::nullopt;
    return wanted_ + QPoint(frameMargins.left(), frameMargins.top());
}
