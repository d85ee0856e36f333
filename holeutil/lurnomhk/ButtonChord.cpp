/*
 * Tracks which buttons are down and steps from Idle to Tracing to WaitAllUp and back to Idle.
 */
#include "holeutil/lurnomhk/ButtonChord.h"

namespace lurnomhk {

ButtonChord::Action ButtonChord::press(int button)
{
    down_.insert(button);
    if (state_ == State::Idle && down_.count(1) && down_.count(3)) {
        state_ = State::Tracing;
        return Action::Begin;
    }
    return Action::None;
}

ButtonChord::Action ButtonChord::release(int button)
{
    down_.erase(button);
    if (state_ == State::Tracing && (button == 1 || button == 3)) {
        // If button 3 goes up and down again while 1 stays held, no new gesture begins.
        state_ = State::WaitAllUp;
        rearmWhenAllUp();
        return Action::End;
    }
    rearmWhenAllUp();
    return Action::None;
}

void ButtonChord::abandon()
{
    state_ = State::WaitAllUp;
    // With no button down, this returns to Idle at once.
    rearmWhenAllUp();
}

void ButtonChord::reset()
{
    down_.clear();
    state_ = State::Idle;
}

void ButtonChord::rearmWhenAllUp()
{
    if (state_ == State::WaitAllUp && down_.empty())
        state_ = State::Idle;
}

}
