/*
 * Feeds literal server lines to the functions that extract a port, size, code, path or vendor from
 * them, and to the two listing parsers, without a connection. Unusable input is expected to give a
 * neutral result such as 0, an empty path or ctCommand rather than an error. The parsers keep
 * state between calls: the Unix one appends to parallel lists, while the column count describes
 * the latest line.
 */
#include "engine/ReplyRules.h"
#include "engine/TFTPDirectoryList.h"
#include "engine/TFTPUnixList.h"

#include <gtest/gtest.h>

using namespace ftp;

TEST(PasvReplyRule, PortFromEveryFormAndNothingFromBrokenOnes)
{
    // The port is the fifth number times 256 plus the sixth: 4 and 1 give 1025. A high byte that
    // is no number counts as 0, so "x,7" gives 7, but 999 makes the whole reply unusable and gives
    // 0.
    const std::pair<const char*, int> cases[] = {
        {"227 Entering Passive Mode (10,9,8,7,4,1).\r\n", 1025},  // the address is never used
        {"227 Entering Passive Mode 127,0,0,1,4,1\r\n", 1025},    // after "de "
        {"227 =127,0,0,1,200,10\r\n", 200 * 256 + 10},            // from the third character
        {"227 Entering Passive Mode (127,0,0,1,x,7)\r\n", 7},     // a high byte that is no number is 0
        {"227 Entering Passive Mode (127,0,0,1,4,1\r\n", 1025},   // no ")"
        {"227 (127,0,0,1,4)\r\n", 0},                             // too few fields
        {"425 Can't open passive connection.\r\n", 0},
        {"227 (1,2,3,4,999,1)\r\n", 0},  // out of range
        {"", 0},
        {"2", 0},
    };
    for (auto [line, port] : cases)
        EXPECT_EQ(pasvPort(line), port) << line;
    // Gives the two bytes separately, here 195 and 80, which together mean port 50000. The result
    // may be empty, so it is checked before use.
    auto numbers = pasvPortNumbers("227 Entering Passive Mode (127,0,0,1,195,80).\r\n");
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->first, 195);
    EXPECT_EQ(numbers->second, 80);
}

TEST(ByteCount, TheAnnouncedSize)
{
    // The size is the number standing before "bytes" in any letter case, not a "bytes" inside a
    // file name. 6000000000 needs more than 32 bits, and a number too large for 64 bits gives 0,
    // the same as no size at all.
    const std::pair<const char*, qint64> cases[] = {
        {"150 Opening BINARY mode data connection for a.bin (4096 bytes).\r\n", 4096},
        {"150 Opening data connection (2048 BYTES)\r\n", 2048},
        {"150 Opening BINARY mode data connection for mybytes.bin (1234 bytes).\r\n", 1234},
        {"150 Opening BINARY mode data connection for x (6000000000 bytes).\r\n", 6000000000LL},
        {"150 File status okay. About to open data connection.\r\n", 0},
        {"150 Here comes bytes.txt\r\n", 0},
        {"150 (99999999999999999999999 bytes)\r\n", 0},
    };
    for (auto [line, size] : cases)
        EXPECT_EQ(parseByteCount(line), size) << line;
}

TEST(ReplyRules, NumberClassificationContinuationAndQuotedPath)
{
    EXPECT_EQ(replyNumber("250 ok\r\n"), 250);
    EXPECT_EQ(replyNumber("x250\r\n"), 0);
    // A number too large for int is held at INT_MAX instead of wrapping round.
    EXPECT_EQ(replyNumber("99999999999999 big"), INT_MAX);

    // Matching is case-sensitive, so "cwd x" is a plain command. CWD is recognised with or without
    // an argument, PWD only without one.
    const std::pair<const char*, TCmdType> kinds[] = {
        {"CWD x", ctChangeDirectory}, {"CWD", ctChangeDirectory},
        {"cwd x", ctCommand},         {"DELE f", ctDelete},
        {"MKD d", ctMakeDirectory},   {"RMD d", ctRemoveDirectory},
        {"PWD", ctCurrentDirectory},  {"PWD x", ctCommand},
        {"NOOP", ctCommand},          {"", ctCommand},
    };
    for (auto [command, kind] : kinds)
        EXPECT_EQ(classifyCommand(command), kind) << command;

    // RFC 959: "ddd-" runs to "ddd ", whatever lies between.
    EXPECT_TRUE(replyContinues("220-a\r\n", "220-a\r\n"));
    EXPECT_TRUE(replyContinues("220-a\r\n", "just text\r\n"));
    EXPECT_TRUE(replyContinues("220-a\r\n", "230 other code\r\n"));
    EXPECT_FALSE(replyContinues("220-a\r\n", "220 end\r\n"));
    EXPECT_FALSE(replyContinues("220 a\r\n", "220 a\r\n"));
    EXPECT_TRUE(replyContinues(" x\r\n", " x\r\n"));
    EXPECT_FALSE(replyContinues("ab\r\n", "ab\r\n"));

    EXPECT_EQ(quotedPath("257 \"/home/x\" is current\r\n"), "/home/x");
    // A doubled quote inside the path stands for one quote character and does not end the path.
    EXPECT_EQ(quotedPath("257 \"/a \"\"b\"\"\" created\r\n"), "/a \"b\"");
    EXPECT_EQ(quotedPath("257 no quotes\r\n"), "");
    EXPECT_EQ(displayText("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    // A lone 0xE9 is not valid UTF-8, so the text is read as Latin-1 instead.
    EXPECT_EQ(displayText("caf\xe9"), QString::fromLatin1("caf\xe9"));
}

TEST(ListingParser, UnixColumnsIntoTheFourLists)
{
    TFTPUnixList list;
    // Adds nothing to the lists, so six parsed lines leave five names.
    list.ParseLine("total 12");
    list.ParseLine("-rw-r--r--   1 owner group     4096 Dec 21 19:37 notes.txt");
    list.ParseLine("drwxr-xr-x 2 owner group 4096 Jan  5  2024 pub");
    // Fields are located from the end of the line: the size is the fifth column from last, which
    // still finds 77 with the group missing. In the next line the space in "my file" shifts
    // everything by one, so the size reads "Jan".
    list.ParseLine("-rw-r--r-- 1 owner 77 Jan 5 10:00 short");  // 8 columns
    list.ParseLine("-rw-r--r-- 1 o g 5 Jan 5 10:00 my file");   // only the last word
    list.ParseLine(QByteArray("a ").repeated(40));              // many columns
    EXPECT_EQ(list.NameList, (QByteArrayList{"notes.txt", "pub", "short", "file", ""}));
    EXPECT_EQ(list.SizeList.mid(0, 4), (QByteArrayList{"4096", "4096", "77", "Jan"}));
    EXPECT_EQ(list.DateList.value(0), "Dec 21 19:37");
    // Runs of spaces count as one separator, so "Jan  5  2024" is put together again with single
    // spaces.
    EXPECT_EQ(list.DateList.value(1), "Jan 5 2024");
    EXPECT_EQ(list.AttributeList.value(1), "drwxr-xr-x");
    // Forty times "a " splits into 40 words and an empty last column, which is also why the last
    // name is empty.
    EXPECT_EQ(list.ColumnCount, 41);

    TFTPDirectoryList plain;
    plain.ParseLine(" lead and trail ");
    // The outer spaces produce an empty column at each end, around the three words.
    ASSERT_EQ(plain.ColumnCount, 5);
    EXPECT_EQ(plain.Columns[0], "");
    EXPECT_EQ(plain.Columns[4], "");
}

TEST(ListingParser, VendorFromSyst)
{
    EXPECT_EQ(vendorFromSystReply("215 UNIX Type: L8\r\n"), 2400);
    // "VMS" must not be taken for "VM", which has its own number in the next check.
    EXPECT_EQ(vendorFromSystReply("215 VMS system\r\n"), 2406);
    EXPECT_EQ(vendorFromSystReply("215 VM/ESA\r\n"), 2402);
    // When a reply names both systems, UNIX wins over NETWARE.
    EXPECT_EQ(vendorFromSystReply("215 NETWARE UNIX\r\n"), 2400);
    EXPECT_EQ(vendorFromSystReply("215 Windows_NT\r\n"), 2410);
}
