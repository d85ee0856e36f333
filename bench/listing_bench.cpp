// A listing of 100,000 entries: from the bytes of the LIST reply to a sorted list on screen,
// then re-sorting by every column. Prints the times and the memory the listing takes.
//
//   listing_bench              all of the below, each window measurement in a process of its own
//   listing_bench refreshes    the whole program's resident memory after 1, 5 and 10 refreshes
//                              of a 100,000-entry folder through the main window
//   listing_bench million      one listing of 1,000,000 lines through the main window
#include "core/listing/ListingSort.h"
#include "core/settings/Settings.h"
#include "engine/TFtpClient.h"
#include "mainwindow/ListingRowBuilder.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/RemoteListing.h"
#include "mainwindow/TForm1.h"
#include "tests/support/ScriptedFtpServer.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProcess>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// Takes the VmRSS line from Linux's /proc, which gives the value in kB; 0 when the line is not
// found.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        // Drops the rest of the line, so that the next word read is again a key and not a value.
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

QByteArray listReply(int entries)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QByteArray out;
    out.reserve(entries * 80);
    for (int i = 0; i < entries; ++i) {
        const bool folder = i % 10 == 0;
        char line[200];
        // The name's number is i * 48271 modulo the prime 1000003: entry 1 gives 0048271, entry 21
        // gives 0013688. Names thus come unsorted but without repeats for up to 1000003 entries.
        // The LL factors keep both products from overflowing an int.
        const int n = std::snprintf(line, sizeof line, "%s %3d %-8s %-8s %12lld %s %2d %s %s_%07d%s\r\n",
                                    folder ? "drwxr-xr-x" : "-rw-r--r--", 1 + i % 7, i % 3 ? "ftp" : "owner",
                                    i % 5 ? "ftp" : "staff", (long long)(i * 7919LL % 5000000000LL), months[i % 12],
                                    1 + i % 28, i % 2 ? "12:34" : " 2019", folder ? "folder" : "file name",
                                    int((i * 48271LL) % 1000003), folder ? "" : ".dat");
        // snprintf returns the length the whole line needs, so a result of 200 or more means it
        // was cut off; such a line is left out.
        if (n <= 0 || n >= int(sizeof line))
            continue;
        out.append(line, n);
    }
    return out;
}

// A main window whose left side is logged in to a local scripted server that answers
// `listings` listings with the same reply: PWD, then TYPE A and PASV (or PORT), then LIST.
struct ListingWindow {
    // The whole conversation is scripted before the server starts, and the client must send its
    // commands in just this order. If the server does not start, the constructor returns early and
    // ready stays false.
    ListingWindow(const QByteArray& reply, bool passive, int listings)
    {
        server.send("220 hi\r\n").expect().send("331 pw\r\n").expect().send("230 ok\r\n");
        // One block of replies per listing: a caller may refresh no more often than the `listings`
        // it asked for.
        for (int i = 0; i < listings; ++i) {
            server.expect().send("257 \"/pub\" is the folder\r\n");
            // In passive mode the data port has to be listening before the 227 reply, whose {pasv}
            // stands for its address. The other mode expects a single command here.
            if (passive)
                server.expect()
                    .send("200 Type set to A\r\n")
                    .listenData()
                    .expect()
                    .send("227 Entering Passive Mode ({pasv}).\r\n");
            else
                server.expect().send("200 PORT ok\r\n");
            server.expect().send("150 Here it comes\r\n").sendData(reply).send("226 Transfer complete\r\n");
        }
        server.hold();
        if (!server.start())
            return;
        form.resize(1000, 700);
        form.show();
        QApplication::processEvents();
        client.Host = "127.0.0.1";
        client.Port = server.port();
        client.UserID = "u";
        client.Password = "p";
        client.OnFailure = [](bool& handled, TCmdType) { handled = true; };
        // The client logs in by itself rather than through the window's connector, so the side's
        // login state, address and data mode are filled in by hand below.
        client.Connect();
        form.listing(Side::Left).attach(&client);
        SideState& state = form.side(Side::Left);
        state.LoggedIn = true;
        state.SiteAddress = "127.0.0.1";
        state.DataConnectionMode = passive ? dcmPassive : dcmPort;
        ready = true;
    }

    // One refresh (F5) until the rows are sorted and shown; its milliseconds.
    qint64 refresh()
    {
        // Nothing here waits for the listing, so the measurement relies on refresh(false)
        // returning with the rows in place. The repaint then draws at once instead of leaving it
        // to a later event.
        QElapsedTimer clock;
        clock.start();
        form.listing(Side::Left).refresh(false);
        form.pane(Side::Left).list->viewport()->repaint();
        QApplication::processEvents();
        return clock.elapsed();
    }
    // The ".." row is in the model too but is not an entry of the listing.
    int rows() { return form.pane(Side::Left).list->rows()->count() - 1; }

    // Members are built in this order and destroyed in reverse, so the temporary home and the fake
    // UI exist before the form and outlive it.
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    testsupport::ScriptedFtpServer server;
    TForm1 form;
    TFtpClient client;
    bool ready = false;
};

// The whole road in the main window, from the commands to the server to the parsing, sorting,
// the summary and the column sizes.
qint64 windowListing(const QByteArray& reply, bool passive, int& rowsShown)
{
    ListingWindow window(reply, passive, 1);
    // On failure rowsShown keeps the caller's value.
    if (!window.ready)
        return -1;
    const qint64 ms = window.refresh();
    rowsShown = window.rows();
    return ms;
}

// The main window lists the same 100,000-entry folder `refreshes` times (F5, own passive
// listing); the program's resident memory is printed after the listings named in `report`.
int windowRefreshes(int refreshes, const QList<int>& report)
{
    // One window serves all the refreshes, so memory that piles up from one to the next shows in
    // the later reports.
    ListingWindow window(listReply(100000), true, refreshes);
    if (!window.ready)
        return 1;
    // glibc counts blocks it has mapped separately in hblkhd, not in uordblks, so the heap in use
    // is the sum of both.
    std::printf("main window before listing: resident %.1f MB (heap in use %.1f MB)\n", residentKiB() / 1024.0,
                double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20));
    for (int i = 1; i <= refreshes; ++i) {
        const qint64 ms = window.refresh();
        if (report.contains(i))
            std::printf(
                "after %2d refreshes of %d rows: resident %.1f MB (limit 100 MB; heap in use %.1f MB), last one %lld ms\n",
                i, window.rows(), residentKiB() / 1024.0, double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20),
                (long long)ms);
        std::fflush(stdout);
    }
    return 0;
}

int windowMillion()
{
    const QByteArray reply = listReply(1000000);
    // Taken after the reply is built, so its 81 MB or so are part of this starting value.
    const long before = residentKiB();
    int rows = 0;
    const qint64 ms = windowListing(reply, true, rows);
    std::printf("main window, 1,000,000 lines (%lld bytes): %d rows in %lld ms (limit 3000 ms), resident %.1f MB "
                "(limit 600 MB; %.1f MB before the window, the reply included)\n",
                (long long)reply.size(), rows, (long long)ms, residentKiB() / 1024.0, before / 1024.0);
    return 0;
}

// Starts this program again in the given mode. A new process begins without the memory that
// earlier measurements left behind, and its output goes to the same terminal.
int runChild(const char* self, const char* mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QString::fromLocal8Bit(self), {QString::fromLatin1(mode)});
    child.waitForFinished(-1);
    return child.exitCode();
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the variable must be
    // set before that. A value set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // A child process leaves here with its one measurement; going on would make it start children
    // of its own.
    if (mode == "refreshes")
        return windowRefreshes(10, {1, 5, 10});
    if (mode == "million")
        return windowMillion();
    constexpr int kEntries = 100000;
    const QByteArray reply = listReply(kEntries);

    RemoteListView view;
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
    NamePatternList skip(QStringList{"*.tmp", "?core", "bad*", "*~", "Thumbs.db"});
    NamePatternList favorites(QStringList{"*.iso", "*readme*"});
    ListingMarkRules rules{&skip, &favorites, SkipRules{true, false, true}, true};

    // The reply and the empty view already exist, so the later difference covers the rows and what
    // showing them takes, not the raw bytes.
    const long rssBefore = residentKiB();
    QElapsedTimer clock;
    clock.start();
    {
        ListingRowBuilder builder(*view.rows(), rules, false, QDateTime::currentDateTime());
        std::vector<ListingItem> parent{ListingItem::parentRow()};
        view.rows()->appendRows(std::move(parent));
        // The lines are views into reply, not copies, so reply must stay unchanged while they are
        // parsed.
        const std::vector<QByteArrayView> lines = splitListingText(reply);
        QElapsedTimer pump;
        pump.start();
        for (QByteArrayView line : lines) {
            builder.addLine(line);
            if (pump.elapsed() >= 50) {  // the listing's pump points
                // Hands over the rows collected so far before events are processed, so the view
                // can show them.
                builder.flush();
                QApplication::processEvents();
                pump.restart();
            }
        }
        // Rows added since the last pump point are still with the builder; without this the end of
        // the listing would be missing.
        builder.flush();
    }
    // The clock runs on through all three readings. With 300, 400 and 450 ms, sorting took 100 ms,
    // and the limit of 1000 applies to the full 450.
    const qint64 parsed = clock.elapsed();
    view.rows()->sortBy(ListingColumn::Name, 0, true);
    const qint64 sorted = clock.elapsed();
    view.scrollToTop();
    view.viewport()->repaint();
    QApplication::processEvents();
    const qint64 shown = clock.elapsed();
    const long rssAfter = residentKiB();

    std::printf("listing of %d entries (%lld bytes): parsed %lld ms, sorted %lld ms, shown %lld ms (limit 1000 ms)\n",
                view.rows()->count() - 1, (long long)reply.size(), (long long)parsed, (long long)(sorted - parsed),
                (long long)shown);
    std::printf("memory of the shown listing: %.1f MB (limit 100 MB)\n", (rssAfter - rssBefore) / 1024.0);

    qint64 worst = 0;
    for (int column = 0; column < 5; ++column)
        for (int direction : {1, 0}) {
            // Each of the ten sorts is timed alone, its repaint included; only the slowest counts
            // for the limit.
            clock.restart();
            view.rows()->sortBy(column, direction, true);
            view.viewport()->repaint();
            QApplication::processEvents();
            const qint64 ms = clock.elapsed();
            worst = std::max(worst, ms);
            std::printf("re-sort by column %d direction %d: %lld ms\n", column, direction, (long long)ms);
        }
    std::printf("slowest re-sort: %lld ms (limit 300 ms)\n", (long long)worst);

    qint64 slowestWindow = 0;
    for (bool passive : {true, false}) {
        int rowsShown = 0;
        const qint64 ms = windowListing(reply, passive, rowsShown);
        slowestWindow = std::max(slowestWindow, ms);
        std::printf("main window, %s: %d rows listed, sorted and shown in %lld ms (limit 1000 ms)\n",
                    passive ? "own passive listing" : "engine LIST", rowsShown, (long long)ms);
    }
    // The children write to the same output, so lines still buffered here would otherwise appear
    // after theirs.
    std::fflush(stdout);
    // The single | runs both children even if the first one fails; || would skip the second.
    const int children = runChild(argv[0], "refreshes") | runChild(argv[0], "million");
    // Resident sizes are in KiB, so 100 * 1024 is the 100 MB limit. One missed limit or a failed
    // child makes the exit code 1.
    return shown <= 1000 && worst <= 300 && slowestWindow <= 1000 && rssAfter - rssBefore < 100 * 1024 && !children ? 0
                                                                                                                    : 1;
}
