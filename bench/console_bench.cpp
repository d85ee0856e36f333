// Console throughput: lines added per second (empty and full console), a burst of 10,000 lines
// added and shown, and full repaints per second. Runs on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdio>

#include "components/WinConsole.h"
#include "mainwindow/StatusWriter.h"

namespace {

QString sampleLine(int i)
{
    return QStringLiteral("150 Opening BINARY mode data connection for file%1.bin (1048576 bytes) "
                          "from ftp.example.org")
        .arg(i);
}

double linesPerSecond(TWinConsole& console, int prefill, int count)
{
    console.Clear();
    for (int i = 0; i < prefill; ++i)
        console.AddLine(sampleLine(i), clBlue);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        console.AddLine(sampleLine(i), clBlue);
    return count / (timer.nsecsElapsed() / 1e9);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TWinConsole console;
    console.setMaxRecords(32768);
    console.setMaxRemove(15);
    console.URLText().Enabled = false;
    console.resize(800, 600);
    console.show();
    QApplication::processEvents();

    std::printf("add, 10 lines stored:      %10.0f lines/s\n", linesPerSecond(console, 10, 20000));
    std::printf("add, 32768 lines stored:   %10.0f lines/s\n", linesPerSecond(console, 32768, 20000));

    console.URLText().Enabled = true;
    std::printf("add with link detection:   %10.0f lines/s\n", linesPerSecond(console, 10, 20000));
    console.URLText().Enabled = false;

    // A burst through the status writer, as a busy queue produces it, until it is on screen.
    console.Clear();
    QPlainTextEdit errors;
    StatusWriter writer(&console, &errors, {});
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 10000; ++i)
        writer.AddStatus(sampleLine(i), i % 2 ? StatusColor::Left : StatusColor::Right);
    QApplication::processEvents();
    console.viewport()->repaint();
    std::printf("burst of 10000 lines shown: %9.1f ms\n", burst.nsecsElapsed() / 1e6);

    const int repaints = 500;
    QElapsedTimer paint;
    paint.start();
    for (int i = 0; i < repaints; ++i)
        console.viewport()->repaint();
    std::printf("full repaints (800x600):   %10.0f /s\n", repaints / (paint.nsecsElapsed() / 1e9));

    // Scrolled far up: painting and re-wrapping still touch only the visible lines.
    console.verticalScrollBar()->setValue(console.model().totalRows() / 3);
    paint.restart();
    for (int i = 0; i < repaints; ++i)
        console.viewport()->repaint();
    std::printf("repaints scrolled up:      %10.0f /s\n", repaints / (paint.nsecsElapsed() / 1e9));
    return 0;
}
