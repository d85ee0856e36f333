/*
 * Checks how stored text becomes settings, how settings are saved with the autostart entry, and
 * how they are laid out in the shared block. The reading tests build a full store text, change or
 * drop single lines and parse it in memory. The storage tests save and load through files in a
 * temporary home, including folders that cannot be written. The block tests fill the block with a
 * marker byte first, so that a byte the writer leaves alone can be told from one it sets.
 */
#include "holeutil/LurnoSettings.h"
#include "holeutil/RegistryStore.h"
#include "holeutil/SettingsStorage.h"
#include "holeutil/SharedInfoWriter.h"
#include "tests/holeutil/LurnoTempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace lurno;
using lurnotest::LurnoTempHome;

namespace {

const QByteArray Header = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varkane\\Lurno]\n";

// A store holding every value as the first run writes it, with some lines replaced.
QByteArray storeWith(const QByteArray& replacements, const QByteArray& dropped = {})
{
    // These lines equal a saved default LurnoSettings, in the order in which save writes them. A
    // changed default or order has to be changed here too, since the save test compares the whole
    // text byte for byte.
    QList<QByteArray> lines = {"\"FirstTime\"=dword:00000000",
                               "\"active\"=dword:00000001",
                               "\"cutaway\"=dword:00000000",
                               "\"maxholes\"=dword:00000001",
                               "\"shape\"=dword:00000000",
                               "\"pw\"=dword:00000002",
                               "\"solid\"=dword:00000000",
                               "\"trap\"=dword:00000001",
                               "\"startup\"=dword:00000001",
                               "\"save\"=dword:00000001",
                               "\"tray\"=dword:00000001",
                               "\"play\"=dword:00000000",
                               "\"sound\"=\"\""};
    QByteArray out = Header;
    for (const QByteArray& line : lines) {
        // The name keeps its quotes, so the comparison is with the whole quoted name and not with
        // a part of it.
        const QByteArray name = line.left(line.indexOf('='));
        if (!dropped.isEmpty() && name == '"' + dropped + '"')
            continue;
        // The replacements are added behind these lines as they are, so they must bring their own
        // line ends.
        out += line + '\n';
    }
    return out + replacements;  // later lines win
}

StoredSettings load(const QByteArray& text)
{
    // The text is parsed straight from memory; the path is just there for the constructor.
    RegistryStore store(QStringLiteral("/unused"));
    store.parse(text);
    return readSettings(store);
}

}

TEST(LurnoSettingsTest, FirstRunIsAMissingKeyOrFirstTimeMissingOrOne)
{
    // Nothing but a missing FirstTime or exactly 1 counts as a first run. The case with 2 shows
    // that other numbers do not: its line follows the stored 0, wins, and still gives false.
    struct Case {
        const char* name;
        QByteArray text;
        bool firstRun;
    } cases[] = {
        {"no store", "", true},
        {"other key only", "[HKEY_CURRENT_USER\\Software\\Other]\n\"a\"=dword:00000001\n", true},
        {"FirstTime missing", storeWith({}, "FirstTime"), true},
        {"FirstTime 1", storeWith("\"FirstTime\"=dword:00000001\n"), true},
        {"FirstTime 0", storeWith({}), false},
        {"FirstTime 2", storeWith("\"FirstTime\"=dword:00000002\n"), false},
    };
    for (const Case& c : cases) {
        const StoredSettings s = load(c.text);
        EXPECT_EQ(s.firstRun, c.firstRun) << c.name;
        // A first run ignores whatever else is stored and gives the defaults.
        if (s.firstRun) {
            EXPECT_EQ(s.values, LurnoSettings{}) << c.name;
        }
    }
}

TEST(LurnoSettingsTest, StoredValuesAreLimitedAsTheControlsLimitThem)
{
    // Each case replaces one line, and field picks the member it should affect. Numbers are pulled
    // to the nearest limit: maxholes 1f4 is 500 and becomes 100, pw 0 becomes 1, and shape
    // fffffffe is -2 and becomes -1. For the flags, a nonzero number such as 5 or ffffffff reads
    // as on.
    struct Case {
        QByteArray line;
        std::function<int(const LurnoSettings&)> field;
        int expected;
    } cases[] = {
        {"\"maxholes\"=dword:000001f4", [](const LurnoSettings& s) { return s.maxHoles; }, 100},
        {"\"maxholes\"=dword:00000000", [](const LurnoSettings& s) { return s.maxHoles; }, 1},
        {"\"maxholes\"=dword:00000014", [](const LurnoSettings& s) { return s.maxHoles; }, 20},
        {"\"pw\"=dword:00000000", [](const LurnoSettings& s) { return s.penWidth; }, 1},
        {"\"pw\"=dword:00000009", [](const LurnoSettings& s) { return s.penWidth; }, 3},
        {"\"shape\"=dword:00000007", [](const LurnoSettings& s) { return s.shape; }, 3},
        {"\"shape\"=dword:fffffffe", [](const LurnoSettings& s) { return s.shape; }, -1},
        {"\"cutaway\"=dword:ffffffff", [](const LurnoSettings& s) { return s.cutAway; }, -1},
        {"\"cutaway\"=dword:00000005", [](const LurnoSettings& s) { return s.cutAway; }, 1},
        {"\"solid\"=dword:00000005", [](const LurnoSettings& s) { return int(s.solid); }, 1},
        {"\"active\"=dword:00000000", [](const LurnoSettings& s) { return int(s.active); }, 0},
        {"\"play\"=dword:ffffffff", [](const LurnoSettings& s) { return int(s.play); }, 1},
    };
    for (const Case& c : cases) {
        const StoredSettings s = load(storeWith(c.line + '\n'));
        EXPECT_FALSE(s.firstRun);
        // A number outside its limits is corrected silently; it is not listed as unreadable.
        EXPECT_TRUE(s.unreadable.isEmpty()) << c.line.constData();
        EXPECT_EQ(c.field(s.values), c.expected) << c.line.constData();
    }
}

TEST(LurnoSettingsTest, MissingOrMistypedValuesReadAsTheInitialState)
{
    // A missing "active" is listed as unreadable, but a missing "sound" is not. A "sound" of the
    // wrong type is listed.
    struct Case {
        const char* name;
        QByteArray text;
        QStringList unreadable;
    } cases[] = {
        {"active missing", storeWith({}, "active"), {QStringLiteral("active")}},
        {"active a string",
         storeWith("\"active\"=\"0\"\n\"pw\"=\"3\"\n"),
         {QStringLiteral("active"), QStringLiteral("pw")}},
        {"sound missing", storeWith({}, "sound"), {}},
        {"sound a DWORD", storeWith("\"sound\"=dword:00000001\n"), {QStringLiteral("sound")}},
    };
    for (const Case& c : cases) {
        const StoredSettings s = load(c.text);
        EXPECT_FALSE(s.firstRun) << c.name;
        // The lists are compared in order, so "active" has to come before "pw".
        EXPECT_EQ(s.unreadable, c.unreadable) << c.name;
        // The string "3" for pw is not converted: the pen width stays at its default of 2.
        EXPECT_EQ(s.values, LurnoSettings{}) << c.name;
    }
}

TEST(SettingsStorageTest, SaveWritesTheThirteenValuesInOrderAndTheAutostartEntry)
{
    LurnoTempHome home;
    SettingsStorage storage;
    LurnoSettings s;
    s.sound = QStringLiteral("/snd/a \"b\".wav");
    // An empty result means success; otherwise save returns the error text.
    ASSERT_EQ(storage.save(s, QStringLiteral("/opt/my apps/lurno")), QString());
    // Only the sound line differs from the defaults, with its inner quotes escaped by backslashes
    // in the file.
    EXPECT_EQ(home.readStore(), storeWith({}).replace("\"sound\"=\"\"", "\"sound\"=\"/snd/a \\\"b\\\".wav\""));
    QFile entry(home.autostartFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The leading line break makes sure that Exec starts its own line, and the quotes keep the
    // path with a space together as one argument.
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"/opt/my apps/lurno\"\n"));

    const StoredSettings back = storage.load();
    EXPECT_FALSE(back.firstRun);
    EXPECT_EQ(back.values, s);
}

TEST(SettingsStorageTest, StartupOffDeletesTheEntryAndOnCreatesItAgain)
{
    LurnoTempHome home;
    SettingsStorage storage;
    LurnoSettings s;
    const QString program = QStringLiteral("/usr/bin/lurno");
    ASSERT_EQ(storage.save(s, program), QString());
    EXPECT_TRUE(QFile::exists(home.autostartFile()));
    s.startup = false;
    ASSERT_EQ(storage.save(s, program), QString());
    EXPECT_FALSE(QFile::exists(home.autostartFile()));
    // The entry is already gone at this point, so this save shows that removing nothing is not
    // reported as an error.
    ASSERT_EQ(storage.save(s, program), QString()) << "saving again with startup off";
    EXPECT_FALSE(QFile::exists(home.autostartFile()));
    s.startup = true;
    ASSERT_EQ(storage.save(s, program), QString());
    EXPECT_TRUE(QFile::exists(home.autostartFile()));
}

TEST(SettingsStorageTest, UnwritableFolderIsReportedAndNothingIsLost)
{
    LurnoTempHome home;
    SettingsStorage storage;
    ASSERT_EQ(storage.save(LurnoSettings{}, QStringLiteral("/usr/bin/lurno")), QString());
    const QByteArray before = home.readStore();

    // Both the store and the autostart folder lead through a path that becomes a plain file on the
    // next line, so neither can be written.
    SettingsStorage blocked(home.path() + QStringLiteral("/file/registry.reg"), home.path() + QStringLiteral("/file"));
    QFile(home.path() + QStringLiteral("/file")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(blocked.save(LurnoSettings{}, QStringLiteral("/usr/bin/lurno")).isEmpty());

    // Here the store can be written and just the autostart folder is unusable. Save must report
    // that, yet the new maxHoles of 7 must already be in the store, so the store has to be written
    // first.
    SettingsStorage noAutostart(home.storePath(), home.path() + QStringLiteral("/file"));
    LurnoSettings changed;
    changed.maxHoles = 7;
    EXPECT_FALSE(noAutostart.save(changed, QStringLiteral("/usr/bin/lurno")).isEmpty());
    EXPECT_EQ(storage.load().values.maxHoles, 7) << "the user's values are stored before the autostart entry";
    EXPECT_NE(home.readStore(), before);
}

namespace {
// One case for the shared block: change edits default settings, and check looks at the bytes that
// come out of them.
struct BlockCase {
    const char* name;
    std::function<void(LurnoSettings&)> change;
    std::function<void(const uint8_t* raw)> check;
};

int32_t int32At(const uint8_t* raw, int offset)
{
    int32_t v;
    // Copying the bytes avoids reading an int through a pointer of another type or alignment. The
    // result is in the machine's own byte order.
    std::memcpy(&v, raw + offset, 4);
    return v;
}
}

TEST(SharedInfoWriterTest, BlockBytesFollowTheWindow)
{
    const BlockCase cases[] = {
        {"defaults", [](LurnoSettings&) {},
         [](const uint8_t* b) {
             // Pen width is at byte 8 and the number of holes at 12, both as 32-bit numbers.
             // Single bytes follow: shape at 16, cut out at 17, solid at 18, trap at 19 and the
             // sound's length at 20, with its characters from 21 on.
             EXPECT_EQ(int32At(b, 8), 2);
             EXPECT_EQ(int32At(b, 12), 1);
             // The block numbers shapes differently from the settings: 0, 1, 2 and 3 become 0, 3,
             // 2 and 1. With -1 the byte is not written at all and keeps the marker.
             EXPECT_EQ(b[16], 0);
             EXPECT_EQ(b[17], 1);
             EXPECT_EQ(b[18], 0);
             EXPECT_EQ(b[19], 1);
             EXPECT_EQ(b[20], 0);
         }},
        {"shape freehand", [](LurnoSettings& s) { s.shape = 1; }, [](const uint8_t* b) { EXPECT_EQ(b[16], 3); }},
        {"shape ellipse", [](LurnoSettings& s) { s.shape = 2; }, [](const uint8_t* b) { EXPECT_EQ(b[16], 2); }},
        {"shape round rectangle", [](LurnoSettings& s) { s.shape = 3; }, [](const uint8_t* b) { EXPECT_EQ(b[16], 1); }},
        {"no shape keeps the code", [](LurnoSettings& s) { s.shape = -1; },
         [](const uint8_t* b) { EXPECT_EQ(b[16], 0xAA); }},
        {"keep section with spin 20",
         [](LurnoSettings& s) {
             // Keeping a section allows one hole, so the 20 is overridden and the block gets 1.
             s.cutAway = 1;
             s.maxHoles = 20;
         },
         [](const uint8_t* b) {
             EXPECT_EQ(int32At(b, 12), 1);
             EXPECT_EQ(b[17], 0);
         }},
        {"cut out with spin 20", [](LurnoSettings& s) { s.maxHoles = 20; },
         [](const uint8_t* b) { EXPECT_EQ(int32At(b, 12), 20); }},
        {"no cut-away item",
         [](LurnoSettings& s) {
             // With no item chosen the cut-out byte is 0, as for keeping a section, but the number
             // of holes stays at 20.
             s.cutAway = -1;
             s.maxHoles = 20;
         },
         [](const uint8_t* b) {
             EXPECT_EQ(b[17], 0);
             EXPECT_EQ(int32At(b, 12), 20);
         }},
        {"solid with rectangle", [](LurnoSettings& s) { s.solid = true; },
         [](const uint8_t* b) { EXPECT_EQ(b[18], 0); }},
        {"solid with freehand",
         [](LurnoSettings& s) {
             // Solid passes through for a freehand shape, while the same setting with the default
             // rectangle above gives 0.
             s.solid = true;
             s.shape = 1;
         },
         [](const uint8_t* b) { EXPECT_EQ(b[18], 1); }},
        {"trap off, pen 3",
         [](LurnoSettings& s) {
             s.trap = false;
             s.penWidth = 3;
         },
         [](const uint8_t* b) {
             EXPECT_EQ(b[19], 0);
             EXPECT_EQ(int32At(b, 8), 3);
         }},
        {"play off keeps the characters", [](LurnoSettings& s) { s.sound = QStringLiteral("/x.wav"); },
         [](const uint8_t* b) {
             // The length of 0 is what turns the sound off; the characters are copied all the
             // same.
             EXPECT_EQ(b[20], 0);
             EXPECT_EQ(std::memcmp(b + 21, "/x.wav", 6), 0);
         }},
        {"play on",
         [](LurnoSettings& s) {
             s.play = true;
             s.sound = QStringLiteral("/x.wav");
         },
         [](const uint8_t* b) {
             EXPECT_EQ(b[20], 6);
             EXPECT_EQ(std::memcmp(b + 21, "/x.wav", 6), 0);
             // The six characters fill bytes 21 to 26. Byte 27 still holds the marker, so no
             // terminator is written and a reader has to go by the length.
             EXPECT_EQ(b[27], 0xAA);
         }},
        {"300 characters",
         [](LurnoSettings& s) {
             s.play = true;
             s.sound = QString(300, u'a');
         },
         [](const uint8_t* b) {
             // The length has to fit one byte, so 300 characters are cut to 255 and the last one
             // lands at 21 + 254 = 275.
             EXPECT_EQ(b[20], 255);
             EXPECT_EQ(b[275], 'a');
         }},
        {"two-byte characters cut whole",
         [](LurnoSettings& s) {
             s.play = true;
             s.sound = QString(200, QChar(0xE9));
         },
         [](const uint8_t* b) {
             // Each character takes two bytes in UTF-8, 400 in all. A cut at 255 would split the
             // 128th character, so 127 whole ones stay, which is 254 bytes ending in C3 A9.
             EXPECT_EQ(b[20], 254);
             EXPECT_EQ(b[21 + 252], 0xC3);
             EXPECT_EQ(b[21 + 253], 0xA9);
         }},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSharedInfo block;
        // The marker must be set before the writer runs, because the checks for untouched bytes
        // rely on it.
        std::memset(&block, 0xAA, sizeof block);
        LurnoSettings s;
        c.change(s);
        writeSharedInfo(block, s);
        const auto* raw = reinterpret_cast<const uint8_t*>(&block);
        // The writer must leave the first eight bytes as it found them, whatever the settings are.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(raw[i], 0xAA) << "reserved byte " << i << " written";
        c.check(raw);
    }
}
