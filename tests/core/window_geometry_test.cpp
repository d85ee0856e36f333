#include "core/settings/WindowGeometry.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace {

// Frame margins as a window manager sets them: a title bar of 20 and a border of 1.
const QMargins kFramed(1, 20, 1, 1);

struct PlacementCase {
    const char* what;
    QRect client;
    QMargins margins;
    std::optional<QPoint> correction;
    bool settled;
};

}

TEST(FramePlacement, TheFrameComesToTheSavedCornerOnce)
{
    const QPoint wanted(100, 100);
    const PlacementCase cases[] = {
        // Before the window manager framed it, Qt put the client area where the frame belongs.
        {"frame not known yet", QRect(100, 100, 507, 455), QMargins(), std::nullopt, false},
        {"framed above its place", QRect(100, 100, 507, 455), kFramed, QPoint(101, 120), true},
        {"framed in place", QRect(101, 120, 507, 455), kFramed, std::nullopt, true},
        {"moved elsewhere meanwhile", QRect(300, 250, 507, 455), kFramed, std::nullopt, true},
        {"moved before any frame", QRect(300, 250, 507, 455), QMargins(), std::nullopt, true},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        FramePlacement placement(wanted);
        EXPECT_EQ(placement.correction(c.client, c.margins), c.correction);
        EXPECT_EQ(placement.settled(), c.settled);
        if (c.settled) {  // never a second move, whatever follows
            EXPECT_EQ(placement.correction(QRect(100, 100, 507, 455), kFramed), std::nullopt);
        }
    }
}

TEST(FramePlacement, TheSavedCornerIsTheFrames)
{
    EXPECT_EQ(FramePlacement::frameCorner(QRect(101, 120, 507, 455), kFramed), QPoint(100, 100));
    EXPECT_EQ(FramePlacement::frameCorner(QRect(101, 120, 507, 455), QMargins()), QPoint(101, 120));
    // Saved and restored, the corner stays where it was: no creep by the title bar's height.
    QPoint corner(100, 100);
    for (int start = 0; start < 5; ++start) {
        FramePlacement placement(corner);
        QRect client(corner, QSize(507, 455));  // where Qt puts it before the frame is known
        if (const auto moved = placement.correction(client, kFramed))
            client.moveTopLeft(*moved);
        corner = FramePlacement::frameCorner(client, kFramed);
        EXPECT_EQ(corner, QPoint(100, 100)) << start;
    }
}
