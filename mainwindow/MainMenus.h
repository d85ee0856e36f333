#pragma once

#include "core/Side.h"
#include "mainwindow/SideActions.h"
#include "mainwindow/WindowActions.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
class ShortcutRouter;
class TForm1;

// The main window's commands, built from two tables: the menus (main menu, pop-up menus
// and the keyboard actions) and the buttons of the two pane toolbars. Every item carries the
// component name the rest of the program knows it by as its object name.
namespace mainmenus {

using Handler = void (TForm1::*)();

enum class Kind {
    Menu,   // a menu or submenu; its handler runs when it opens
    Popup,  // a pop-up menu; its handler runs when it opens
    Item,   // a plain command
    Check,  // shows a check mark that only its handler changes
    Radio,  // one of a radio group with its neighbours
    Separator,
    Action,     // a keyboard action of the window
    DropDown,   // toolbar: a button that opens a menu; its handler runs on mouse down
    ToolCheck,  // toolbar: a button that stays down; its handler sees the new state
};

enum Flags : unsigned { None = 0, Checked = 1, Hidden = 2, Disabled = 4, DefaultItem = 8 };

struct MenuRow {
    const char* name;      // object name; null for an unnamed separator
    const char* parent;    // menu it belongs to: "MainMenu1", "ActionList1", a menu or a pop-up
    const char* caption;   // "&" marks the access letter
    const char* shortcut;  // portable key text ("Ctrl+S"); empty for none
    Kind kind;
    unsigned flags;
    Handler handler;
};

struct ToolRow {
    const char* leftName;
    const char* rightName;
    QAction* SideActions::*handle;  // where the side's button is kept
    const char* hint;
    int image;
    Kind kind;
    unsigned flags;
    Handler leftHandler;
    Handler rightHandler;
};

const std::vector<MenuRow>& menuRows();
const std::vector<ToolRow>& toolRows();

}

class MainMenus : public QObject {
    Q_OBJECT
public:
    explicit MainMenus(TForm1& form);

    // The menu bar, the pop-up menus, the keyboard actions, and the buttons of both toolbars.
    void build(QToolBar* leftToolBar, QToolBar* rightToolBar);

    QAction* action(const QString& name) const;  // menu items, actions, buttons, submenus
    QMenu* menu(const QString& name) const;      // submenus and pop-up menus
    const SideActions& sideActions(Side s) const { return sideActions_[sideIndex(s)]; }
    const WindowActions& windowActions() const { return windowActions_; }

    // The pop-up opens on the widget's context-menu request (after its opening handler) and
    // its shortcuts work while the widget has the focus.
    void attachPopup(QWidget* widget, const QString& popupName);

    // Registers a shortcut made later (the custom-command items) with the focus routing.
    void addWindowShortcut(QAction* action);

    ShortcutRouter& router() { return *router_; }

private:
    void buildMenus();
    void buildToolBar(QToolBar* toolBar, Side side);
    void bind(QAction* action, mainmenus::Handler handler, bool keepCheck);
    QAction* addToolAction(QToolBar* toolBar, const mainmenus::ToolRow& row, Side side);

    TForm1& form_;
    ShortcutRouter* router_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, mainmenus::Handler> openHandlers_;
    QHash<QString, QString> rootOf_;  // menu name -> "MainMenu1" or the pop-up it lies in
    std::array<SideActions, 2> sideActions_;
    WindowActions windowActions_;
};
