#pragma once

#include "core/settings/Settings.h"
#include "mainwindow/TForm1.h"
#include "platform/DataFolder.h"
#include "platform/IniFile.h"
#include "platform/Wait.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

// A main window on the offscreen platform with its own data folder; its exit command records
// the exit code instead of ending the test program.
struct FormFixture : ::testing::Test {
    testsupport::TempHome home;
    std::unique_ptr<TForm1> form;
    int exitCode = -1;
    int exitCalls = 0;

    static QString iniPath() { return platform::dataFile("Tarnwick.ini"); }

    // Writes keys of "Tarnwick.ini" before the window is created: {section, key, value}.
    static void writeIni(const std::vector<std::vector<QString>>& rows)
    {
        platform::IniFile ini(iniPath());
        for (const auto& row : rows)
            ini.writeString(row[0], row[1], row[2]);
        ini.save();
    }

    static QString readIni(const QString& section, const QString& key)
    {
        return platform::IniFile(iniPath()).readString(section, key, "<missing>");
    }

    TForm1& create()
    {
        settings() = Settings{};
        form = std::make_unique<TForm1>();
        form->terminateProcess = [this](int code) {
            exitCode = code;
            ++exitCalls;
        };
        return *form;
    }

    // Shows the window and lets the steps that wait for the first layout run.
    TForm1& createShown()
    {
        create();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        return *form;
    }

    QAction* item(const char* name) const { return form->item(name); }

    // Runs the event loop until done() holds, at most ms; returns done().
    static bool waitUntil(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            platform::pumpWait(20);
        return done();
    }
};
