// The status writer fed by a real connection: the engine's chatter stays out of the console,
// a help reply opens one viewer, a refused command is an error line.
#include "mainwindow/StatusWriter.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "components/WinConsole.h"
#include "engine/TFtpClient.h"
#include "tests/support/PyftpdlibServer.h"

namespace {

TEST(StatusWriterEngineTest, EngineStatusThroughTheWriter)
{
    testsupport::PyftpdlibServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();

    TWinConsole console;
    console.setMaxRecords(32768);
    QPlainTextEdit errors;
    std::vector<std::pair<QString, QString>> viewers;
    StatusWriter::Hooks hooks;
    hooks.options = [] { return StatusOptions{true, false, QString()}; };
    hooks.viewerOpen = [] { return false; };
    hooks.openViewer = [&](const QString& caption, const QString& text) { viewers.push_back({caption, text}); };
    StatusWriter writer(&console, &errors, hooks);

    QStringList reported;  // outlives the client, which still reports while it is destroyed
    TFtpClient client;
    client.ReportLevel = 16;  // everything the engine says, chatter included
    client.OnStatus = [&](TBlockSock*, const QString& status) {
        reported << status;
        writer.AddStatus(status, sideColor(Side::Left), Side::Left);
    };
    client.OnFailure = [](bool& handled, TCmdType) { handled = true; };
    client.Host = server.host();
    client.Port = server.port();
    client.UserID = server.user();
    client.Password = server.password();
    client.Connect();
    client.SendCommand("HELP");
    client.ChangeDirectory("/nonexistent");
    client.Disconnect();

    QStringList shown;
    for (int i = 0; i < console.LineCount(); ++i)
        shown << console.GetLine(i);
    const QStringList chatter = {"ReadLn",   "Writeln",   "Transaction",          "Sending Buffer", "Write",
                                 "Timer On", "Timer Off", "Request Close Socket", "Read( 0 )"};
    int chatterReported = 0;
    for (const QString& text : chatter) {
        chatterReported += reported.count(text);
        EXPECT_FALSE(shown.contains(text)) << text.toStdString();
    }
    EXPECT_GT(chatterReported, 0);  // the engine did say it; the writer kept it out
    for (const QString& line : shown) {
        EXPECT_FALSE(line.endsWith(u'\n') || line.endsWith(u'\r')) << line.toStdString();
        EXPECT_FALSE(line.contains(server.password())) << line.toStdString();
    }

    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_TRUE(viewers[0].first.startsWith(QLatin1String("214-")));
    EXPECT_TRUE(viewers[0].second.contains(QLatin1String("\r\n214 ")));

    EXPECT_TRUE(errors.toPlainText().contains(QLatin1String("550 ")));
    const ConsoleModel& model = console.model();
    bool red550 = false;
    for (int i = 0; i < model.LineCount(); ++i)
        red550 |= model.line(i).Text.startsWith(QLatin1String("550 "))
                  && model.line(i).Attributes.front().second.fore == clRed;
    EXPECT_TRUE(red550);
}

}  // namespace
