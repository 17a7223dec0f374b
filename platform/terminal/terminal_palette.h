// The modelled DAC's sixteen text colours as the terminal's palette: every
// write of a text colour's register goes to the terminal with the next
// frame (or at the end of a command), and the
// first read of one fills the model from the terminal's answers. Registers
// that no text colour shows stay in the model.
#pragma once
#include "machine.h"
#include "terminal_queries.h"

#include <string>

struct PaletteLink {
  enum Dialect { Osc4, LinuxConsole, Dumb } dialect = Osc4;
  bool inScreen = false;  // GNU screen, which keeps OSC 4 to itself
  bool inTmux = false;    // tmux, which keeps it to the pane
  std::string toTerminal; // colours set, not sent yet
  std::string toOuter;    // the same, wrapped for the terminal outside
  bool asked = false;     // the terminal has been asked once
  bool written[16] = {};  // by PC colour: set by the program meanwhile
  bool reported[16] = {}; // by PC colour: the terminal answered
  std::string lost;       // why a colour set reached no terminal
  std::string silence;    // why some colours were not reported
};

// Hooks the DAC of pc to the controlling terminal, in the dialect that
// TERM names.
void LinkPalette(Machine &pc, PaletteLink &link);

// Sends the colours the program has set since the last call.
void SendColors(PaletteLink &link);

// Asks the terminal for its sixteen colours (once) and puts the answers
// into the DAC; unanswered colours keep their model values.
void AskTerminalColors(Machine &pc, PaletteLink &link);

// The two halves of that, for the desktop, which asks for the colours in
// its one start-up wait: whether the terminal can be asked (once; if not,
// link.silence says why), and the answers put into the DAC.
bool CanAskColors(PaletteLink &link);
void TakeTerminalColors(Machine &pc, PaletteLink &link,
                        const QueryAnswers &answers);

// "colours 8-15" for the PC colours that are false in the set.
std::string ColorRanges(const bool set[16]);
