/*
 * Checks the two-button rule of ButtonChord without a display, by feeding it presses and releases.
 * Buttons 1 and 3 held together begin a trace, the first release of either ends it, and a new one
 * needs both up first.
 */
#include "holeutil/lurnomhk/ButtonChord.h"

#include <gtest/gtest.h>

using lurnomhk::ButtonChord;
using Action = ButtonChord::Action;

TEST(ButtonChordTest, BeginsWhenBothAreDownAndEndsAtTheFirstRelease)
{
    for (int first : {1, 3}) {
        const int second = first == 1 ? 3 : 1;
        ButtonChord chord;
        EXPECT_EQ(chord.press(first), Action::None);
        EXPECT_EQ(chord.press(second), Action::Begin);
        EXPECT_TRUE(chord.tracing());
        EXPECT_EQ(chord.release(second), Action::End);
        EXPECT_EQ(chord.release(first), Action::None);
        EXPECT_FALSE(chord.tracing());
    }
}

TEST(ButtonChordTest, RearmsOnlyWhenEveryButtonIsUp)
{
    ButtonChord chord;
    chord.press(1);
    chord.press(3);
    EXPECT_EQ(chord.release(3), Action::End);
    EXPECT_EQ(chord.press(3), Action::None) << "a new gesture began while button 1 was still held";
    chord.release(3);
    chord.release(1);
    chord.press(1);
    EXPECT_EQ(chord.press(3), Action::Begin);
}

// Button 2 goes down before the chord and button 4 during it. Letting both go leaves the trace
// running until button 1 is released.
TEST(ButtonChordTest, OtherButtonsNeitherBeginNorEnd)
{
    ButtonChord chord;
    EXPECT_EQ(chord.press(2), Action::None);
    EXPECT_EQ(chord.press(1), Action::None);
    EXPECT_EQ(chord.press(3), Action::Begin);
    EXPECT_EQ(chord.press(4), Action::None);
    EXPECT_EQ(chord.release(4), Action::None);
    EXPECT_EQ(chord.release(2), Action::None);
    EXPECT_TRUE(chord.tracing());
    EXPECT_EQ(chord.release(1), Action::End);
}

TEST(ButtonChordTest, AbandonedGestureWaitsForAllUp)
{
    ButtonChord chord;
    chord.press(1);
    chord.press(3);
    chord.abandon();
    EXPECT_FALSE(chord.tracing());
    // An abandoned trace has no end to report, so this release gives None where a running trace
    // would give End.
    EXPECT_EQ(chord.release(1), Action::None);
    chord.release(3);
    chord.press(3);
    EXPECT_EQ(chord.press(1), Action::Begin);
}
