// The duplicate filter: the comparison as tables, the two-day folder, and runs in the window on
// two real listings, cancelled, and with a list changed under them.
#include "tests/mainwindow/FormFixture.h"

#include "components/WinConsole.h"
#include "core/dupes/DupeFilter.h"
#include "core/dupes/DupeFilterRunner.h"
#include "mainwindow/RemoteListModel.h"
#include "mainwindow/RemoteListView.h"
#include "mainwindow/StatusPanels.h"
#include "platform/Wait.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PyftpdlibServer.h"
#include "tests/support/gui/FakeUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>

namespace {

using dupefilter::Result;

// A Result holds row numbers, not names. They are turned into names in the order given, so
// comparing the outcome with an expected list checks the order of the rows too. Each row must be a
// valid index into names.
QStringList removedNames(const QStringList& names, const std::vector<int>& rows)
{
    QStringList out;
    for (int r : rows)
        out << names[r];
    return out;
}

struct MatchCase {
    const char* what;
    bool exact;
    QStringList left, right;
    QStringList leftRemoved, rightRemoved;  // in list order
};

struct MatchTest : ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTest, RemovesThePairs)
{
    const MatchCase& c = GetParam();
    // The flag picks the mode. Exact pairs whole names; partial also pairs a name with a longer
    // one that contains it, whichever side the longer one is on.
    const Result r = c.exact ? dupefilter::exactMatch(c.left, c.right) : dupefilter::partialMatch(c.left, c.right);
    EXPECT_EQ(removedNames(c.left, r.left), c.leftRemoved);
    EXPECT_EQ(removedNames(c.right, r.right), c.rightRemoved);
    EXPECT_FALSE(r.cancelled);
}

// Letter case is ignored and a dot counts as an underscore, so "Movie.Name-GRP" pairs with
// "movie_name-grp". A dash equals an underscore in partial mode only: "a_b" is found in "x-a-b",
// but exact mode keeps "a.b" and "a-b" apart. Exact mode uses a row once, so {"a", "a"} against
// {"a"} loses one row per side, while in partial mode "ab" and "bc" both match the single "abc".
// By these rules "__" would equal "..", yet the parent row must not be matched.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchTest,
    ::testing::Values(MatchCase{"exactDotsAndUnderscores",
                                true,
                                {"..", "Movie.Name-GRP"},
                                {"..", "movie_name-grp"},
                                {"Movie.Name-GRP"},
                                {"movie_name-grp"}},
                      MatchCase{"exactWholeNamesOnly", true, {"..", "abc"}, {"..", "abc", "xabcx"}, {"abc"}, {"abc"}},
                      MatchCase{"exactTakesTheLastOfTheOtherList", true, {"a"}, {"A", "a"}, {"a"}, {"a"}},
                      MatchCase{"exactPairsOneToOne", true, {"a", "a"}, {"a"}, {"a"}, {"a"}},
                      MatchCase{"exactSecondPassFromTheRight", true, {"x.y"}, {"X_Y", "x.y"}, {"x.y"}, {"x.y"}},
                      MatchCase{"exactNoDash", true, {"a.b"}, {"a-b"}, {}, {}},
                      MatchCase{"exactParentKept", true, {"..", "__"}, {".."}, {}, {}},
                      MatchCase{"partialInsideLonger", false, {"..", "abc"}, {"..", "xabcx"}, {"abc"}, {"xabcx"}},
                      MatchCase{"partialSecondPass", false, {"..", "xabcx"}, {"..", "abc"}, {"xabcx"}, {"abc"}},
                      MatchCase{"partialTwoInsideOne", false, {"ab", "bc"}, {"abc"}, {"ab", "bc"}, {"abc"}},
                      MatchCase{"partialDash", false, {"a_b"}, {"x-a-b"}, {"a_b"}, {"x-a-b"}},
                      MatchCase{"partialNeverTheParentRow", false, {"..", "_"}, {".."}, {}, {}},
                      MatchCase{"partialNothing", false, {"..", "one"}, {"..", "two"}, {}, {}},
                      MatchCase{"emptyLists", true, {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DupeFilter, PartialModeWithManyRowsRemovesTheRightRows)
{
    // Indices above 9999 must be ordered as numbers: every kept row is one the other side lacks.
    QStringList left{".."}, right{".."};
    // Row 0 is the parent row, so number i sits in row i + 1. Odd numbers have the same name on
    // both sides; even ones are "file" on the left and "other" on the right, which leaves 6000
    // pairs.
    for (int i = 0; i < 12000; ++i) {
        left << QStringLiteral("file%1.bin").arg(i, 5, 10, QChar('0'));
        right << (i % 2 ? QStringLiteral("file%1.bin").arg(i, 5, 10, QChar('0'))
                        : QStringLiteral("other%1.dat").arg(i, 5, 10, QChar('0')));
    }
    const Result r = dupefilter::partialMatch(left, right);
    EXPECT_EQ(r.left.size(), 6000u);
    EXPECT_EQ(r.right.size(), 6000u);
    for (int row : r.right)
        EXPECT_TRUE(right[row].startsWith("file")) << row;
    // mid(4, 5) skips "file" and reads the padded number: "file00001.bin" gives 1. The parent row
    // would read as 0, so removing it would fail here as well.
    for (int row : r.left)
        EXPECT_EQ(left[row].mid(4, 5).toInt() % 2, 1) << row;
}

TEST(DupeFilter, CancelStopsWithNothingToRemove)
{
    int seen = 0;
    dupefilter::Hooks hooks;
    hooks.examined = [&](int, int) { ++seen; };
    // The stop is asked for only after two calls of examined, so the comparison is already under
    // way when it comes.
    hooks.cancelled = [&] { return seen >= 2; };
    const Result r = dupefilter::exactMatch({"a", "b", "c", "d"}, {"a", "b", "c", "d"}, hooks);
    EXPECT_TRUE(r.cancelled);
    // The lists are equal, so a full run would remove four rows per side. A cancelled run hands
    // back nothing, whatever it had matched so far, and the caller cannot apply half a result.
    EXPECT_TRUE(r.left.empty());
    EXPECT_TRUE(r.right.empty());
}

TEST(DupeFilter, ElapsedText)
{
    // The leading blank belongs to the text. Zero is written without a digit, as a blank and the
    // unit.
    EXPECT_EQ(dupefilter::elapsedText(1234), " 1234ms");
    EXPECT_EQ(dupefilter::elapsedText(0), " ms");
}

struct TwoDayCase {
    const char* today;
    // The folder name holds only month and day, so the year is passed in to settle whether
    // February has 29 days.
    int year;
    const char* yesterday;  // null: refused
    dupefilter::Yesterday::Error error;
};

struct TwoDayTest : ::testing::TestWithParam<TwoDayCase> {};

TEST_P(TwoDayTest, Yesterday)
{
    const TwoDayCase& c = GetParam();
    const dupefilter::Yesterday y = dupefilter::yesterdayFolder(QString::fromUtf8(c.today), c.year);
    EXPECT_EQ(y.error, c.error);
    // A refused date has no expected folder; only its error is checked.
    if (c.yesterday) {
        EXPECT_EQ(y.folder, QString::fromUtf8(c.yesterday));
    }
}

using E = dupefilter::Yesterday::Error;
// The last four digits are month and day. From "/d/0301/" the answer is 0229 in 2024 and 2000 but
// 0228 in 2026 and 1900, since a century year is a leap year only when 400 divides it. "/d/0101/"
// wraps to 1231. A day that is not a number has an error of its own, while letters in the month
// ("ab01") count as out of range, like month 14 or day 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoDayTest,
    ::testing::Values(
        TwoDayCase{"/d/0315/", 2026, "/d/0314", E::None}, TwoDayCase{"/d/0301/", 2024, "/d/0229", E::None},
        TwoDayCase{"/d/0301/", 2026, "/d/0228", E::None}, TwoDayCase{"/d/0301/", 1900, "/d/0228", E::None},
        TwoDayCase{"/d/0301/", 2000, "/d/0229", E::None}, TwoDayCase{"/d/0101/", 2026, "/d/1231", E::None},
        TwoDayCase{"/d/1001/", 2026, "/d/0930", E::None}, TwoDayCase{"0315", 2026, "030", E::None},
        TwoDayCase{"/d/03xx/", 2026, nullptr, E::DayNotANumber}, TwoDayCase{"/", 2026, nullptr, E::DayNotANumber},
        TwoDayCase{"/d/0300/", 2026, nullptr, E::DateOutOfRange},
        TwoDayCase{"/d/0001/", 2026, nullptr, E::DateOutOfRange},
        TwoDayCase{"/d/1401/", 2026, nullptr, E::DateOutOfRange},
        TwoDayCase{"/d/ab01/", 2026, nullptr, E::DateOutOfRange}));

// ---- Runs in the window --------------------------------------------------------------------

struct DupeRunTest : FormFixture {
    testsupport::FakeUi ui;
    // Counts finished runs, but only from the moment watch() has been called.
    int done = 0;

    // The runner reports back through the event loop, so waiting has to pump events; a plain sleep
    // would never see the end of a run. The limit is in milliseconds.
    static bool waitUntil(const std::function<bool()>& cond, int ms = 10000)
    {
        return testsupport::pumpUntil(cond, ms);
    }
    RemoteListModel* rows(Side s) { return form->pane(s).list->rows(); }
    // The parent row is included, so an emptied side reads as {".."}, not as an empty list.
    QStringList names(Side s)
    {
        QStringList out;
        for (const ListingItem& it : rows(s)->items())
            out << it.name;
        return out;
    }
    void fill(Side s, const QStringList& list)
    {
        std::vector<ListingItem> items;
        // Rows go straight into the model, without a server. The parent row comes first, as in the
        // real listings these tests read.
        items.push_back(ListingItem::parentRow());
        for (const QString& n : list) {
            ListingItem it;
            it.name = n;
            it.rawName = n.toUtf8();
            items.push_back(it);
        }
        // appendRows adds to what is there, so the old rows must go first.
        rows(s)->clear();
        rows(s)->appendRows(std::move(items));
    }
    QStringList console()
    {
        QStringList lines;
        for (int i = 0; i < form->wcStatus()->LineCount(); ++i)
            lines << form->wcStatus()->GetLine(i);
        return lines;
    }
    void watch()
    {
        // Needs the form, so call it after createShown() and before the run to be counted. With
        // the form as context the connection ends with it. A second call would count each run
        // twice.
        QObject::connect(&form->dupeFilter(), &DupeFilterRunner::finished, form.get(), [this] { ++done; });
    }
};

TEST_F(DupeRunTest, FiltersTwoRealListings)
{
    testsupport::PyftpdlibServer left, right;
    ASSERT_TRUE(left.start()) << left.errorString().toStdString();
    ASSERT_TRUE(right.start()) << right.errorString().toStdString();
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. Two
    // pairs result: "same.txt" on both sides, and the movie name in its two spellings.
    for (const char* n : {"/Movie.Name-GRP", "/only.left", "/same.txt"})
        QFile(left.root() + n).open(QIODevice::WriteOnly);
    for (const char* n : {"/movie_name-grp", "/only.right", "/same.txt"})
        QFile(right.root() + n).open(QIODevice::WriteOnly);
    createShown();
    for (Side s : {Side::Left, Side::Right}) {
        const testsupport::PyftpdlibServer& server = s == Side::Left ? left : right;
        ConnectRequest r{"S", server.host(), QString::number(server.port()), server.user(), server.password(), "21",
                         ""};
        form->ConnectSite(s, r);
        // Four rows are the parent row and the three files, so the listing is complete before the
        // filter starts.
        ASSERT_TRUE(
            waitUntil([&] { return form->side(s).LoggedIn && !form->side(s).SideBusy && rows(s)->count() == 4; }));
    }
    watch();
    EXPECT_TRUE(item("ToolButton8")->isEnabled());
    item("ToolButton8")->trigger();
    // Checked before any events are pumped by the test: the button must be off as soon as the run
    // is started.
    EXPECT_FALSE(item("ToolButton8")->isEnabled());
    EXPECT_EQ(form->StatusBar3()->panelText(0), "Removing Dupes.");
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));

    EXPECT_EQ(names(Side::Left), QStringList({"..", "only.left"}));
    EXPECT_EQ(names(Side::Right), QStringList({"..", "only.right"}));
    const QStringList lines = console();
    ASSERT_GE(lines.size(), 2);
    // A run ends with two console lines, the elapsed time and then the count. The count is of
    // pairs: two here, though four rows went.
    EXPECT_TRUE(lines[lines.size() - 2].endsWith("ms"));
    EXPECT_EQ(lines.last(), " 2 dupes filtered.");
    EXPECT_EQ(form->wcStatus()->model().line(int(lines.size()) - 1).attrAt(0, {}).fore, clFuchsia);
    for (const char* b : {"ToolButton8", "ToolButton16"})
        EXPECT_TRUE(item(b)->isEnabled()) << b;
    EXPECT_EQ(form->StatusBar3()->panelText(0), "Idle.");
    EXPECT_EQ(form->StatusBar3()->panelText(1), "Idle.");
    EXPECT_FALSE(form->StatusBar3()->gauge()->isVisible());
}

TEST_F(DupeRunTest, StartDuringARunIsMadeAfterIt)
{
    createShown();
    fill(Side::Left, {"a", "b"});
    fill(Side::Right, {"a", "b"});
    watch();
    form->RemoveDupes1Click();
    form->Action1Execute();  // Ctrl+D while the first run works
    // The second start is neither dropped nor run alongside the first. The first removes "a" and
    // "b"; the second then finds only the parent rows and reports 0.
    ASSERT_TRUE(waitUntil([&] { return done == 2; }));
    EXPECT_EQ(names(Side::Left), QStringList({".."}));
    EXPECT_TRUE(console().contains(" 2 dupes filtered."));
    EXPECT_TRUE(console().contains(" 0 dupes filtered."));
    EXPECT_FALSE(form->dupeFilter().running());
}

struct BigRun : DupeRunTest {
    void fillBig()
    {
        QStringList l, r;
        // No left name is contained in a right one or the other way round, so "shared" is the only
        // pair. With the parent row each side has 40002 rows.
        for (int i = 0; i < 40000; ++i) {
            l << QStringLiteral("left.only.name.%1").arg(i);
            r << QStringLiteral("right.only.name.%1").arg(i);
        }
        l << "shared";
        r << "shared";
        fill(Side::Left, l);
        fill(Side::Right, r);
        form->item("PartialMatch1")->setChecked(true);  // the slow mode: the run lasts
    }
};

TEST_F(BigRun, CancelledRunRemovesNothingAndEndsCleanly)
{
    createShown();
    fillBig();
    watch();
    form->RemoveDupes1Click();
    form->dupeFilter().cancel();
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    // All 40002 rows are still there, "shared" included.
    EXPECT_EQ(rows(Side::Left)->count(), 40002);
    EXPECT_EQ(console().last(), " 0 dupes filtered.");
    EXPECT_TRUE(item("ToolButton16")->isEnabled());
}

TEST_F(BigRun, ListClearedDuringARunIsLeftAlone)
{
    createShown();
    fillBig();
    watch();
    form->RemoveDupes1Click();
    form->ClearListView(form->pane(Side::Right).list);  // a disconnect while the worker compares
    // The worker's row numbers belong to the list it was started with. Applied to the new, two-row
    // list they would hit wrong rows or none, so the result is dropped for both sides, the
    // unchanged left one too.
    fill(Side::Right, {"x"});
    ASSERT_TRUE(waitUntil([&] { return done == 1; }, 60000));
    EXPECT_EQ(rows(Side::Left)->count(), 40002);
    EXPECT_EQ(names(Side::Right), QStringList({"..", "x"}));
    EXPECT_TRUE(console().join('\n').contains("nothing was removed"));
}

TEST_F(BigRun, WindowClosedDuringARunDoesNotWaitForIt)
{
    createShown();
    fillBig();
    form->RemoveDupes1Click();
    // Makes sure the window really closes in mid-run; otherwise the test would prove nothing.
    ASSERT_TRUE(form->dupeFilter().running());
    form.reset();  // the worker is stopped and joined, nothing crashes
    SUCCEED();
}

TEST_F(DupeRunTest, TwoDayQueryCancelledOrHiddenDoesNothing)
{
    createShown();
    watch();
    // An empty optional stands for a cancelled input box.
    ui.answerInput(std::nullopt);
    form->ToolButton21Click();
    EXPECT_EQ(ui.inputs.size(), 1);
    EXPECT_EQ(ui.inputs[0].title, "Two Day Dupe");
    EXPECT_EQ(ui.inputs[0].prompt, "Todays Date Directory");
    form->dupeExecute();  // Ctrl+Alt+D: the two-day buttons are hidden
    // Still one recorded box: the shortcut asked nothing while its buttons are hidden.
    EXPECT_EQ(ui.inputs.size(), 1);
    EXPECT_EQ(form->twoDayFilter().TwoDayState, 0);
    EXPECT_FALSE(form->dupeFilter().running());
}

TEST_F(DupeRunTest, TwoDayFilterComparesYesterdayThenToday)
{
    testsupport::PyftpdlibServer left, right;
    ASSERT_TRUE(left.start()) << left.errorString().toStdString();
    ASSERT_TRUE(right.start()) << right.errorString().toStdString();
    QDir(left.root()).mkpath("d/0228");
    QDir(left.root()).mkpath("d/0301");
    QFile(left.root() + "/d/0228/old.rel").open(QIODevice::WriteOnly);
    QFile(left.root() + "/d/0301/new.rel").open(QIODevice::WriteOnly);
    for (const char* n : {"/old.rel", "/new.rel", "/keep.rel"})
        QFile(right.root() + n).open(QIODevice::WriteOnly);
    writeIni({{"_Main_", "all", "1"}});
    createShown();
    // Fixes the year, so that the day before 0301 is 0228, the folder made above. In a leap year
    // the filter would look for 0229, which the server lacks.
    form->currentYear = [] { return 2026; };
    for (Side s : {Side::Left, Side::Right}) {
        const testsupport::PyftpdlibServer& server = s == Side::Left ? left : right;
        ConnectRequest r{"S", server.host(), QString::number(server.port()), server.user(), server.password(), "21",
                         ""};
        form->ConnectSite(s, r);
        ASSERT_TRUE(
            waitUntil([&] { return form->side(s).LoggedIn && !form->side(s).SideBusy && rows(s)->count() > 1; }));
    }
    watch();
    // The answer must be queued before the click that opens the input box.
    ui.answerInput(QStringLiteral("/d/0301"));
    form->Left1Click();
    // Two runs are expected, one per day: yesterday's folder takes "old.rel" off the right side,
    // today's takes "new.rel". Waiting for the state to return to 0 as well covers the steps after
    // the second run.
    ASSERT_TRUE(waitUntil([&] { return form->twoDayFilter().TwoDayState == 0 && done == 2; }));
    EXPECT_EQ(form->side(Side::Left).CurrentDir, "/d/0301/");
    EXPECT_EQ(names(Side::Right), QStringList({"..", "keep.rel"}));
    EXPECT_EQ(console().last(), " 2 Day Dupe Complete");
    EXPECT_TRUE(item("ToolButton21")->isEnabled());
}

}
