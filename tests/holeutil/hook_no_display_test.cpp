// The hook library where no X11 display can be reached (a Wayland-only session).
#include "holeutil/lurnomhk/HookProbe.h"
#include "holeutil/lurnomhk/lurnomhk.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

TEST(HookWithoutDisplayTest, SaysSoOnceOnTheProgramsWindowAndDoesNothingElse)
{
    // Has to precede the first SetHook, so that the hook finds no display name to connect to.
    qunsetenv("DISPLAY");
    QWidget program;
    // winId() creates the native window if there is none yet, so there is a real id to pass. The
    // message box is then looked for among this widget's children.
    const auto wnd = uint32_t(program.winId());
    auto boxes = [&] { return program.findChildren<QMessageBox*>().size(); };

    EXPECT_EQ(SetHook(wnd, 0), 0);
    EXPECT_EQ(boxes(), 1);
    QMessageBox* box = program.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("X11")));
    // Only an application-modal box fails here; a window-modal one passes.
    EXPECT_FALSE(box->isModal() && box->windowModality() == Qt::ApplicationModal) << "the start would wait on it";
    EXPECT_EQ(SetHook(wnd, 1), 0);
    EXPECT_EQ(boxes(), 1) << "reported twice";
    EXPECT_EQ(RemoveHook(), 1);
    EXPECT_EQ(RemoveHook(), 1);
    EXPECT_FALSE(lurnomhk::hookProbe().installed);
}

TEST(HookWithoutDisplayTest, BlockStartsWithTheProgramsDefaults)
{
    EXPECT_EQ(GetSharedData(nullptr), 0);
    TSharedInfo* block = nullptr;
    ASSERT_EQ(GetSharedData(&block), 1);
    ASSERT_NE(block, nullptr);
    // Read before lurno writes it, it must already describe a usable hole.
    EXPECT_EQ(block->PenWidth, 2);
    EXPECT_EQ(block->MaxHoles, 1);
    EXPECT_EQ(block->ShapeCode, lurno::ShapeRectangle);
    EXPECT_EQ(block->CutOut, 1);
    EXPECT_EQ(block->SolidLine, 0);
    EXPECT_EQ(block->TrapCursor, 1);
    // Byte 0 holds the length of the sound path, so 0 means that no path is set.
    EXPECT_EQ(block->SoundFile[0], 0);
    TSharedInfo* again = nullptr;
    GetSharedData(&again);
    // The address must stay the same between calls, because callers keep the pointer and write
    // through it later.
    EXPECT_EQ(again, block);
}
