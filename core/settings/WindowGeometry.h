#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <optional>

namespace platform {
class IniFile;
}

// The main window's saved bounds and splitter positions in "_Main_" of "Tarnwick.ini".
// "Split 1" is the width of the left pane, "Split 2" the size of the queue pane and
// "Split 3" the height of the upper area.
struct WindowGeometry {
    int left = 100;
    int top = 100;
    int width = 507;
    int height = 455;
    int split1 = -1;  // -1: width div 2 - 5
    int split2 = -1;  // -1: width div 2 - 5
    int split3 = 320;
    int state = 0;  // 1: maximised

    static WindowGeometry read(const platform::IniFile& ini);
    // Writes the keys in the order Left, Top, Width, Height, Split 1, Split 2, Split 3, State.
    void write(platform::IniFile& ini) const;

    // The default position of the two vertical splitters for a window of the given width.
    static int defaultSplit(int windowWidth) { return windowWidth / 2 - 5; }

    // The bounds moved, if need be, so that the window's top left corner area lies on one of
    // the screens (a screen that has gone away since the last run must not hide the window).
    static QRect keepOnScreens(const QRect& bounds, const QList<QRect>& screens);
};

// The saved "Left" and "Top" are the window frame's corner, as the user sees the window. Before
// the window manager has framed a new window, Qt can only place its client area; once the
// frame's margins are known, the window is moved once so that its frame stands where it stood
// when it was saved. Without a frame (no window manager) the client area is the frame.
class FramePlacement {
public:
    explicit FramePlacement(QPoint wantedFrame) : wanted_(wantedFrame) {}

    // Where the client area must go for the frame to stand at the wanted place, given the
    // client area as it stands and the frame's margins (null while unknown): only while the
    // client area stands at the wanted place itself. Answers at most once; nothing when the
    // frame stands right, is not known yet, or the window was moved elsewhere.
    std::optional<QPoint> correction(const QRect& client, const QMargins& frameMargins);
    bool settled() const { return settled_; }

    // The frame's corner of a client area with the given margins.
    static QPoint frameCorner(const QRect& client, const QMargins& frameMargins)
    {
        return client.topLeft() - QPoint(frameMargins.left(), frameMargins.top());
    }

private:
    QPoint wanted_;
    bool settled_ = false;
};
