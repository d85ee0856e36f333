/*
 * Finds the targets of a permission change in the side's list or tree, then sends one command per
 * target and judges each by its reply number. run builds the commands before the first one goes
 * out, marks the side busy while they are sent, and lists the side again afterwards if something
 * changed. Its Result accounts for every target when a batch is refused or cut short.
 */
#include "mainwindow/RemoteChmod.h"

#include "core/SideState.h"
#include "core/commands/PermissionBits.h"
#include "engine/Exceptions.h"
#include "engine/TFtpClient.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/RemoteSelectionHost.h"

namespace {

// Replies after which the next target would only be refused the same way.
bool endsBatch(int replyNumber)
{
    // 421 means the server is closing the connection, and 500 to 502 that it does not understand
    // or implement the command. A 550 concerns just one file, so the batch goes on to the next
    // target.
    return replyNumber == 0 || replyNumber == 421 || (replyNumber >= 500 && replyNumber <= 502);
}

}  // namespace

QString RemoteChmod::permissionsText(bool selectionFromList) const
{
    if (!selectionFromList)
        return QString();
    const std::vector<ListingItem>& rows = host_.listedItems(side_);
    for (int row : host_.selectedRows(side_))
        if (!rows[size_t(row)].isParentRow())
            return rows[size_t(row)].attributes;
    return QString();
}

QList<ChmodTarget> RemoteChmod::targets(bool selectionFromList) const
{
    QList<ChmodTarget> out;
    if (selectionFromList) {
        const std::vector<ListingItem>& rows = host_.listedItems(side_);
        for (int row : host_.selectedRows(side_)) {
            const ListingItem& item = rows[size_t(row)];
            if (!item.isParentRow())
                out.append({item.rawName, item.name});
        }
        return out;
    }
    // No folder selected: nothing to change (its path would read "unknown").
    const std::optional<TreeSelection> folder = host_.selectedFolder(side_);
    if (!folder)
        return out;
    out.append({folder->rawPath, folder->shownPath});
    return out;
}

void RemoteChmod::report(const QString& text, bool error) const
{
    host_.console(text, error ? clRed : clBlack);
}

RemoteChmod::Result RemoteChmod::run(const QString& mode, const QList<ChmodTarget>& targets)
{
    Result result;
    QList<QByteArray> commands;
    for (const ChmodTarget& target : targets) {
        // Building every command first is what makes a refusal complete: one unusable name among
        // five targets returns with unsent = 5 and nothing sent.
        const std::optional<QByteArray> command = permissionbits::chmodCommand(mode, target.raw);
        if (!command) {
            result.unsent = int(targets.size());
            report(QStringLiteral("Chmod refused: \"") + target.shown + QStringLiteral("\" cannot be sent with mode ")
                       + mode + QStringLiteral(", nothing was changed"),
                   true);
            return result;
        }
        commands.append(*command);
    }
    // The side's connection, as its listing holds it.
    TFtpClient* connection = host_.listing(side_).client();
    if (commands.isEmpty() || !connection)
        return result;
    TFtpClient& client = *connection;
    SideState& state = host_.sideState(side_);
    state.SideBusy = true;
    // Whatever ends the batch (also a lost connection's exception) gives the side back.
    struct Release {
        SideState& state;
        ~Release() { state.SideBusy = false; }
    };
    {
        // The inner block ends before the summary and the refresh, so SideBusy is already false
        // when the side is listed again.
        Release release{state};
        for (qsizetype i = 0; i < commands.size(); ++i) {
            bool stop = false;
            try {
                client.SendCommand(commands[i]);
            } catch (const EngineException& e) {
                report(QStringLiteral("Chmod failed: ") + targets[i].shown + QStringLiteral(": ") + e.message(), true);
                ++result.failed;
                // The target at i counts as failed, the ones behind it as unsent: with five
                // commands and an exception at i = 1, unsent is 5 - 1 - 1 = 3.
                result.unsent = int(commands.size() - i - 1);
                break;
            }
            if (client.ReplyNumber >= 200 && client.ReplyNumber <= 299) {
                ++result.changed;
            } else {
                ++result.failed;
                report(QStringLiteral("Chmod failed: ") + targets[i].shown, true);
                stop = endsBatch(client.ReplyNumber) || !client.Connected();
            }
            if (stop) {
                result.unsent = int(commands.size() - i - 1);
                break;
            }
        }
    }
    const int total = int(commands.size());
    // A single target gets no summary line: success stays silent, and a failure was already
    // reported in the loop.
    if (total > 1 || result.unsent > 0)
        report(QStringLiteral("Chmod ") + mode + QStringLiteral(": ") + QString::number(result.changed)
                   + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" changed"),
               result.changed < total);
    // The list shows the new permissions, not the cached ones.
    if (result.changed > 0 && host_.listing(side_).connected())
        host_.listing(side_).refresh(false);
    return result;
}
