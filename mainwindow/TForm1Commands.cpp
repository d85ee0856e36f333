#include "mainwindow/TForm1.h"

#include "core/commands/CommandMenuModel.h"
#include "core/commands/CommandTemplate.h"
#include "core/commands/CustomCommands.h"
#include "core/listing/ListingItem.h"
#include "core/settings/Settings.h"
#include "dialogs/TForm6.h"
#include "engine/TFtpClient.h"
#include "mainwindow/DialogLinks.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/ModelessWindows.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusWriter.h"
#include "platform/DataFolder.h"
#include "platform/ExceptionGuard.h"
#include "platform/IniFile.h"
#include "platform/gui/Ui.h"

#include <QAction>
#include <QMenu>

// Custom and raw commands: "command.dat", the command items of the "&Commands" menu, and
// sending a command's lines on the active side.

namespace {

constexpr int kFixedItems = 4;  // "&Define", separator, "&Raw Command", separator
const char* const kBuiltItem = "customCommandItem";
const char* const kParentCaption = "parentCaption";
const char* const kGrandParentCaption = "grandParentCaption";
const QString kCommandsCaption = QStringLiteral("&Commands");

QString commandFilePath()
{
    return platform::dataFile(commandfile::kFileName);
}

// A side takes a custom or raw command only while connected and not in use by another command:
// the replies would be read by the wrong caller.
bool sideTakesCommands(TForm1& form, Side s)
{
    return form.FtpClient(s).Connected() && !form.side(s).SideBusy;
}

// Marks the side busy while a command runs on it.
class BusyGuard {
public:
    explicit BusyGuard(SideState& state) : state_(state) { state_.SideBusy = true; }
    ~BusyGuard() { state_.SideBusy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    SideState& state_;
};

// Writes the complete reply lines still waiting on the connection. A partial line stays: the
// server may never finish it, and nothing may wait forever here.
void writeWaitingLines(TForm1& form, Side s)
{
    TFtpClient& client = form.FtpClient(s);
    while (client.Connected() && client.hasLine()) {
        QByteArray line = client.ReadLn();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        form.AddStatus(decodeServerText(line), sideColor(s), s);
    }
}

void addItems(TForm1& form, QMenu* menu, const std::vector<CommandMenuEntry>& entries, const QString& parent,
              const QString& grandParent)
{
    using Kind = CommandMenuEntry::Kind;
    for (const CommandMenuEntry& entry : entries) {
        QAction* action = nullptr;
        if (entry.kind == Kind::ColumnBreak) {
            // Qt menus have no column break; a separator marks where the next column begins.
            action = menu->addSeparator();
        } else if (entry.kind == Kind::Command) {
            action = menu->addAction(entry.caption);
            action->setProperty(kParentCaption, parent);
            action->setProperty(kGrandParentCaption, grandParent);
            if (!entry.shortcut.isNull()) {
                action->setShortcut(QKeySequence(
                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key(entry.shortcut.unicode()))));
                form.menus().addWindowShortcut(action);
            }
            QObject::connect(action, &QAction::triggered, &form,
                             platform::guardedSlot(&form, [&form, action] { form.CmdClick(action); }));
        } else {
            QMenu* sub = menu->addMenu(entry.caption);
            action = sub->menuAction();
            addItems(form, sub, entry.children, entry.caption, parent);
        }
        action->setProperty(kBuiltItem, true);
    }
}

const Traw* findCommand(const QString& title, const QString& parent, const QString& grandParent)
{
    for (const Traw& c : CustomCommands()) {
        if (c.title.isEmpty() || c.title == commandfile::kDeletedTitle || c.title != title)
            continue;
        // A top-level item runs only a command without a group, never a grouped one of the
        // same title.
        if (parent == kCommandsCaption ? commandfile::isNoGroup(c.group) : (c.group == parent || c.group == grandParent))
            return &c;
    }
    return nullptr;
}

void sendLines(TForm1& form, Side s, const commandtemplate::Expanded& expanded)
{
    TFtpClient& client = form.FtpClient(s);
    BusyGuard busy(form.side(s));
    for (const commandtemplate::Part& part : expanded.parts) {
        for (const QByteArray& line : part.lines) {
            if (!client.Connected())
                return;
            client.SendCommand(line);
            // The right side shows each row's further reply lines; the left only the last row's.
            if (part.perRow && s == Side::Right)
                writeWaitingLines(form, s);
        }
        writeWaitingLines(form, s);
    }
}

}

void TForm1::LoadCommands()
{
    CustomCommands() = commandfile::readCommands(platform::IniFile(commandFilePath()));
}

void TForm1::BuildCommandMenu()
{
    QMenu* menu = menus().menu("Commands1");
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = kFixedItems; i < actions.size(); ++i) {
        QAction* action = actions[i];
        if (!action->property(kBuiltItem).toBool())
            continue;
        menu->removeAction(action);
        if (QMenu* sub = action->menu())
            sub->deleteLater();
        else
            action->deleteLater();
    }
    // The menu shows what the file holds (the editor writes it before the menu is rebuilt).
    const platform::IniFile file(commandFilePath());
    const int highest = int(CustomCommands().size()) - 1;
    addItems(*this, menu, buildCommandMenuModel(file, highest, settings().itemCount), kCommandsCaption, QString());
}

void TForm1::Commands1Click()
{
    QMenu* menu = menus().menu("Commands1");
    if (!menu)
        return;
    const bool enabled = sideTakesCommands(*this, ActiveSide());
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 2; i < actions.size(); ++i)
        actions[i]->setEnabled(enabled);
}

void TForm1::UpdateCommandStates()
{
    if (!commandStatesFollow_ || programState().ShuttingDown)
        return;
    Commands1Click();
    PopUpPopup();
    PMQueuePopup();
}

void TForm1::RawCommand1Click()
{
    const Side s = ActiveSide();
    // Ctrl+R works without opening the menu, so its enabling rule is checked here too.
    if (!sideTakesCommands(*this, s))
        return;
    QString text;
    if (!platform::ui()->inputBox(this, "Send Raw", "Raw Command", text) || text.isEmpty())
        return;
    const QByteArray line = text.toUtf8();
    if (line.contains('\r') || line.contains('\n') || line.contains('\0')) {
        AddStatus("Raw command not sent: it holds a line break or NUL character", StatusColor::Error);
        return;
    }
    commandtemplate::Expanded expanded;
    expanded.parts.push_back({{line}, false});
    sendLines(*this, s, expanded);
}

void TForm1::CmdClick()
{
    // The command items are bound to CmdClick(QAction*), which knows the clicked item.
}

void TForm1::CmdClick(QAction* item)
{
    if (!item)
        return;
    const Traw* command = findCommand(item->text(), item->property(kParentCaption).toString(),
                                      item->property(kGrandParentCaption).toString());
    const Side s = ActiveSide();
    if (!command || !sideTakesCommands(*this, s))
        return;

    std::vector<commandtemplate::Row> rows;
    const RemoteListView* list = pane(s).list;
    for (int row : list->selectedRowNumbers()) {
        const ListingItem& it = list->rows()->item(row);
        rows.push_back({it.rawName, it.owner, it.group});
    }
    auto ask = [this](const QString& prompt) {
        QString answer;
        if (!platform::ui()->inputBox(this, "Command", prompt, answer))
            return QString();
        return answer;
    };
    // Every prompt is answered and every line checked before the first line goes out, so a
    // refused line never leaves a sequence half sent.
    const QString text = command->command;
    const commandtemplate::Expanded expanded = commandtemplate::expand(text, ask, rows);
    if (expanded.outcome == commandtemplate::Expanded::Outcome::Ready)
        sendLines(*this, s, expanded);
    else if (!expanded.problem.isEmpty())
        AddStatus(expanded.problem, StatusColor::Error);
}

void TForm1::Define1Click()
{
    modeless().open(ModelessKind::CommandEditor, [this] { return newCommandEditor(*this); });
}
