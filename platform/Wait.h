#pragma once

namespace platform {

// Processes pending events, then sleeps until an event arrives (socket activity, a posted
// event, a timer) but at most maxMs milliseconds. Every blocking-style wait of the program
// loops over this, so other handlers run inside the wait. GUI thread only; never spins.
void pumpWait(int maxMs);

// Processes the pending events without sleeping.
void processMessages();

}
