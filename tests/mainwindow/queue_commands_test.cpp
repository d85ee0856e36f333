/*
 * Triggers the queue popup's commands on a real form and checks the queue model, the list view and
 * the buttons that depend on them. A shared struct builds the form with three entries, while
 * FakeUi supplies dialog answers and records what was asked. Answers must be queued before the
 * command that needs them. Saving and loading go through a real file in a temporary home.
 */
#include "core/queue/QueueFile.h"
#include "core/queue/QueueModel.h"
#include "mainwindow/TForm1.h"
#include "tests/support/TempHome.h"
#include "tests/support/gui/FakeUi.h"

#include <QAction>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Member order matters: the temporary home and the fake dialogs exist before the form is built and
// are destroyed after it.
struct Window {
    testsupport::TempHome home;
    testsupport::FakeUi ui;
    TForm1 form;

    Window()
    {
        for (const char* name : {"a", "b", "c"})
            form.queue().append(
                QueueEntry{QString("/src/") + name, QString("/dst/") + name, "1,000", qkFile, qdFxpLeftToRight});
    }
    // Sets the current row and the selection together, so a command finds the same row whichever
    // of the two it reads.
    void select(int row)
    {
        auto* view = form.LvQueue();
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QStringList sources()
    {
        QStringList out;
        for (const QueueEntry& e : form.queue().entries())
            out << e.source;
        return out;
    }
};

}

TEST(QueueCommands, TheQueueListShowsTheModel)
{
    Window w;
    EXPECT_EQ(w.form.LvQueue()->objectName(), "LvQueue");
    EXPECT_EQ(w.form.LvQueue()->model()->rowCount(), 3);
    // The trailing blanks are part of the header text.
    EXPECT_EQ(w.form.LvQueue()->model()->headerData(0, Qt::Horizontal).toString(), "Name                ");
}

TEST(QueueCommands, EditMoveDeleteAndClear)
{
    Window w;
    w.select(1);
    w.ui.answerInput(QString("/dst/renamed"));
    w.form.item("ChangeTo1")->trigger();
    EXPECT_EQ(w.form.queue().at(1).target, "/dst/renamed");
    ASSERT_EQ(w.ui.inputs.size(), 1);
    EXPECT_EQ(w.ui.inputs[0].title, "Change To");
    EXPECT_EQ(w.ui.inputs[0].prompt, "New To");
    EXPECT_EQ(w.ui.inputs[0].initial, "/dst/b");
    // An empty answer leaves the target set a moment ago.
    w.ui.answerInput(QString(""));
    w.form.item("ChangeTo1")->trigger();
    EXPECT_EQ(w.form.queue().at(1).target, "/dst/renamed");

    // Row 1 is still selected from above; "b" moves to the top, and the current row has to follow
    // it to 0.
    w.form.item("MoveUp1")->trigger();
    EXPECT_EQ(w.sources(), (QStringList{"/src/b", "/src/a", "/src/c"}));
    EXPECT_EQ(w.form.LvQueue()->currentIndex().row(), 0);
    // The last row can't go further down, so the order stays as it was.
    w.select(2);
    w.form.item("MoveDown1")->trigger();
    EXPECT_EQ(w.sources(), (QStringList{"/src/b", "/src/a", "/src/c"}));

    // Called directly to refresh the items' enabled states, as the popup's opening would.
    w.form.PMQueuePopup();
    EXPECT_TRUE(w.form.item("MoveUp1")->isEnabled());
    EXPECT_TRUE(w.form.item("ClearQueue1")->isEnabled());

    // Row 2 is still current, so "/src/c" goes; with two entries left, the transfer button stays
    // enabled.
    w.form.item("Delete2")->trigger();
    EXPECT_EQ(w.sources(), (QStringList{"/src/b", "/src/a"}));
    EXPECT_TRUE(w.form.item("ToolButton6")->isEnabled());

    // Declining the question keeps both entries; only Yes empties the queue.
    w.ui.answerMessage(QMessageBox::No);
    w.form.item("ClearQueue1")->trigger();
    EXPECT_EQ(w.form.queue().size(), 2);
    w.ui.answerMessage(QMessageBox::Yes);
    w.form.item("ClearQueue1")->trigger();
    EXPECT_TRUE(w.form.queue().isEmpty());
    EXPECT_EQ(w.ui.messages.back().text, "Clear Queue, Are you sure");
    EXPECT_FALSE(w.form.item("ToolButton6")->isEnabled());
    w.form.PMQueuePopup();
    EXPECT_FALSE(w.form.item("Transfer1")->isEnabled());
    EXPECT_FALSE(w.form.item("ClearQueue1")->isEnabled());
}

TEST(QueueCommands, SummaryMessage)
{
    Window w;
    w.form.item("QueueInfo1")->trigger();
    ASSERT_EQ(w.ui.messages.size(), 1);
    // Three files of 1,000 bytes from the constructor add up to 3,000.
    EXPECT_EQ(w.ui.messages[0].text, "Queue Summary\n\nFiles: 3\nDirs:  0\nSize:  3,000 bytes");
    EXPECT_EQ(w.ui.messages[0].icon, QMessageBox::Information);
}

TEST(QueueCommands, SaveAndLoadBackEqualAndLoadingAppends)
{
    Window w;
    const QString path = w.home.path() + "/run.tqf";
    // Replaces the file dialog; the same path serves both saving and loading.
    w.form.chooseQueueFile = [&](bool) { return path; };
    const QList<QueueEntry> saved = w.form.queue().entries();
    w.form.item("Save1")->trigger();
    w.form.item("LoadQueue1")->trigger();
    // Loading adds to the queue without dropping repeats: 3 entries plus the same 3 from the file
    // make 6, and mid(3) picks out the loaded ones.
    EXPECT_EQ(w.form.queue().size(), 6);
    EXPECT_EQ(w.form.queue().entries().mid(3), saved);
    EXPECT_TRUE(w.form.item("ToolButton6")->isEnabled());
    EXPECT_TRUE(w.form.item("ToolButton14")->isEnabled());

    // A cancelled dialog does nothing.
    w.form.chooseQueueFile = [](bool) { return QString(); };
    w.form.item("LoadQueue1")->trigger();
    EXPECT_EQ(w.form.queue().size(), 6);
}
