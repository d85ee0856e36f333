#pragma once

#include <QList>
#include <QRect>

namespace platform { class IniFile; }

// The main window's saved bounds and splitter positions in "_Main_" of "Tarnwick.ini".
// "Split 1" is the width of the left pane, "Split 2" the size of the queue pane and
// "Split 3" the height of the upper area.
struct WindowGeometry {
    int left = 100;
    int top = 100;
    int width = 507;
    int height = 455;
    int split1 = -1;   // -1: width div 2 - 5
    int split2 = -1;   // -1: width div 2 - 5
    int split3 = 320;
    int state = 0;     // 1: maximised

    static WindowGeometry read(const platform::IniFile& ini);
    // Writes the keys in the order Left, Top, Width, Height, Split 1, Split 2, Split 3, State.
    void write(platform::IniFile& ini) const;

    // The default position of the two vertical splitters for a window of the given width.
    static int defaultSplit(int windowWidth) { return windowWidth / 2 - 5; }

    // The bounds moved, if need be, so that the window's top left corner area lies on one of
    // the screens (a screen that has gone away since the last run must not hide the window).
    static QRect keepOnScreens(const QRect& bounds, const QList<QRect>& screens);
};
