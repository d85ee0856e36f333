/*
 * Covers both implementations behind platform::ui(): a scripted fake that replaces it while in
 * scope, and the real Qt one. The real boxes block their caller until they close, so each test
 * queues a zero-delay timer before opening one. The timer fires inside the box's own event loop,
 * finds the box as the active modal widget and answers it as a user would.
 */
#include "platform/gui/Ui.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/gui/FakeUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Ui, FakeAnswersFromItsScriptAndRecords)
{
    platform::Ui* real = platform::ui();
    {
        testsupport::FakeUi fake;
        EXPECT_EQ(platform::ui(), &fake);

        fake.answerMessage(QMessageBox::No);
        EXPECT_EQ(platform::ui()->messageBox(nullptr, "Confirm", "Delete?", QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::Question),
                  QMessageBox::No);
        // The scripted No was used up by the first call, so this one falls back to a default. Yes
        // is 0x4000 and No is 0x10000, so Yes is chosen; below, Abort (0x40000) comes before Retry
        // (0x80000).
        EXPECT_EQ(platform::ui()->messageBox(nullptr, "Confirm", "Again?", QMessageBox::Yes | QMessageBox::No,
                                             QMessageBox::Question),
                  QMessageBox::Yes);
        EXPECT_EQ(platform::ui()->messageBox(nullptr, "t", "x", QMessageBox::Retry | QMessageBox::Abort,
                                             QMessageBox::Warning),
                  QMessageBox::Abort);  // the lowest button of the mask
        ASSERT_EQ(fake.messages.size(), 3);
        EXPECT_EQ(fake.messages[0].text, "Delete?");
        EXPECT_EQ(fake.messages[0].icon, QMessageBox::Question);

        QString value = "old";
        fake.answerInput(QString("new"));
        EXPECT_TRUE(platform::ui()->inputBox(nullptr, "Two Day Dupe", "Todays Date Directory", value));
        EXPECT_EQ(value, "new");
        // An empty optional stands for cancel, and so does a script that has run out, as the
        // second call shows. Neither touches value, but both are recorded, hence three inputs.
        fake.answerInput(std::nullopt);
        EXPECT_FALSE(platform::ui()->inputBox(nullptr, "t", "p", value));
        EXPECT_FALSE(platform::ui()->inputBox(nullptr, "t", "p", value));
        EXPECT_EQ(value, "new");
        ASSERT_EQ(fake.inputs.size(), 3);
        EXPECT_EQ(fake.inputs[0].initial, "old");

        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        // The scripted function plays the user: it fills in the dialog's widgets, and its return
        // value becomes the result of execDialog. Without one the dialog counts as rejected. The
        // dialog is not on screen afterwards.
        fake.answerDialog([edit](QDialog*) {
            edit->setText("typed");
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(platform::ui()->execDialog(&dialog), QDialog::Accepted);
        EXPECT_EQ(edit->text(), "typed");
        EXPECT_EQ(platform::ui()->execDialog(&dialog), QDialog::Rejected);
        EXPECT_EQ(fake.dialogs.size(), 2);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(platform::ui(), real);
}

TEST(Ui, QtMessageBoxReturnsTheButtonClicked)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(platform::ui()->messageBox(nullptr, "t", "x", QMessageBox::Yes | QMessageBox::No, QMessageBox::Question),
              QMessageBox::No);
}

// The window manager cuts a title wider than its window ("Make ... ectory"): the real input box
// is wide enough for its title in bold beside a title bar's icon and buttons, and answers.
TEST(Ui, QtInputBoxShowsItsTitleWholeAndReturnsTheText)
{
    for (const char* title : {"Make Directory", "File Exists, Saving As", "Change Directory", "Two Day Dupe"}) {
        QString seen;
        int width = 0;
        QFont font;
        // Capturing locals by reference works here because the timer fires while inputBox is still
        // running, within this pass of the loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = box->windowTitle();
            // Measured once the box's own layout has had its say about the size.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            box->layout()->activate();
            box->adjustSize();
            width = box->width();
            font = box->font();
            EXPECT_EQ(box->textValue(), "old");
            box->setTextValue("typed");
            box->accept();
        });
        // The value goes both ways: it fills the box at first, as the check inside the timer sees,
        // and holds the typed text after acceptance.
        QString value = "old";
        EXPECT_TRUE(platform::ui()->inputBox(nullptr, title, "Name of Directory", value));
        EXPECT_EQ(value, "typed");
        EXPECT_EQ(seen, title);
        // The bound is the bold title's width plus eight font heights for the icon and buttons; at
        // a height of 16 pixels that adds 128. Height is used so that the allowance grows with the
        // font.
        font.setBold(true);
        const QFontMetrics metrics(font);
        EXPECT_GE(width, metrics.horizontalAdvance(seen) + 8 * metrics.height()) << title;
    }
    // Closing the box without accepting counts as cancel, so inputBox returns false and leaves the
    // caller's text alone.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QString value = "kept";
    EXPECT_FALSE(platform::ui()->inputBox(nullptr, "Rename", "To", value));
    EXPECT_EQ(value, "kept");
}

}
