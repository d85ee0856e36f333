/*
 * Fixes the exact wording and rounding of the texts shown for transfers: durations, grouped
 * numbers, the progress line, the queue title and the summary lines. The simple formatters are
 * tested first because their output reappears inside the longer texts. TransferTotals is the part
 * with state: addFile adds to its sums and returns the line for that file, and the summary is
 * later built from the sums. Spacing and spelling are part of the expected result.
 */
#include "core/queue/TransferTexts.h"
#include "core/queue/TransferTotals.h"

#include <gtest/gtest.h>

TEST(TransferTexts, FormatDurationTable)
{
    // Hours appear from 3600 seconds on and may take more than two digits. 3725 is 1 hour, 2
    // minutes and 5 seconds; a negative duration shows as zero.
    const struct {
        qint64 seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},       {59, "00:59"},      {60, "01:00"},         {3599, "59:59"},
        {3600, "01:00:00"}, {3725, "01:02:05"}, {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(TransferTexts, GroupedNumbersAndRates)
{
    EXPECT_EQ(formatGrouped(0), "0");
    EXPECT_EQ(formatGrouped(999), "999");
    EXPECT_EQ(formatGrouped(1000), "1,000");
    EXPECT_EQ(formatGrouped(3000000000LL), "3,000,000,000");
    EXPECT_EQ(formatGrouped(6000000000000000000LL), "6,000,000,000,000,000,000");
    EXPECT_EQ(formatGrouped(-1234), "-1,234");
    EXPECT_EQ(formatRate(256), "256.00");
    EXPECT_EQ(formatRate(1234567.891), "1,234,567.89");
    EXPECT_EQ(formatRate(0.004), "0.00");
}

TEST(TransferTexts, ProgressTextTable)
{
    // A sample holds bytes done, bytes in all, elapsed milliseconds, whether it is sending and
    // whether it is the left connection. The rate takes whole seconds and 1024 bytes per k:
    // 30,000,000 bytes in 10,500 ms count as 10 seconds, so 2,929.69. The remaining time fits
    // thousands of bytes left over that rate, rounded: 5,000,000 / 4,887.70 is 1,023 seconds, or
    // 17:03.
    const struct {
        ProgressSample s;
        const char* text;
    } cases[] = {
        {{524288, 1048576, 2000, false, false}, "Receiving 524,288 of 1,048,576   (256.00 k/sec)  50%   Remain: 00:02"},
        {{30000000, 50000000, 10500, true, false},
         "Sending 30,000,000 of 50,000,000   (2,929.69 k/sec)  60%   Remain: 00:07"},
        // The left connection's upload spaces its text wider.
        {{524288, 1048576, 2000, true, true}, "Sending 524,288 of 1,048,576    (256.00 k/sec)   50%   Remain: 00:02"},
        // Under a second counts as a hundredth of one.
        {{1024, 2048, 300, false, false}, "Receiving 1,024 of 2,048   (100.00 k/sec)  50%   Remain: 00:00"},
        // Beyond 4 GiB the figures stay exact.
        {{5000000000LL, 10000000000LL, 999000, false, false},
         "Receiving 5,000,000,000 of 10,000,000,000   (4,887.70 k/sec)  50%   Remain: 17:03"},
    };
    for (const auto& c : cases) {
        const auto text = progressText(c.s);
        ASSERT_TRUE(text.has_value()) << c.text;
        EXPECT_EQ(*text, QString::fromLatin1(c.text));
    }
    // With nothing transferred the rate is 0 and gives no remaining time, and with a size of 0
    // there is no percentage, so both yield no text at all.
    EXPECT_FALSE(progressText({0, 1000, 1000, false, false}).has_value());
    EXPECT_FALSE(progressText({10, 0, 1000, false, false}).has_value());
}

TEST(TransferTexts, QueueTitle)
{
    EXPECT_EQ(queueTitle(2, 17, 65, false), "2-17 (01:05)");
    EXPECT_EQ(queueTitle(0, 3, 65, true), "0-3 (?\?:?\?)");
}

TEST(TransferTotals, DoneLinesAccumulateAndSummarise)
{
    TransferTotals totals;
    // A file under a second counts its real time: 1234 bytes in 0.4 s are 3.01 k/sec, not 1.21.
    EXPECT_EQ(totals.addFile(400, 1234, "a.bin"), "Transfer done: a.bin 1,234 bytes in 00:00 (3.01 k/sec)");
    EXPECT_EQ(totals.addFile(4000, 1048576, "b c.bin"),
              "Transfer done: b c.bin 1,048,576 bytes in 00:04 (256.00 k/sec)");
    // The shown duration is rounded, 1500 ms to 00:02, but the rate uses the milliseconds:
    // 1,536,000 / 1024 / 1.5 is 1,000.00.
    EXPECT_EQ(totals.addFile(1500, 1536000, "c.bin"), "Transfer done: c.bin 1,536,000 bytes in 00:02 (1,000.00 k/sec)");
    EXPECT_EQ(totals.files, 3);
    // 400 + 4000 + 1500: the time is summed unrounded, which is why the summary shows 5.9 seconds
    // as 00:06 yet computes 428.00 k/sec.
    EXPECT_EQ(totals.milliseconds, 5900);
    EXPECT_EQ(totals.bytes, 2585810);
    EXPECT_TRUE(totals.worthSummary());
    EXPECT_EQ(totals.queueDoneText(),
              "Queue done: Transfered 3 Files  Total Size: 2,585,810  bytes in 00:06 (428.00 k/sec)");

    // Many small files moved fast: 19 files of 129,024 bytes in 79 ms each, 1.5 s in all,
    // are not 19 seconds at 126 k/sec.
    TransferTotals fast;
    for (int i = 0; i < 19; ++i)
        fast.addFile(79, 129024, "f");
    EXPECT_EQ(fast.milliseconds, 1501);
    EXPECT_EQ(fast.summaryText(), "Transfered 19 Files  Total Size: 2,451,456  bytes in 00:02 (1,594.94 k/sec)");

    // Sizes beyond 32 bits count exactly.
    TransferTotals big;
    big.addFile(99000, 5000000000LL, "big");
    // A single file is not worth a summary, whatever its size; its own line already says the same.
    EXPECT_FALSE(big.worthSummary());
    EXPECT_EQ(big.summaryText(), "Transfered 1 Files  Total Size: 5,000,000,000  bytes in 01:39 (49,321.34 k/sec)");

    TransferTotals empty;
    EXPECT_EQ(empty.summaryText(), "Transfered 0 Files  Total Size: 0  bytes in 00:01 (0.00 k/sec)");
    // After summaryText the empty totals hold one second, which matches the 00:01 in the text and
    // keeps the rate from being divided by zero.
    EXPECT_EQ(empty.milliseconds, 1000);
}
