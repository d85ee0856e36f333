/*
 * Checks how a flat list of stored site names becomes the columns of a menu. The names go through
 * SiteMenuModel::build, and the helpers turn the resulting columns into short strings, so a table
 * row can state its expected layout as text. A second test looks at the items themselves, because
 * the text form leaves out the stored names.
 */
#include "core/sites/SiteMenuModel.h"

#include <gtest/gtest.h>

namespace {

// One column as text: "a b Work[x y]" for sites a, b and a group Work with sites x, y.
std::string columnText(const QList<SiteMenuModel::Item>& column)
{
    QStringList parts;
    for (const auto& item : column) {
        // A site shows only its caption; a group adds its children in brackets, which also makes
        // an empty or misplaced group visible.
        if (!item.isGroup()) {
            parts << item.caption;
            continue;
        }
        QStringList children;
        for (const auto& child : item.children)
            children << child.caption;
        parts << item.caption + "[" + children.join(' ') + "]";
    }
    return parts.join(' ').toStdString();
}

std::vector<std::string> columnsText(const SiteMenuModel& model)
{
    std::vector<std::string> out;
    for (const auto& column : model.columns)
        out.push_back(columnText(column));
    return out;
}

}

// The item count limits the entries of a column, and a group counts as one however many sites it
// holds. Columns stop at seven: nine sites with a count of 1 fill six columns singly, and the
// seventh takes "g h i".
TEST(SiteMenuModel, GroupsSortingAndColumns)
{
    struct Row {
        const char* name;
        QStringList names;
        int itemCount;
        std::vector<std::string> columns;
    };
    const Row rows[] = {
        {"sorted ignoring case", {"beta", "Alpha", "gamma"}, 17, {"Alpha beta gamma"}},
        {"one group across case, first spelling captions", {"<WORK> b", "<work> a", "x"}, 17, {"work[a b] x"}},
        {"broken group name skipped", {"<broken", "ok"}, 17, {"ok"}},
        {"no blank after the bracket keeps the caption", {"<Work>Server"}, 17, {"Work[Server]"}},
        {"breaks every Item Count top-level entries",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
         3,
         {"a b c", "d e f", "g h i", "j"}},
        {"at most seven columns",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
         1,
         {"a", "b", "c", "d", "e", "f", "g h i"}},
        {"group sites do not count as top-level", {"<G> a", "<G> b", "<G> c", "z"}, 1, {"G[a b c]", "z"}},
        {"empty list", {}, 17, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(columnsText(SiteMenuModel::build(row.names, row.itemCount)), row.columns);
    }
}

TEST(SiteMenuModel, ItemsKeepTheFullStoredName)
{
    const SiteMenuModel model = SiteMenuModel::build({"<Work> Server A", "A&B", "x>y"}, 17);
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(model.columns.size(), 1);
    const auto& column = model.columns[0];
    ASSERT_EQ(column.size(), 3);
    EXPECT_EQ(column[0].caption, "Work");  // "<" sorts before letters
    ASSERT_EQ(column[0].children.size(), 1);
    EXPECT_EQ(column[0].children[0].caption, "Server A");
    // The caption loses the group prefix, but siteName must stay as stored, since it is the key
    // for finding the site again.
    EXPECT_EQ(column[0].children[0].siteName, "<Work> Server A");
    EXPECT_EQ(column[1].caption, "A&B");
    EXPECT_EQ(column[1].siteName, "A&B");
    EXPECT_EQ(column[2].siteName, "x>y");
}
