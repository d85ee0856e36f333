/*
 * Feeds port and options texts to checkConnectRequest and compares the numbers it fills in, or the
 * refusal it returns. An empty optional means the request was accepted.
 */
#include "core/connect/ConnectRequest.h"

#include <gtest/gtest.h>

TEST(ConnectRequest, PortAndOptionsTable)
{
    struct Row {
        const char* port;
        const char* options;
        bool accepted;
        int port_, mode, fxp;
    };
    // The first options character is the mode and the second the fxp flag, each judged alone: "21"
    // gives 2 and 1, "x1" gives 3 and 1, "2x" gives 2 and 0. Ports are trimmed and an empty one
    // means 21, yet "000021" is refused despite its value.
    const Row rows[] = {
        {"21", "3", true, 21, 3, 0},       {"", "2", true, 21, 2, 0},      {" 2121 ", "21", true, 2121, 2, 1},
        {"65535", "1", true, 65535, 1, 0}, {"21", "", true, 21, 3, 0},  // an existing empty "Options=" reads as the default mode
        {"21", "7", true, 21, 3, 0},  // a mode that would list nothing falls back to 3
        {"21", "x1", true, 21, 3, 1},      {"21", "2x", true, 21, 2, 0},   {"abc", "3", false, 0, 0, 0},
        {"0", "3", false, 0, 0, 0},        {"65536", "3", false, 0, 0, 0}, {"-21", "3", false, 0, 0, 0},
        {"000021", "3", false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.port) + "/" + row.options);
        ConnectRequest r{"s", "127.0.0.1", row.port, "u", "p", row.options, ""};
        CheckedConnect checked;
        const auto refusal = checkConnectRequest(r, checked);
        EXPECT_EQ(!refusal.has_value(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(checked.port, row.port_);
            EXPECT_EQ(checked.dataConnectionMode, row.mode);
            EXPECT_EQ(checked.normalFxp, row.fxp);
        } else {
            // The refusal must not repeat the port text.
            EXPECT_FALSE(refusal->contains(QString::fromLatin1(row.port)));
        }
    }
    // A host of blanks counts as missing.
    ConnectRequest noHost{"s", " ", "21", "u", "p", "3", ""};
    CheckedConnect checked;
    EXPECT_TRUE(checkConnectRequest(noHost, checked).has_value());
}
