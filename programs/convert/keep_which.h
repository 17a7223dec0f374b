// Which terminal klvt-convert runs in, for --keep: from what terminals
// put in the environment, and else from the names of the processes above
// it. Inside tmux, the terminal of tmux's client; inside GNU screen, the
// processes above the screen client that started the session, where they
// can be found.
#pragma once
#include "keep_places.h"

#include <string>

// The terminal's place; nullptr with *why saying what was found.
const KeepPlace *TerminalInUse(std::string *why);
