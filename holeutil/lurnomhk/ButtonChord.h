#pragma once

#include <set>

namespace lurnomhk {

// Tells from raw button events when a both-button gesture begins and ends. A gesture begins
// when buttons 1 and 3 are both down, ends at the first release of either, and a new one can
// only begin once every button is up again.
class ButtonChord {
public:
    enum class Action { None, Begin, End };

    Action press(int button);
    Action release(int button);
    // The current gesture is dropped (not on a window we can cut, or the window went away);
    // nothing more happens until all buttons are up.
    void abandon();
    void reset();
    bool tracing() const { return state_ == State::Tracing; }

private:
    enum class State { Idle, Tracing, WaitAllUp };
    void rearmWhenAllUp();

    std::set<int> down_;
    State state_ = State::Idle;
};

}
