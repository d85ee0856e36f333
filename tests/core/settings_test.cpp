/*
 * Checks how settings travel between a Settings object and an ini file, driven by the key table
 * from settingsfile::keys() instead of one assertion per field. A key carries its section, its
 * name and a variant of pointers to members, so fieldText and setOtherValue can read or change
 * whichever field it stands for. The tests share the SettingsFile fixture, which supplies a
 * temporary home and the path of the ini file. Data is written through one IniFile, saved, and
 * read back through a new one, so the checks see what reached the file and not what a live object
 * remembers. The last tests cover the idle interval, the pattern lists and the switch that writes
 * a single key.
 */
#include "core/settings/Settings.h"
#include "platform/DataFolder.h"
#include "platform/FontSetting.h"
#include "platform/IniFile.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace {

// The value of a field as text, so one table can hold keys of every type.
QString fieldText(const Settings& s, const settingsfile::Key& key)
{
    // The explicit QString return type is required. std::visit demands one result type from the
    // lambda for the whole variant, and the bool branch alone would deduce const char*.
    return std::visit(
        [&](auto member) -> QString {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            // remove_cvref_t is needed before this comparison: s is const here, so s.*member has
            // the type const bool& and would not match plain bool. A bool becomes "1" or "0", the
            // same text an int of 1 or 0 gives, which lets the defaults table hold both kinds as
            // strings.
            if constexpr (std::is_same_v<T, bool>)
                return (s.*member) ? "1" : "0";
            else if constexpr (std::is_same_v<T, int>)
                return QString::number(s.*member);
            else
                return s.*member;
        },
        key.field);
}

// A valid value that differs from the key's default.
void setOtherValue(Settings& s, const settingsfile::Key& key, int n)
{
    // Works from the value already in s, so s must still hold its defaults for the result to
    // differ from them. Adding 1000 keeps an int different even when n is 0, and a new n per key
    // keeps fields apart: with n = 2, a default of 40 becomes 1042.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            // The font branch further down has to build a well-formed font text, with a size from
            // 9 to 13, because load drops a malformed one and the round trip would then fail.
            if constexpr (std::is_same_v<T, bool>)
                s.*member = !(s.*member);
            else if constexpr (std::is_same_v<T, int>)
                s.*member = (s.*member) + 1000 + n;
            else if (key.isFont)
                s.*member = QString("\"Font %1\", %2, [Bold], [clNavy]").arg(n).arg(9 + n % 5);
            else
                s.*member = QString("value %1 of %2").arg(n).arg(key.name);
        },
        key.field);
}

// GoogleTest builds a new fixture object for each test, so the home is set up before the test body
// runs and path() can be called from its first line.
struct SettingsFile : ::testing::Test {
    testsupport::TempHome home;
    QString path() const { return platform::dataFile("Tarnwick.ini"); }
};

// Loads from a path where no file was written and compares the whole key table with a hand-kept
// list. A new key in the table needs a line here too.
TEST_F(SettingsFile, EveryKeyHasItsDefaultWithoutAFile)
{
    // section/key -> default as text; every key of the table must be listed here.
    const std::map<QString, QString> defaults = {
        {"_Main_/Auto Refresh Enabled", "0"},
        {"_Main_/Email", "anonymous@example.com"},
        {"_Main_/ConnectTimeout", "40"},
        {"_Main_/RetryDelay", "120"},
        {"_Main_/RetryCount", "0"},
        {"_Main_/Directories", "0"},
        {"_Main_/Skip", "0"},
        {"_Main_/Skip null files", "0"},
        {"_Main_/Skip Empty Dirs", "0"},
        {"_Main_/Skip List Applies to Dirs", "0"},
        {"_Main_/Identd Server", "0"},
        {"_Main_/Identd User", ""},
        {"_Main_/Identd Only", "1"},
        {"_Main_/Download Directory", ""},
        {"_Sounds_/Connect Sound", "0"},
        {"_Sounds_/Disconnect Sound", "0"},
        {"_Sounds_/Error Sound", "0"},
        {"_Sounds_/Queue Sound", "0"},
        {"_Sounds_/Connect Wav", ""},
        {"_Sounds_/Disconnect Wav", ""},
        {"_Sounds_/Error Wav", ""},
        {"_Sounds_/Queue Wav", ""},
        {"_Main_/View", "1"},
        {"_Main_/File Viewer", "xdg-open"},
        {"_Main_/Proxy", "0"},
        {"_Main_/Proxy Host", ""},
        {"_Main_/Proxy Port", ""},
        {"_Main_/Status Size", "200"},
        {"_Main_/Logging", "0"},
        {"_Main_/Log Name", "tarnwick.log"},
        {"_Confirm_/ExitEmptyQueue", "0"},
        {"_Main_/On Double Click", "0"},
        {"_Main_/On DragDrop", "0"},
        {"_Main_/On Local Duplicate", "0"},
        {"_Main_/Wait", "0"},
        {"_Main_/Show214", "0"},
        {"_Main_/RestoreResume", "0"},
        {"_Main_/Item Count", "17"},
        {"_Main_/CleanUp", "0"},
        {"_Main_/AutoSort", "0"},
        {"_Main_/Sort", "0"},
        {"_Main_/Owner", "1"},
        {"_Main_/Group", "1"},
        {"_Main_/Attrib", "0"},
        {"_Main_/Anti-Idle", "0"},
        {"_Main_/Idle Time", "120"},
        {"_Main_/Alt List", "0"},
        {"_Main_/List Method", "0"},
        {"_Main_/List Custom Text", ""},
        {"_Main_/Show Skip", "0"},
        {"_Main_/SkipColor", "255"},
        {"_Main_/Use Temp", "0"},
        {"_Main_/Favorites", "0"},
        {"_Main_/FColor", "255"},
        {"_Main_/Font", ""},
        {"_Main_/StatusFont", ""},
        {"_Main_/Skip File", "0"},
        {"_Main_/On Complete Idle", "1"},
        {"_Main_/Delete Method", "1"},
        {"_Main_/Dupe Match", "1"},
        {"_Main_/Tree Style", "1"},
        {"_Main_/Status Style", "1"},
        {"_Main_/Left Tree", "0"},
        {"_Main_/Right Tree", "0"},
        {"_Main_/Cache", "0"},
    };
    Settings s;
    s.connectTimeout = 1;  // load must replace every field, not keep what was there
    s.load(platform::IniFile(path()));
    // Catches a default listed here whose key has left the table. The loop below finds the
    // opposite case, a key that has no listed default.
    ASSERT_EQ(settingsfile::keys().size(), defaults.size());
    for (const settingsfile::Key& key : settingsfile::keys()) {
        const QString name = QString(key.section) + "/" + key.name;
        // Has to be an ASSERT: with an unlisted name, defaults.at() in the next check would throw
        // instead of reporting which key is missing.
        ASSERT_TRUE(defaults.count(name)) << name.toStdString();
        EXPECT_EQ(fieldText(s, key), defaults.at(name)) << name.toStdString();
    }
}

// Gives the fields values other than their defaults, saves them, and loads them into a second
// object that starts from the defaults.
TEST_F(SettingsFile, EveryKeyRoundTripsThroughSaveAndLoad)
{
    Settings written;
    int n = 0;
    for (const settingsfile::Key& key : settingsfile::keys())
        setOtherValue(written, key, n++);
    {
        // writeString and Settings::save work on the IniFile object; ini.save() is the step that
        // puts the result where the next IniFile can load it.
        platform::IniFile ini(path());
        written.save(ini);
        ini.save();
    }
    Settings read;
    read.load(platform::IniFile(path()));
    for (const settingsfile::Key& key : settingsfile::keys()) {
        EXPECT_EQ(fieldText(read, key), fieldText(written, key)) << key.name;
        // Guards the comparison above it. If setOtherValue left a field at its default, that
        // comparison would pass even for a key that is never saved or loaded.
        EXPECT_NE(fieldText(read, key), fieldText(Settings{}, key)) << key.name;
    }
}

// Puts bad and good values side by side in one file, so a bad one that stopped the loading or
// spilled into a neighbour would show in the good ones.
TEST_F(SettingsFile, MalformedValuesFallBackWithoutDisturbingTheOthers)
{
    {
        platform::IniFile ini(path());
        ini.writeString("_Main_", "Idle Time", "abc");
        // One more than the largest 32-bit int, 2147483647, so the text is a number but does not
        // fit the field. The default 40 is expected, not a wrapped or clamped value.
        ini.writeString("_Main_", "ConnectTimeout", "2147483648");
        ini.writeString("_Main_", "Owner", "yes");
        ini.writeString("_Main_", "Font", "MS Sans Serif");  // no commas: not a font text
        // Has the commas of a font text but a size that is not a number, so it is refused for
        // another reason than the Font line above.
        ini.writeString("_Main_", "StatusFont", "\"Courier\", big, [], [clBlack]");
        // Blanks around a number are accepted: this reads as 30.
        ini.writeString("_Main_", "RetryCount", " 30 ");
        ini.writeString("_Main_", "Logging", "2");
        ini.writeString("_Main_", "Cache", "1");
        ini.writeString("_Main_", "Log Name", "");
        ini.writeString("_Sounds_", "Error Sound", "5");
        ini.save();
    }
    Settings s;
    s.load(platform::IniFile(path()));
    EXPECT_EQ(s.idleTime, 120);
    EXPECT_EQ(s.connectTimeout, 40);
    EXPECT_TRUE(s.owner);
    EXPECT_EQ(s.font, "");
    EXPECT_EQ(s.statusFont, "");
    EXPECT_EQ(s.retryCount, 30);
    // A bool key written as 2 counts as true, so loading does not insist on the 0 or 1 that
    // fieldText shows.
    EXPECT_TRUE(s.logging);
    EXPECT_TRUE(s.cache);
    EXPECT_EQ(s.logName, "");  // an empty text is a value of its own, not a missing key
    EXPECT_EQ(s.errorSound, 5);
}

// A QTimer with an interval of 0 fires whenever the event loop is free, so idleIntervalMs must not
// turn a large setting into 0 or a negative number by overflow. A negative setting gives 0, the
// same as a setting of 0.
TEST_F(SettingsFile, IntervalsNeverMakeATimerFireContinuously)
{
    Settings s;
    // 2147483 seconds is the last value whose milliseconds fit an int. 2147484 would need
    // 2147484000, above 2147483647, so it is held at 2147483000.
    for (auto [seconds, ms] :
         std::vector<std::pair<int, int>>{{30, 30000}, {0, 0}, {-5, 0}, {2147483, 2147483000}, {2147484, 2147483000}}) {
        s.idleTime = seconds;
        EXPECT_EQ(s.idleIntervalMs(), ms) << seconds;
    }
}

TEST_F(SettingsFile, PatternListStopsAtTheFirstEmptyValue)
{
    // readPatternList is given the bare file name below and must find this same file in the data
    // folder.
    platform::IniFile ini(platform::dataFile("skiplist.dat"));
    ini.writeString("_Skip_", "s0", "*.txt");
    // The empty s1 ends the list, so s2 is not read although it holds a pattern.
    ini.writeString("_Skip_", "s1", "");
    ini.writeString("_Skip_", "s2", "*fred*");
    ini.save();
    EXPECT_EQ(settingsfile::readPatternList("skiplist.dat", "_Skip_"), QStringList{"*.txt"});
    // favorite.dat was never written; a missing file gives an empty list.
    EXPECT_TRUE(settingsfile::readPatternList("favorite.dat", "_favorite_").isEmpty());
}

TEST_F(SettingsFile, OneKeySwitchWritesOnlyItsKey)
{
    {
        platform::IniFile ini(path());
        ini.writeString("_Main_", "Email", "me@example.org");
        ini.writeString("_Main_", "Cache", "0");
        ini.save();
    }
    // Takes no path: it changes the ini file in the data folder, the one path() names.
    settingsfile::writeMainBool("Cache", true);
    const platform::IniFile ini(path());
    EXPECT_EQ(ini.readString("_Main_", "Cache", ""), "1");
    EXPECT_EQ(ini.readString("_Main_", "Email", ""), "me@example.org");
    // Still just the two keys written above. Saving a whole Settings object instead would have
    // added the rest of the key table.
    EXPECT_EQ(ini.readSectionKeys("_Main_").size(), 2);
}

}
