#include "core/queue/QueueModel.h"
#include "mainwindow/QueueView.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QueueEntry file(const QString& name)
{
    return QueueEntry{"/a/rather/long/source/folder/" + name, "/target/" + name, "4,096", qkFile, qdFxpLeftToRight};
}

int rowHeight(QTreeView& view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).height();
}

// The queue's view must look exactly like a plain tree view over the same rows: as high rows,
// as wide fitted columns, also after the head entry left and after a change of font.
TEST(QueueView, RowsAndFittedColumnsMatchAPlainTreeView)
{
    QueueModel model;
    for (const QString& name : {QStringLiteral("first.bin"), QStringLiteral("second with a much longer name.bin"),
                                QStringLiteral("two\nlines.bin"), QStringLiteral("last.bin")})
        model.append(file(name));
    QTreeView plain;
    QueueView queue;
    QTreeView* const views[] = {&plain, &queue};
    for (QTreeView* view : views) {
        view->setModel(&model);
        view->setUniformRowHeights(true);
        view->resize(600, 300);
        view->show();
    }
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        ASSERT_GT(model.size(), 0);
        EXPECT_EQ(rowHeight(queue, 0), rowHeight(plain, 0));
        EXPECT_EQ(rowHeight(queue, model.size() - 1), rowHeight(plain, model.size() - 1));
        for (int column : {QueueModel::NameColumn, QueueModel::TargetColumn, QueueModel::SizeColumn}) {
            for (QTreeView* view : views)
                view->resizeColumnToContents(column);
            EXPECT_EQ(queue.columnWidth(column), plain.columnWidth(column));
        }
    };
    expectSame("at first");
    model.removeEntry(model.idAt(0));
    expectSame("the head left");
    model.removeEntry(model.idAt(0));
    expectSame("a head of two lines");
    model.removeEntry(model.idAt(0));
    expectSame("the last one");

    QFont big = queue.font();
    big.setPointSizeF(qMax(big.pointSizeF(), 8.0) * 3);
    const int before = rowHeight(queue, 0);
    for (QTreeView* view : views)
        view->setFont(big);
    expectSame("a bigger font");
    EXPECT_GT(rowHeight(queue, 0), before);
}

}
