/*
 * Checks the pure decisions behind connection events: what a server reply line calls for, whether
 * it ends a reply, when a lost connection is retried by itself, and which text goes with a failure
 * number. The functions take all they need as arguments, so no client or host is involved.
 */
#include "core/connect/ConnectionEventRules.h"

#include <gtest/gtest.h>

using namespace connection_rules;

TEST(ConnectionEventRules, StatusLines)
{
    struct Row {
        const char* line;
        bool loggedIn;
        bool quit, reset, login;
    };
    // The reply code alone does not decide: the 530 asking for USER and PASS sends a quit, while
    // "530 Login incorrect." does nothing. A "230-" line already counts as logged in, without
    // waiting for the last line.
    const Row rows[] = {
        {"331 Please specify the password.", false, false, true, false},
        {"230 Login successful.", false, false, false, true},
        {"230 Login successful.", true, false, false, false},  // a further 230 changes nothing
        {"230-Welcome", false, false, false, true},
        {"530 Please login with USER and PASS.", false, true, false, false},
        {"530 Login incorrect.", false, false, false, false},
        {"PASS ", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const StatusLineAction a = statusLineAction(row.line, row.loggedIn);
        EXPECT_EQ(a.sendQuit, row.quit);
        EXPECT_EQ(a.loginReset, row.reset);
        EXPECT_EQ(a.loginDetected, row.login);
    }
}

TEST(ConnectionEventRules, LastReplyLineNeedsFourCharacters)
{
    // The fourth character must be a space, so "230 " is the shortest match and shorter texts must
    // be handled too.
    EXPECT_TRUE(isLastReplyLine("230 end"));
    EXPECT_TRUE(isLastReplyLine("230 "));
    EXPECT_FALSE(isLastReplyLine("230-more"));
    EXPECT_FALSE(isLastReplyLine("23"));
    EXPECT_FALSE(isLastReplyLine(""));
}

TEST(ConnectionEventRules, AutomaticReconnectOnlyForAnUnaskedLoss)
{
    // Here every condition is met. Each call below changes exactly one argument, so a false result
    // is due to that argument alone.
    EXPECT_TRUE(armsAutomaticReconnect(true, false, false, true, 1, false));
    EXPECT_FALSE(armsAutomaticReconnect(false, false, false, true, 1, false));  // refused login
    EXPECT_FALSE(armsAutomaticReconnect(true, true, false, true, 1, false));    // Disconnect pressed
    EXPECT_FALSE(armsAutomaticReconnect(true, false, true, true, 1, false));    // switched site
    EXPECT_FALSE(armsAutomaticReconnect(true, false, false, false, 1, false));
    EXPECT_FALSE(armsAutomaticReconnect(true, false, false, true, 0, false));  // empty queue
    EXPECT_FALSE(armsAutomaticReconnect(true, false, false, true, 1, true));   // exiting
    EXPECT_EQ(failureText(0), "Change Dir failure");
    EXPECT_EQ(failureText(1), "Make Dir failure");
    EXPECT_EQ(failureText(14), "Command failure");
    // Number 14 still has a text; 15 lies beyond the known failures and gives an empty one.
    EXPECT_EQ(failureText(15), QString());
}
