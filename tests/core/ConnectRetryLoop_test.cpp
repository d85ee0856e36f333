/*
 * Tests the loop that repeats a failed login, without any network or real waiting. A script
 * supplies the callbacks the loop needs, answers each attempt and wait from preset values, and
 * writes a short log of the calls. Comparing that log with the returned outcome checks both the
 * order of steps and the reason for stopping.
 */
#include "core/connect/ConnectRetryLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Outcome = ConnectRetryLoop::Outcome;

namespace {

// Drives the loop with scripted answers and records what it did: "A0" attempt 0, "W1000" a
// wait of 1000 ms, ...
struct Script {
    std::vector<bool> loginAt;        // result of attempt n (missing: false)
    int supersedeDuringAttempt = -1;  // Abort pressed while attempt n runs
    int supersedeDuringWait = -1;     // Abort pressed during wait n
    int connectedDuringWait = -1;     // another routine connected the side during wait n
    std::string log;
    bool superseded = false;

    Outcome run(int retryCount, int delaySeconds)
    {
        int waits = 0;
        ConnectRetryLoop::Steps steps;
        steps.attempt = [&](int n) {
            log += "A" + std::to_string(n) + " ";
            if (n == supersedeDuringAttempt)
                superseded = true;
            // Attempts beyond the scripted list fail, so an empty list means that no login ever
            // succeeds.
            return n < int(loginAt.size()) && loginAt[n];
        };
        steps.waitForRetry = [&](int ms) {
            log += "W" + std::to_string(ms) + " ";
            const int n = waits++;
            if (n == supersedeDuringWait)
                superseded = true;
            // Both interruptions end the wait with false. Only the superseded flag tells them
            // apart, so the loop has to ask for it to choose between Superseded and
            // ConnectedElsewhere.
            return n != supersedeDuringWait && n != connectedDuringWait;
        };
        steps.superseded = [&] { return superseded; };
        // Logged as "R", which shows that this notice comes before the wait it announces.
        steps.retryWaitStarts = [&] { log += "R "; };
        return ConnectRetryLoop::run(retryCount, delaySeconds, steps);
    }
};

// Attempts and waits are numbered from 0, so the default -1 matches none and that event does not
// happen.
Script script(std::vector<bool> loginAt = {}, int supersedeDuringAttempt = -1, int supersedeDuringWait = -1,
              int connectedDuringWait = -1)
{
    Script s;
    s.loginAt = std::move(loginAt);
    s.supersedeDuringAttempt = supersedeDuringAttempt;
    s.supersedeDuringWait = supersedeDuringWait;
    s.connectedDuringWait = connectedDuringWait;
    return s;
}

}

TEST(ConnectRetryLoop, AttemptsWaitsAndEndings)
{
    struct Row {
        const char* name;
        int retryCount;
        Script script;
        Outcome outcome;
        const char* log;
    };
    // The retry count excludes the first attempt: 2 allows A0, A1 and A2, and no wait follows the
    // last. An abort during attempt 1 leaves no "R" after "A1". In the last row wait 1 is the
    // second wait, so the log stops before "A2" although retries remain.
    Row rows[] = {
        {"one attempt, failing", 0, script(), Outcome::GaveUp, "A0 "},
        {"one attempt, logged in", 0, script({true}), Outcome::LoggedIn, "A0 "},
        {"three attempts", 2, script(), Outcome::GaveUp, "A0 R W1000 A1 R W1000 A2 "},
        {"second attempt logs in", 2, script({false, true}), Outcome::LoggedIn, "A0 R W1000 A1 "},
        {"abort during the wait", 2, script({}, -1, 0), Outcome::Superseded, "A0 R W1000 "},
        {"abort during an attempt ends the retries", 2, script({}, 1), Outcome::Superseded, "A0 R W1000 A1 "},
        {"connected meanwhile", 3, script({}, -1, -1, 1), Outcome::ConnectedElsewhere, "A0 R W1000 A1 R W1000 "},
    };
    // Not const, because running a script changes its log and flag.
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The delay is given in seconds and reaches the wait step in milliseconds, hence "W1000".
        EXPECT_EQ(row.script.run(row.retryCount, 1), row.outcome);
        EXPECT_EQ(row.script.log, row.log);
    }
}

TEST(ConnectRetryLoop, ZeroDelayRetriesWithoutWaiting)
{
    Script s = script();
    EXPECT_EQ(s.run(1, 0), Outcome::GaveUp);
    // A zero delay still goes through the notice and the wait step, only with 0 ms.
    EXPECT_EQ(s.log, "A0 R W0 A1 ");
}

TEST(ConnectRetryLoop, AttemptLine)
{
    // The first attempt carries no number; retries show theirs in brackets.
    EXPECT_EQ(ConnectRetryLoop::attemptLine("a[1]", "21", 0), "Connecting to a[1], port 21");
    EXPECT_EQ(ConnectRetryLoop::attemptLine("s", "2121", 1), "Connecting to s, port 2121 (1)");
    EXPECT_EQ(ConnectRetryLoop::attemptLine("s", "2121", 2), "Connecting to s, port 2121 (2)");
}
