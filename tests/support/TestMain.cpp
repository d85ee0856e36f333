#include "platform/Application.h"

#include <gtest/gtest.h>

// Every test program runs with the program's own application object on the offscreen platform (unless the
// environment names another), so widgets, timers and socket notifiers work as in the program.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TarnwickApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
