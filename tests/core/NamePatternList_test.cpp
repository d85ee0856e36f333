#include "core/settings/NamePatternList.h"

#include "core/listing/ListingItem.h"

#include <gtest/gtest.h>

namespace {

struct SkipCase {
    const char* label;
    std::vector<const char*> patterns;
    const char* name;
    int kind;
    std::optional<qint64> size;
    SkipRules rules;
    bool skipped;
};

void PrintTo(const SkipCase& c, std::ostream* os)
{
    *os << c.label;
}

constexpr SkipRules kOn{true, false, false};
constexpr SkipRules kOnDirs{true, true, false};
constexpr SkipRules kOnNull{true, false, true};
constexpr SkipRules kOff{false, true, true};
constexpr int F = ListingKind::File;
constexpr int D = ListingKind::Folder;
constexpr int L = ListingKind::Link;

class SkipList : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipList, Matches)
{
    const SkipCase& c = GetParam();
    QStringList patterns;
    for (const char* p : c.patterns)
        patterns << QString::fromUtf8(p);
    NamePatternList list(patterns);
    EXPECT_EQ(list.matchesSkip(QString::fromUtf8(c.name), c.kind, c.size, c.rules), c.skipped);
}

const SkipCase kSkips[] = {
    {"exact", {"core"}, "core", F, 1, kOn, true},
    {"exact ignores ascii case", {"CORE"}, "Core", F, 1, kOn, true},
    {"exact is not a prefix", {"core"}, "core2", F, 1, kOn, false},
    {"suffix form, any case", {"*.txt"}, "readme.TXT", F, 1, kOn, true},
    {"suffix form, not in the middle", {"*.txt"}, "a.txt.bak", F, 1, kOn, false},
    {"suffix form counts from the first occurrence", {"*.txt"}, "x.txt.txt", F, 1, kOn, false},
    {"contains form", {"*tmp*"}, "my_TMP_dir", F, 1, kOn, true},
    {"contains form on a folder without dirs", {"*tmp*"}, "my_TMP_dir", D, 1, kOn, false},
    {"contains form on a folder with dirs", {"*tmp*"}, "my_TMP_dir", D, 1, kOnDirs, true},
    {"prefix form", {"bad*"}, "Badfile", F, 1, kOn, true},
    {"prefix form ignores text after the star", {"bad*zzz"}, "Badfile", F, 1, kOn, true},
    {"star alone matches nothing", {"*"}, "anything", F, 1, kOn, false},
    {"double star matches nothing", {"**"}, "anything", F, 1, kOn, false},
    {"question star matches nothing", {"?*"}, "anything", F, 1, kOn, false},
    {"files-only exact matches a folder", {"?core"}, "core", D, 1, kOnDirs, true},
    {"files-only wildcard spares a folder", {"?*core*"}, "core", D, 1, kOnDirs, false},
    {"files-only wildcard marks a file", {"?*core*"}, "core", F, 1, kOnDirs, true},
    {"files-only wildcard on a folder, later pattern still counts", {"?*core*", "core"}, "core", D, 1, kOnDirs, true},
    {"links count as folders", {"*x*"}, "x", L, 1, kOn, false},
    {"null file skipped with an empty list", {}, "empty", F, 0, kOnNull, true},
    {"null folder not skipped", {}, "empty", D, 0, SkipRules{true, true, true}, false},
    {"unknown size is no null file", {}, "odd", F, std::nullopt, kOnNull, false},
    {"big file is no null file", {}, "big", F, 4294967296LL, kOnNull, false},
    {"skip off", {"core", "*"}, "core", F, 0, kOff, false},
    {"no unicode folding", {"*ß*"}, "SS", F, 1, kOn, false},
    {"non-ascii letters compare exactly", {"é*"}, "É", F, 1, kOn, false},
};

INSTANTIATE_TEST_SUITE_P(Patterns, SkipList, ::testing::ValuesIn(kSkips));

TEST(FavoriteList, IgnoresTheQuestionMark)
{
    NamePatternList list(QStringList{"?*.iso", "readme", "*"});
    EXPECT_TRUE(list.matchesFavorite("disk.ISO"));
    EXPECT_TRUE(list.matchesFavorite("README"));
    EXPECT_FALSE(list.matchesFavorite("other"));
    EXPECT_FALSE(NamePatternList().matchesFavorite("x"));
}

TEST(NamePatternList, FoldsAsciiOnly)
{
    EXPECT_EQ(NamePatternList::foldCase(QString::fromUtf8("abzé ß")), QString::fromUtf8("ABZé ß"));
}

}  // namespace
