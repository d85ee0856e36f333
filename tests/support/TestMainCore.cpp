#include <QCoreApplication>
#include <gtest/gtest.h>

// The logic's tests run with a plain core application: timers, sockets and event loops work as in
// the program, and nothing of the GUI is linked.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
