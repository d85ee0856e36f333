/*
 * Builds the main window's menu bar, pop-up menus, keyboard actions and two side toolbars from two
 * static tables, and wires the entries to TForm1 methods. build() has to run first: it walks
 * menuRows() and then toolRows() and fills the name maps that action(), menu() and attachPopup()
 * read. A click travels from the QAction through bind() and platform::guarded into the form's
 * handler. Shortcuts go to a ShortcutRouter, either for the whole window or, through
 * attachPopup(), for a widget the pop-up is attached to. Row order matters, because a row finds
 * its parent menu only if that menu was built earlier.
 */
#include "mainwindow/MainMenus.h"

#include "mainwindow/ShortcutRouter.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ToolbarImages.h"
#include "platform/ExceptionGuard.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace mainmenus {

namespace {
using F = TForm1;
// Short names for the kinds used in the tables. Kind::DropDown and Kind::ToolCheck occur only
// among the toolbar rows and are written out there.
constexpr Kind M = Kind::Menu, P = Kind::Popup, I = Kind::Item, C = Kind::Check, R = Kind::Radio, S = Kind::Separator,
               A = Kind::Action;
}

// A row holds name, parent, caption, shortcut, kind, flags and handler, in that order. A submenu's
// own row must stand above the rows that name it as parent, and radio rows that exclude one
// another must stand together. An entry with a null name cannot be looked up later. An entry
// without keys has an empty shortcut string, not a null one, because attachPopup() reads its first
// character.
const std::vector<MenuRow>& menuRows()
{
    // Made on the first call and shared by later ones. The same keys may stand in several rows if
    // they act in different places: Ctrl+S on SkipListEnabled1 holds for the whole window, Ctrl+S
    // on MoveUp1 only where PMQueue is attached.
    static const std::vector<MenuRow> rows = {
        // Main menu
        {"FXP1", "MainMenu1", "&FXP", "", M, None, nullptr},
        {"Hide1", "FXP1", "&Hide", "F2", I, None, &F::Hide1Click},
        {nullptr, "FXP1", "-", "", S, None, nullptr},
        {"Exit1", "FXP1", "E&xit", "", I, None, &F::Exit1Click},

        {"Site1", "MainMenu1", "&Site", "", M, None, nullptr},
        {"SiteManager1", "Site1", "&Site Manager", "F4", I, None, &F::SiteManager1Click},
        {nullptr, "Site1", "-", "", S, None, nullptr},
        {"NewSession1", "Site1", "&New Session", "F12", I, None, &F::NewSession1Click},

        {"Options1", "MainMenu1", "&Options", "", M, None, nullptr},
        {"Preferences1", "Options1", "&Preferences", "F6", I, None, &F::Preferences1Click},
        {nullptr, "Options1", "-", "", S, None, nullptr},
        {"TransferComplete1", "Options1", "&Transfer Complete", "", M, None, nullptr},
        {"Idle1", "TransferComplete1", "&Idle", "", R, Checked, &F::Idle1Click},
        {"Disconnect1", "TransferComplete1", "&Disconnect", "", R, None, &F::Disconnect1Click},
        {"FileExists1", "Options1", "&File Exists", "", M, None, nullptr},
        {"OverWrite1", "FileExists1", "&OverWrite", "", R, Checked, &F::OverWrite1Click},
        {"Skip1", "FileExists1", "&Skip", "", R, None, &F::Skip1Click},
        {"Deleting1", "Options1", "&Deleting", "", M, None, nullptr},
        {"NonRecursive1", "Deleting1", "&Non-Recursive", "", R, Checked, &F::NonRecursive1Click},
        {"Recursive1", "Deleting1", "&Recursive", "", R, None, &F::Recursive1Click},
        {"FilterDuplicates1", "Options1", "Filter D&uplicates", "", M, None, nullptr},
        {"ExactMatch1", "FilterDuplicates1", "&Exact Match", "", R, Checked, &F::ExactMatch1Click},
        {"PartialMatch1", "FilterDuplicates1", "&Partial Match", "", R, None, &F::PartialMatch1Click},
        {nullptr, "Options1", "-", "", S, None, nullptr},
        {"AntiIdle1", "Options1", "Anti&-Idle", "Ctrl+I", C, None, &F::AntiIdle1Click},
        {"SkipListEnabled1", "Options1", "&Skip List", "Ctrl+S", C, None, &F::SkipListEnabled1Click},
        {"N26", "Options1", "-", "", S, Hidden, nullptr},
        {"AutoRefresh1", "Options1", "&Auto Refresh", "", C, Hidden, &F::AutoRefresh1Click},
        {"DupeAfterRefresh1", "Options1", "^-> Dupe After", "", C, Hidden, &F::DupeAfterRefresh1Click},
        {"N31", "Options1", "-", "", S, Hidden, nullptr},
        {"Race1", "Options1", "&Race", "", C, Hidden, &F::Race1Click},

        {"Commands1", "MainMenu1", "&Commands", "", M, None, &F::Commands1Click},
        {"Define1", "Commands1", "&Define", "F7", I, None, &F::Define1Click},
        {nullptr, "Commands1", "-", "", S, None, nullptr},
        {"RawCommand1", "Commands1", "&Raw Command", "Ctrl+R", I, None, &F::RawCommand1Click},
        {nullptr, "Commands1", "-", "", S, None, nullptr},
        {"Blank", "Commands1", "Blank", "", I, Hidden, &F::CmdClick},

        {"View2", "MainMenu1", "&View", "", M, None, nullptr},
        {"ColumnOptions1", "View2", "&Column Options", "", M, None, nullptr},
        {"Size1", "ColumnOptions1", "&Size", "", C, Checked, &F::Size1Click},
        {"Date1", "ColumnOptions1", "&Date", "", C, Checked, &F::Date1Click},
        {"Owner1", "ColumnOptions1", "&Owner", "", C, None, &F::Owner1Click},
        {"group1", "ColumnOptions1", "&Group", "", C, None, &F::group1Click},
        {"Attrib1", "ColumnOptions1", "&Attrib", "", C, None, &F::Attrib1Click},
        {"TreeOptions1", "View2", "Tree Options", "", M, None, nullptr},
        {"LeftTree1", "TreeOptions1", "Show &Left Tree", "", C, None, &F::LeftTree1Click},
        {"RightTree1", "TreeOptions1", "Show &Right Tree", "", C, None, &F::RightTree1Click},
        {nullptr, "TreeOptions1", "-", "", S, None, nullptr},
        {"Vertical1", "TreeOptions1", "Vertical Layout", "", R, Checked, &F::Vertical1Click},
        {"Horizontal1", "TreeOptions1", "Horizontal Layout", "", R, None, &F::Horizontal1Click},
        {"StatusQueueOptions1", "View2", "Status/Queue Options", "", M, None, nullptr},
        {"Status1", "StatusQueueOptions1", "Show &Status", "", C, Checked, &F::Status1Click},
        {"Queue2", "StatusQueueOptions1", "Show &Queue", "", C, Checked, &F::Queue2Click},
        {nullptr, "StatusQueueOptions1", "-", "", S, None, nullptr},
        {"VerticalLayout1", "StatusQueueOptions1", "Vertical Layout", "", R, Checked, &F::VerticalLayout1Click},
        {"HorizontalLayout1", "StatusQueueOptions1", "Horizontal Layout", "", R, None, &F::HorizontalLayout1Click},

        {"Directory1", "MainMenu1", "&Directory", "", M, None, nullptr},
        {"Find1", "Directory1", "&Find", "Ctrl+F", I, None, &F::Find1Click},
        {"FindNext1", "Directory1", "Find &Next", "F3", I, None, &F::FindNext1Click},
        {nullptr, "Directory1", "-", "", S, None, nullptr},
        {"FilterDupes1", "Directory1", "Filter &Duplicates", "", I, None, &F::FilterDupes1Click},
        {"N2DayFilterDupes1", "Directory1", "&2 Day Filter Duplicates", "", M, Hidden, nullptr},
        {"Left1", "N2DayFilterDupes1", "&Left", "", I, None, &F::Left1Click},
        {"Right1", "N2DayFilterDupes1", "&Right", "", I, None, &F::Right1Click},
        {nullptr, "Directory1", "-", "", S, None, nullptr},
        {"ViewRawDirectory1", "Directory1", "&View Raw Directory", "", I, None, &F::ViewRawDirectory1Click},
        {"CopyDirectorytoClipboard1", "Directory1", "&Copy Directory to Clipboard", "", I, None,
         &F::CopyDirectorytoClipboard1Click},
        {nullptr, "Directory1", "-", "", S, None, nullptr},
        {"CacheDirectories1", "Directory1", "Cache Directories", "", C, None, &F::CacheDirectories1Click},
        {"ClearCache1", "Directory1", "Clear Cache", "", I, None, &F::ClearCache1Click},

        {"Help1", "MainMenu1", "&Help", "", M, None, nullptr},
        {"HelpFile1", "Help1", "&Help", "F1", I, None, &F::HelpFile1Click},
        {"Whatsnewtxt1", "Help1", "&Whatsnew.txt", "", I, None, &F::Whatsnewtxt1Click},
        {nullptr, "Help1", "-", "", S, None, nullptr},
        {"Checkfornewerbeta1", "Help1", "&Check for Update", "", I, None, &F::Checkfornewerbeta1Click},
        {nullptr, "Help1", "-", "", S, None, nullptr},
        {"About1", "Help1", "&About", "", I, None, &F::About1Click},

        // Pop-up menu of the remote lists
        {"PopUp", nullptr, "", "", P, None, &F::PopUpPopup},
        {"Transfer2", "PopUp", "&Transfer", "Ctrl+T", I, None, &F::Transfer2Click},
        {"TransferAs1", "PopUp", "Transfer &As", "", I, None, &F::TransferAs1Click},
        {"Queue1", "PopUp", "&Queue", "Ctrl+Q", I, None, &F::Queue1Click},
        {nullptr, "PopUp", "-", "", S, None, nullptr},
        {"View1", "PopUp", "&View File", "", I, None, &F::View},
        {"LocalQueue1", "PopUp", "Local Q&ueue", "", I, None, &F::LocalQueue1Click},
        {"Download1", "PopUp", "Local &Download", "", I, None, &F::Download1Click},
        {"UploadFile1", "PopUp", "Local &Upload", "Ctrl+U", I, None, &F::UploadFile1Click},
        {nullptr, "PopUp", "-", "", S, None, nullptr},
        {"Move1", "PopUp", "M&ove", "", I, None, &F::Move1Click},
        {"Delete1", "PopUp", "De&lete", "", I, None, &F::Delete1Click},
        {"Rename1", "PopUp", "Re&name", "", I, None, &F::Rename1Click},
        {"Attributes1", "PopUp", "Chm&od", "", I, None, &F::Attributes1Click},
        {nullptr, "PopUp", "-", "", S, None, nullptr},
        {"SavePath1", "PopUp", "&Save Path", "", I, None, &F::SavePath1Click},
        {"MakeDirectory1", "PopUp", "&Make Directory", "Ins", I, None, &F::MakeDirectory1Click},
        {"ChangeDirectory1", "PopUp", "&Change Directory", "", I, None, &F::ChangeDirectory1Click},
        {"CopyDirectory1", "PopUp", "C&opy Directory", "Ctrl+O", I, None, &F::CopyDirectory1Click},
        {nullptr, "PopUp", "-", "", S, None, nullptr},
        {"Refresh1", "PopUp", "&Refresh", "F5", I, None, &F::Refresh1Click},

        // Pop-up menu of the folder trees
        {"PopTree", nullptr, "", "", P, None, &F::PopUpPopup},
        {"Transfer3", "PopTree", "&Transfer", "Ctrl+T", I, None, &F::Transfer3Click},
        {"Queue3", "PopTree", "&Queue", "Ctrl+Q", I, None, &F::Queue3Click},
        {nullptr, "PopTree", "-", "", S, None, nullptr},
        {"Move2", "PopTree", "M&ove", "", I, None, &F::Move1Click},
        {"Delete3", "PopTree", "De&lete", "Del", I, None, &F::Delete1Click},
        {"Rename2", "PopTree", "Re&name", "", I, None, &F::Rename1Click},
        {"chmod1", "PopTree", "Chm&od", "", I, None, &F::Attributes1Click},
        {nullptr, "PopTree", "-", "", S, None, nullptr},
        {"MakeDirectory2", "PopTree", "&Make Directory", "Ins", I, None, &F::MakeDirectory1Click},
        {"ChangeDirectory2", "PopTree", "&Change Directory", "", I, None, &F::ChangeDirectory1Click},

        // Pop-up menu of the queue
        {"PMQueue", nullptr, "", "", P, None, &F::PMQueuePopup},
        {"Transfer1", "PMQueue", "&Transfer", "", I, None, &F::Transfer1Click},
        {nullptr, "PMQueue", "-", "", S, None, nullptr},
        {"ChangeTo1", "PMQueue", "&Edit Target", "", I, None, &F::ChangeTo1Click},
        {"Delete2", "PMQueue", "&Delete Entry", "", I, None, &F::Delete2Click},
        {nullptr, "PMQueue", "-", "", S, None, nullptr},
        {"MoveUp1", "PMQueue", "Move &Up", "Ctrl+S", I, None, &F::MoveUp1Click},
        {"MoveDown1", "PMQueue", "Move &Down", "Ctrl+X", I, None, &F::MoveDown1Click},
        {nullptr, "PMQueue", "-", "", S, None, nullptr},
        {"QueueInfo1", "PMQueue", "Queue &Info", "", I, None, &F::QueueInfo1Click},
        {nullptr, "PMQueue", "-", "", S, None, nullptr},
        {"Save1", "PMQueue", "&Save Queue", "", I, None, &F::Save1Click},
        {"LoadQueue1", "PMQueue", "&Load Queue", "", I, None, &F::LoadQueue1Click},
        {nullptr, "PMQueue", "-", "", S, None, nullptr},
        {"ClearQueue1", "PMQueue", "Clear Queue", "", I, None, &F::ClearQueue1Click},

        // Pop-up menu of the local lists
        {"LocalPop", nullptr, "", "", P, None, nullptr},
        {"Parent1", "LocalPop", "&Parent Directory", "", I, None, &F::Parent1Click},
        {"MakeDirectory3", "LocalPop", "&Make Directory", "", I, None, &F::MakeDirectory3Click},
        {"ChangeDirectory3", "LocalPop", "&Change Directory", "", I, None, &F::ChangeDirectory3Click},
        {nullptr, "LocalPop", "-", "", S, None, nullptr},
        {"Refresh2", "LocalPop", "Refresh", "F5", I, None, &F::Refresh2Click},

        // Pop-up menu of the console
        {"RTPopup", nullptr, "", "", P, None, nullptr},
        {"ErrorOnlyStatusWindow1", "RTPopup", "&Error Only Status Window", "", I, None, &F::ErrorOnlyStatusWindow1Click},
        {nullptr, "RTPopup", "-", "", S, None, nullptr},
        {"Copy1", "RTPopup", "&Copy to Clipboard", "", I, None, &F::Copy1Click},
        {"SavetoFile1", "RTPopup", "&Save to File", "", I, None, &F::SavetoFile1Click},
        {nullptr, "RTPopup", "-", "", S, None, nullptr},
        {"Clear1", "RTPopup", "C&lear", "", I, None, &F::Clear1Click},

        // Pop-up menu of the error-only window
        {"PopError", nullptr, "", "", P, None, nullptr},
        {"DefaultStatus1", "PopError", "&Default Status Window", "", I, None, &F::DefaultStatus1Click},
        {nullptr, "PopError", "-", "", S, None, nullptr},
        {"CopytoClipboard1", "PopError", "&Copy to Clipboard", "", I, None, &F::CopytoClipboard1Click},
        {"Clear2", "PopError", "C&lear", "", I, None, &F::Clear2Click},

        // Drop-down of both Connect buttons; the site items follow the separator
        {"PopSite", nullptr, "", "", P, None, nullptr},
        {"QuickConnect1", "PopSite", "Quick Connect", "", I, None, &F::QuickConnect1Click},
        {nullptr, "PopSite", "-", "", S, None, nullptr},

        // Pop-up menu of the tray icon
        {"PopupTray", nullptr, "", "", P, None, nullptr},
        {"Restore1", "PopupTray", "&Restore", "", I, DefaultItem, &F::Restore1Click},
        {nullptr, "PopupTray", "-", "", S, None, nullptr},
        {"Exit2", "PopupTray", "E&xit", "", I, None, &F::Exit1Click},

        // Keyboard actions of the whole window
        {"Action1", "ActionList1", "Dupe", "Ctrl+D", A, None, &F::Action1Execute},
        {"Action2", "ActionList1", "Error", "Ctrl+E", A, None, &F::Action2Execute},
        {"dupe", "ActionList1", "dupe", "Ctrl+Alt+D", A, None, &F::dupeExecute},
        {"Refresh", "ActionList1", "Refresh", "F5", A, None, &F::Refresh1Click},
        {"ALL", "ActionList1", "ALL", "Shift+Alt+Backspace", A, None, &F::ALLExecute},
    };
    return rows;
}

// One row describes a button of both toolbars: first the left and right names, then the
// SideActions member that receives the action, and at the end the left and right handlers. Where
// one method serves both sides, as AbortClick does, it is given twice.
const std::vector<ToolRow>& toolRows()
{
    // Buttons appear in row order. Separators have null names and no usable image number, so they
    // must not reach addToolAction(); buildToolBar() sorts them out.
    static const std::vector<ToolRow> rows = {
        {nullptr, nullptr, nullptr, "", -1, S, None, nullptr, nullptr},
        {"ToolButton1", "ToolButton9", &SideActions::connect, "Connect", 0, Kind::DropDown, None,
         &F::ToolButton1MouseDown, &F::ToolButton9MouseDown},
        {"ToolButton2", "ToolButton10", &SideActions::disconnect, "Disconnect", 1, I, Disabled, &F::ToolButton2Click,
         &F::ToolButton10Click},
        {nullptr, nullptr, nullptr, "", -1, S, None, nullptr, nullptr},
        {"ToolButton4", "ToolButton12", &SideActions::abort, "Abort", 2, I, None, &F::ToolButton4Click,
         &F::ToolButton12Click},
        {nullptr, nullptr, nullptr, "", -1, S, None, nullptr, nullptr},
        {"ToolButton17", "ToolButton18", &SideActions::stop, "Stop Transfer or Delete", 8, I, Disabled, &F::AbortClick,
         &F::AbortClick},
        {"ToolButton6", "ToolButton14", &SideActions::transfer, "Transfer", 3, I, Disabled, &F::Transfer1Click,
         &F::Transfer1Click},
        {nullptr, nullptr, nullptr, "", -1, S, None, nullptr, nullptr},
        {"ToolButton7", "ToolButton15", &SideActions::refresh, "Refresh", 4, I, Disabled, &F::ToolButton7Click,
         &F::ToolButton15Click},
        {"ToolButton8", "ToolButton16", &SideActions::filterDupes, "Filter duplicates", 6, I, Disabled,
         &F::RemoveDupes1Click, &F::RemoveDupes1Click},
        {"ToolButton21", "ToolButton22", &SideActions::twoDayFilter, "2 day filter duplicates", 9, I, Hidden | Disabled,
         &F::ToolButton21Click, &F::ToolButton22Click},
        {nullptr, nullptr, nullptr, "", -1, S, None, nullptr, nullptr},
        {"ToolButton25", "ToolButton26", &SideActions::localView, "Toggle Local View", 10, Kind::ToolCheck, None,
         &F::ToolButton25Click, &F::ToolButton26Click},
    };
    return rows;
}

}

using namespace mainmenus;

namespace {
// Runs a callback when the left mouse button goes down on the watched widget, before the
// widget's own handling of the press.
class MouseDownFilter : public QObject {
public:
    // The parent owns the filter. addToolAction() passes the button itself, so the filter lives
    // exactly as long as the widget it watches.
    MouseDownFilter(QObject* parent, std::function<void()> onDown) : QObject(parent), onDown_(std::move(onDown)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            onDown_();
        // The base class returns false, so the press goes on to the button, which then opens its
        // menu.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onDown_;
};
}

// The form is the parent of both this object and the router, so they are deleted with it. No menu
// exists until build() is called.
MainMenus::MainMenus(TForm1& form) : QObject(&form), form_(form), router_(new ShortcutRouter(&form)) {}

// Null for an unknown name, and for any name before build(). Menus are found here too: "Options1"
// gives the action that stands for that submenu in the menu bar.
QAction* MainMenus::action(const QString& name) const
{
    return actions_.value(name);
}

// Knows submenus and pop-ups only; the name of a plain item gives null.
QMenu* MainMenus::menu(const QString& name) const
{
    return menus_.value(name);
}

// Connects an action to a form method. With keepCheck, clicking an unchecked item arrives here as
// checked = true, is set back to false, and the handler starts from the state before the click.
// buildMenus() asks for this on Check rows only; radio items and toolbar toggles keep the state Qt
// gave them.
void MainMenus::bind(QAction* action, Handler handler, bool keepCheck)
{
    // Separators, and rows without a method, come with a null member pointer, which must not be
    // called.
    if (!handler)
        return;
    TForm1* form = &form_;
    // triggered comes from a click, a shortcut or trigger(), but not from setChecked(), so
    // changing the mark here or in the handler does not run the handler again. With the form as
    // context object the connection ends when the form does.
    connect(action, &QAction::triggered, form, [form, action, handler, keepCheck](bool checked) {
        // The handler decides the check mark itself: undo the toggle Qt made on the click.
        if (keepCheck)
            action->setChecked(!checked);
        platform::guarded(form, [&] { (form->*handler)(); });
    });
}

// The order is needed. The Connect buttons look up the PopSite menu that buildMenus() makes, and
// WindowActions::find() looks up names that must be in the map by then. Call it once, since a
// second call would add the entries again.
void MainMenus::build(QToolBar* leftToolBar, QToolBar* rightToolBar)
{
    buildMenus();
    buildToolBar(leftToolBar, Side::Left);
    buildToolBar(rightToolBar, Side::Right);
    windowActions_ = WindowActions::find([this](const QString& name) { return action(name); });
}

void MainMenus::buildMenus()
{
    QMenuBar* bar = form_.menuBar();
    bar->setObjectName("MainMenu1");
    // The group of the last radio row and the menu it was in. Together they decide whether the
    // next radio row joins that group or starts a new one.
    QActionGroup* radioGroup = nullptr;
    QString radioParent;

    for (const MenuRow& row : menuRows()) {
        const QString parentName = row.parent ? row.parent : "";
        // Null for a pop-up, which has no parent, and also for "MainMenu1" and "ActionList1",
        // which are not in the map. The code below tells these cases apart by name or by kind.
        QMenu* parentMenu = menus_.value(parentName);

        if (row.kind == Kind::Menu || row.kind == Kind::Popup) {
            auto* menu = new QMenu(QString::fromUtf8(row.caption), &form_);
            menu->setObjectName(row.name);
            menu->menuAction()->setObjectName(row.name);
            menus_.insert(row.name, menu);
            // The submenu's action is stored under the menu's name, so a submenu can be found,
            // shown or hidden like a plain item.
            actions_.insert(row.name, menu->menuAction());
            // The root says which tree a menu hangs in, however deep it is. PopUp is its own root.
            // TransferComplete1 has the parent Options1, whose root is MainMenu1, so it gets
            // MainMenu1 as well. This works only because the parent's root was stored first.
            rootOf_.insert(row.name, row.kind == Kind::Popup     ? QString(row.name)
                                     : parentName == "MainMenu1" ? parentName
                                                                 : rootOf_.value(parentName));
            if (row.kind == Kind::Menu) {
                if (parentName == "MainMenu1")
                    bar->addMenu(menu);
                else if (parentMenu)
                    parentMenu->addMenu(menu);
                // Commands1 is the one submenu with a handler. It runs on aboutToShow, so what it
                // changes in the menu is there when the menu appears.
                if (row.handler) {
                    const Handler handler = row.handler;
                    TForm1* form = &form_;
                    connect(menu, &QMenu::aboutToShow, form,
                            [form, handler] { platform::guarded(form, [&] { (form->*handler)(); }); });
                }
            } else if (row.handler) {
                // Kept for attachPopup(), which runs it before the pop-up opens and also gives it
                // to the router with the pop-up's shortcuts.
                openHandlers_.insert(row.name, row.handler);
            }
            // Hides the submenu as a whole. N2DayFilterDupes1 starts hidden, yet its items Left1
            // and Right1 are still made and can be found by name.
            menu->menuAction()->setVisible(!(row.flags & Hidden));
            continue;
        }

        QAction* action = nullptr;
        if (row.kind == Kind::Separator) {
            action = new QAction(&form_);
            action->setSeparator(true);
        } else {
            action = new QAction(QString::fromUtf8(row.caption), &form_);
            const QString keys = QString::fromUtf8(row.shortcut);
            // PortableText reads key names such as "Ctrl" and "Ins" the same way whatever the
            // user's language is.
            if (!keys.isEmpty())
                action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        }
        // Separators such as N26 have a name so that they can be reached in the map; the unnamed
        // ones cannot. A name used twice would replace the earlier entry, and the toolbar buttons
        // share this map.
        if (row.name) {
            action->setObjectName(row.name);
            actions_.insert(row.name, action);
        }

        // Neighbouring radio items form one group.
        if (row.kind == Kind::Radio) {
            // The parent has to be compared too, because a menu row leaves the loop early and does
            // not end the group. After Disconnect1 comes the row of FileExists1, and only the
            // changed parent keeps OverWrite1 out of the group of Idle1 and Disconnect1.
            if (!radioGroup || radioParent != parentName) {
                radioGroup = new QActionGroup(&form_);
                radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                radioParent = parentName;
            }
            action->setCheckable(true);
            radioGroup->addAction(action);
        } else {
            // An item or separator between radio rows ends their group, even inside one menu.
            radioGroup = nullptr;
        }
        if (row.kind == Kind::Check)
            action->setCheckable(true);
        // Sets the starting mark without running the handler, since setChecked() does not emit
        // triggered.
        if (row.flags & Checked)
            action->setChecked(true);
        if (row.flags & Hidden)
            action->setVisible(false);
        if (row.flags & Disabled)
            action->setEnabled(false);

        // These rows sit in no menu. An action must belong to a widget before its shortcut can
        // work, so the form itself takes them.
        if (row.kind == Kind::Action) {
            form_.addAction(action);
            router_->addWindowShortcut(action);
        } else if (parentMenu) {
            parentMenu->addAction(action);
            if (row.flags & DefaultItem)
                parentMenu->setDefaultAction(action);
            // Main-menu shortcuts work anywhere in the window; a pop-up's only where the
            // pop-up is attached (see attachPopup).
            if (!action->shortcut().isEmpty()) {
                if (rootOf_.value(parentName) == "MainMenu1")
                    router_->addWindowShortcut(action);
                else
                    ShortcutRouter::displayOnly(action);
            }
        }
        bind(action, row.handler, row.kind == Kind::Check);
    }
}

// Called once for each side with the same rows; the side picks the names, the handlers and the
// place where the actions are stored.
void MainMenus::buildToolBar(QToolBar* toolBar, Side side)
{
    toolBar->setIconSize(QSize(toolbarimages::kImageSize, toolbarimages::kImageSize));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    for (const ToolRow& row : toolRows()) {
        if (row.kind == Kind::Separator)
            toolBar->addSeparator();
        else
            addToolAction(toolBar, row, side);
    }
}

// Makes one side's button from a row. The toolbar owns the action, which is stored by name and, if
// the row names a member, in that side's SideActions as well.
QAction* MainMenus::addToolAction(QToolBar* toolBar, const ToolRow& row, Side side)
{
    const bool left = side == Side::Left;
    // The row of the Refresh button gives ToolButton7 with ToolButton7Click on the left, and
    // ToolButton15 with ToolButton15Click on the right.
    const QString name = left ? row.leftName : row.rightName;
    const Handler handler = left ? row.leftHandler : row.rightHandler;
    auto* action = new QAction(QString::fromUtf8(row.hint), toolBar);
    action->setObjectName(name);
    action->setToolTip(QString::fromUtf8(row.hint));
    toolbarimages::setImage(action, row.image);
    if (row.kind == Kind::ToolCheck)
        action->setCheckable(true);
    action->setEnabled(!(row.flags & Disabled));
    action->setVisible(!(row.flags & Hidden));
    actions_.insert(name, action);
    // row.handle is a pointer to a member: with &SideActions::transfer and the left side this sets
    // sideActions_[0].transfer. The right side uses index 1.
    if (row.handle)
        sideActions_[left ? 0 : 1].*row.handle = action;
    toolBar->addAction(action);

    // The toolbar creates the button when the action is added, so the lookup has to follow
    // addAction(). If it finds no tool button, the sizing and the press filter are left out.
    auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
    if (button) {
        // The suffix keeps the button's object name apart from its action's: ToolButton1 is the
        // action, ToolButton1Button the widget.
        button->setObjectName(name + "Button");
        button->setFixedSize(36, 35);
    }
    if (row.kind == Kind::DropDown) {
        // Both Connect buttons open this one menu, so its contents depend on which button was
        // pressed last.
        action->setMenu(menus_.value("PopSite"));
        if (button) {
            // In this mode the menu opens on the press and the button's own action is not
            // triggered. A handler connected through bind() would not run, so the filter below
            // calls it instead.
            button->setPopupMode(QToolButton::InstantPopup);
            // The side is chosen and the site list rebuilt before the drop-down opens.
            auto* filter = new MouseDownFilter(button, [this, handler] {
                TForm1* form = &form_;
                platform::guarded(form, [&] { (form->*handler)(); });
            });
            button->installEventFilter(filter);
        }
    } else {
        // A toolbar toggle keeps the state the click gave it, because keepCheck is false here.
        bind(action, handler, false);
    }
    return action;
}

// Gives a widget its right-click menu and the shortcuts of that menu. One pop-up can serve several
// widgets, with one call for each. Calling it twice for the same pair would connect the signal
// twice and run the opening handler twice. A null widget, an unknown name or a call before build()
// has no effect.
void MainMenus::attachPopup(QWidget* widget, const QString& popupName)
{
    QMenu* popupMenu = menus_.value(popupName);
    if (!widget || !popupMenu)
        return;
    // Null for a pop-up without an opening handler, such as LocalPop; the lambda below then does
    // nothing.
    const Handler onOpen = openHandlers_.value(popupName);
    TForm1* form = &form_;
    // Holds its values by copy, because the connection and the router use it after this method has
    // returned.
    auto runOnOpen = [form, onOpen] {
        if (onOpen)
            platform::guarded(form, [&] { (form->*onOpen)(); });
    };
    // Without this policy the widget would not emit customContextMenuRequested.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, popupMenu, [widget, popupMenu, runOnOpen](const QPoint& at) {
        // Must come before popup(), so that changes the handler makes to the entries show as the
        // menu opens.
        runOnOpen();
        popupMenu->popup(widget->mapToGlobal(at));
    });
    for (const MenuRow& row : menuRows()) {
        // Leaves out unnamed separators, the pop-ups' own rows, entries without keys and entries
        // of other menus. For PopTree four rows remain: Transfer3, Queue3, Delete3 and
        // MakeDirectory2.
        if (!row.name || !row.parent || *row.shortcut == 0 || rootOf_.value(row.parent) != popupName)
            continue;
        // The same keys can thus reach different actions: Ctrl+T means Transfer2 on a widget with
        // PopUp and Transfer3 on one with PopTree.
        if (QAction* a = actions_.value(row.name))
            router_->addScopedShortcut(a, widget, runOnOpen);
    }
}

// Lets a caller register an action that is not in the tables. It takes the same way through the
// router as the main menu's shortcuts.
void MainMenus::addWindowShortcut(QAction* action)
{
    router_->addWindowShortcut(action);
}
