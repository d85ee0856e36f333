/*
 * Checks which action the file-exists dialog answers for its buttons, for Enter, Esc and closing,
 * and when its countdown runs out. The tests call the tick handler Timer1Timer directly, so 45
 * seconds pass without waiting. The last test goes through the static ask(), where FakeUi answers
 * for the user and can read the labels first.
 */
#include "dialogs/TFrmExists.h"
#include "tests/support/gui/FakeUi.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(FileExistsDialog, EachButtonAnswersItsAction)
{
    for (FileExistsAction action : {faOverwrite, faResume, faRename, faSkip}) {
        TFrmExists dialog;
        dialog.button(action)->click();
        EXPECT_EQ(dialog.result(), action);
    }
}

TEST(FileExistsDialog, EnterOverwritesEscAndCloseSkip)
{
    TFrmExists enter;
    enter.show();
    QTest::keyClick(&enter, Qt::Key_Return);
    EXPECT_EQ(enter.result(), faOverwrite);

    TFrmExists esc;
    esc.show();
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), faSkip);

    TFrmExists closed;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.result(), faSkip);
    // Neither 0 nor 7 is the code of an action, and such results fall back to skipping, the choice
    // that leaves the existing file alone.
    EXPECT_EQ(fileExistsActionFromResult(0), faSkip);
    EXPECT_EQ(fileExistsActionFromResult(7), faSkip);
}

TEST(FileExistsDialog, WithoutWaitNoCountdown)
{
    TFrmExists dialog(nullptr, false);
    EXPECT_FALSE(dialog.Timer1()->isActive());
    EXPECT_TRUE(dialog.Lwait()->text().isEmpty());
    EXPECT_EQ(dialog.LSize()->text(), "000,000,000,000 bytes");
}

TEST(FileExistsDialog, CountdownOverwritesAfter45Ticks)
{
    TFrmExists dialog(nullptr, true);
    EXPECT_TRUE(dialog.Timer1()->isActive());
    EXPECT_EQ(dialog.Timer1()->interval(), 1000);
    dialog.Timer1Timer();
    EXPECT_EQ(dialog.Lwait()->text(), "Waiting 44 seconds.");
    EXPECT_EQ(dialog.result(), 0);
    // Starts at 1 because one tick was made above: 44 more take the text from 44 to 0, and the
    // tick that reaches 0 sets the result.
    for (int i = 1; i < 45; ++i)
        dialog.Timer1Timer();
    EXPECT_EQ(dialog.Lwait()->text(), "Waiting 0 seconds.");
    EXPECT_EQ(dialog.result(), faOverwrite);
}

TEST(FileExistsDialog, ButtonBeforeTheEndWins)
{
    TFrmExists dialog(nullptr, true);
    dialog.show();
    for (int i = 0; i < 10; ++i)
        dialog.Timer1Timer();
    dialog.button(faRename)->click();
    EXPECT_EQ(dialog.result(), faRename);
    EXPECT_FALSE(dialog.Timer1()->isActive());
}

TEST(FileExistsDialog, AskFillsLabelsAndGoesThroughUi)
{
    testsupport::FakeUi ui;
    QString filename, local, remote;
    // The texts are copied out inside the callback, since the dialog belongs to ask() and must not
    // be touched after it returns.
    ui.answerDialog([&](QDialog* d) {
        auto* dialog = static_cast<TFrmExists*>(d);
        filename = dialog->LFilename()->text();
        local = dialog->LSize()->text();
        remote = dialog->Rsize()->text();
        return int(faResume);
    });
    EXPECT_EQ(TFrmExists::ask(nullptr, "/tmp/a.bin", 1234567, "9,876", false), faResume);
    EXPECT_EQ(filename, "Filename: /tmp/a.bin");
    EXPECT_EQ(local, "1,234,567 bytes");
    EXPECT_EQ(remote, "9,876 bytes");
    ui.answerDialog(QDialog::Rejected);
    EXPECT_EQ(TFrmExists::ask(nullptr, "/tmp/a.bin", 1, "1", false), faSkip);

    // The countdown's own answer is told apart from a pressed button.
    ui.answerDialog([](QDialog* d) {
        auto* dialog = static_cast<TFrmExists*>(d);
        for (int i = 0; i < TFrmExists::CountdownSeconds; ++i)
            dialog->Timer1Timer();
        return dialog->result();
    });
    bool timedOut = false;
    EXPECT_EQ(TFrmExists::ask(nullptr, "/tmp/a.bin", 1, "1", true, &timedOut), faOverwrite);
    EXPECT_TRUE(timedOut);
    // timedOut is still true from the call before, so the false expected below shows that ask()
    // writes the flag for a pressed button too.
    ui.answerDialog(int(faOverwrite));
    EXPECT_EQ(TFrmExists::ask(nullptr, "/tmp/a.bin", 1, "1", true, &timedOut), faOverwrite);
    EXPECT_FALSE(timedOut);
}
