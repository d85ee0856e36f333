#pragma once

#include "components/CustomConsole.h"

// The console as the windows place it: the behaviour is all TCustomConsole's.
class TWinConsole : public TCustomConsole {
    Q_OBJECT
public:
    using TCustomConsole::TCustomConsole;
};
