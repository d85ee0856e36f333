#pragma once

#include <QIcon>

class QAction;

// The pictures of the pane toolbars, by image number: 0 connect, 1 disconnect, 2 abort,
// 3 transfer, 4 refresh, 5 filter ready, 6 filter busy, 7 stop while working, 8 stop idle,
// 9 two-day filter, 10 local view. Each comes from the desktop's icon theme when it has one,
// else from the program's own drawings; the busy filter and the idle stop are their
// neighbours in grey.
namespace toolbarimages {

inline constexpr int kCount = 11;
inline constexpr int kImageSize = 29;

QIcon image(int index);
// The freedesktop icon name asked of the theme for the image (empty for an invalid index).
QString themeName(int index);

// Gives a toolbar action its picture; imageOf() reads the number back.
void setImage(QAction* action, int index);
int imageOf(const QAction* action);

// The program's own picture: window, tray and about box.
QIcon programIcon();

}
