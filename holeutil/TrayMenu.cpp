#include "holeutil/TrayMenu.h"

#include <QActionGroup>

namespace lurno {

static QAction* namedItem(QMenu* menu, const char* name, const QString& caption, bool checkable,
                          QActionGroup* group = nullptr)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    if (group)
        group->addAction(a);
    return a;
}

TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("pm"));
    Activate1 = namedItem(this, "Activate1", QStringLiteral("&Active"), true);
    Activate1->setChecked(true);
    addSeparator();

    QMenu* shapes = addMenu(QStringLiteral("Current Shape"));
    auto* shapeGroup = new QActionGroup(this);
    Rectangle1 = namedItem(shapes, "Rectangle1", QStringLiteral("Rectangle"), true, shapeGroup);
    Freehand1 = namedItem(shapes, "Freehand1", QStringLiteral("Freehand"), true, shapeGroup);
    Ellipse1 = namedItem(shapes, "Ellipse1", QStringLiteral("Ellipse"), true, shapeGroup);
    RoundRectangle1 = namedItem(shapes, "RoundRectangle1", QStringLiteral("Round Rectangle"), true, shapeGroup);
    Rectangle1->setChecked(true);

    QMenu* cutAway = addMenu(QStringLiteral("Cut Away Method"));
    auto* cutGroup = new QActionGroup(this);
    Cutsection1 = namedItem(cutAway, "Cutsection1", QStringLiteral("Cut out section"), true, cutGroup);
    Keepsection1 = namedItem(cutAway, "Keepsection1", QStringLiteral("Cut away all but section"), true, cutGroup);
    Cutsection1->setChecked(true);
    addSeparator();

    Settings1 = namedItem(this, "Settings1", QStringLiteral("Open Settings..."), false);
    // font() returns a copy, so the bold version has to be set back on the item.
    QFont bold = Settings1->font();
    bold.setBold(true);
    Settings1->setFont(bold);
    setDefaultAction(Settings1);
    addSeparator();
    Help1 = namedItem(this, "Help1", QStringLiteral("&Help Topics"), false);
    About1 = namedItem(this, "About1", QStringLiteral("&About..."), false);
    addSeparator();
    Exit1 = namedItem(this, "Exit1", QStringLiteral("&Exit"), false);
}

// The order matches shapeCodeForIndex(), where index 1 is freehand too. Any other index, such as
// -1 for no shape, gives null, so callers must check.
QAction* TrayMenu::shapeItem(int index) const
{
    switch (index) {
    case 0: return Rectangle1;
    case 1: return Freehand1;
    case 2: return Ellipse1;
    case 3: return RoundRectangle1;
    default: return nullptr;
    }
}

}
