// The modelled DAC's sixteen text colours as the terminal's palette: every
// write of a text colour's register goes to the terminal with the next
// frame (or at the end of a command), and the
// first read of one fills the model from the terminal's answers. Registers
// that no text colour shows stay in the model.
#pragma once
#include "konsole_scheme.h"
#include "machine.h"
#include "palette_codes.h"
#include "terminal_queries.h"

#include <string>

struct PaletteLink {
  enum Dialect { Osc4, Konsole, LinuxConsole, Dumb } dialect = Osc4;
  const char *oscEnd = OscSt; // what ends an OSC for this terminal
  bool inScreen = false;      // GNU screen, which keeps OSC 4 to itself
  bool inTmux = false;        // tmux, which keeps it to the pane
  std::string toTerminal;     // colours set, not sent yet
  std::string toOuter;        // the same, wrapped for the terminal outside
  bool asked = false;         // the terminal has been asked once
  bool written[16] = {};      // by PC colour: set by the program meanwhile
  bool reported[16] = {};     // by PC colour: the terminal answered
  std::string lost;           // why a colour set reached no terminal
  std::string silence;        // why some colours were not reported
  // A Linux console whose VT ioctls answer: the colours are the palette
  // of every console (PIO_CMAP, read back with GIO_CMAP), as the DAC is
  // the PC's one; where it refuses them (refused says why, once), they go
  // to this console alone, with ESC ] P.
  bool console = false;
  std::string refused;
  bool repaint = false; // fbcon shows a palette set only once it redraws

  // Whether the terminal shows the colours it is sent, learnt by asking
  // for them back where it answers (Konsole sent OSC 4 answers, and
  // ignores the sets).
  enum Verdict { Unknown, Shows, Ignores } verdict = Unknown;
  bool checkSets = false; // ask back after a set, until there is a verdict
  bool checking = false;  // check's queries are out
  QueryAnswers check{false, false};
  bool unsent[16] = {};         // by ANSI colour: set since the last send
  uint8_t level[16][3] = {};    // by ANSI colour: the 6-bit levels last set
  uint8_t expected[16][3] = {}; // by ANSI colour: what check should see
  bool known[16] = {};          // by ANSI colour: the terminal told
  uint8_t shown[16][3] = {};    // what it told, as 6-bit levels

  // Konsole, which takes colours as a whole scheme: the window's colours
  // as klvt knows them, whether they are the window's (else they are
  // asked for at the first send), which the program set, and whether
  // there is something to send.
  KonsoleScheme konsole;
  bool konsoleKnown = false;
  bool konsoleSet[16] = {}; // by ANSI colour
  bool konsoleChanged = false;
};

// What klvt says where the terminal ignores the colours it is sent.
extern const char ColorsIgnored[];

// Hooks the DAC of pc to the controlling terminal, in the dialect that
// TERM names, or Konsole's own where its variables say Konsole.
void LinkPalette(Machine &pc, PaletteLink &link);

// Sends the colours the program has set since the last call; with
// checkSets, and where one of them differs from what the terminal last
// told, the queries that ask them back follow.
void SendColors(PaletteLink &link);
// Those queries, for the colours set since the last send.
std::string CheckQueries(PaletteLink &link);
// Takes a reply to those queries (false for anything else) and, once all
// are answered, gives the verdict: a colour reported as other than it was
// set is ignored; reported as set, and changed, it shows. Where nothing
// could be told (no colour answered, or none changed) the next send asks
// again.
bool CheckReply(PaletteLink &link, const InputEvent &e);
// Gives Konsole its profile's colours again, as a scheme: false, with
// link.lost set, where it could not be written.
bool KonsoleColorsBack(PaletteLink &link);
// Gives every Linux console the palette the kernel starts with, the VGA's
// text colours: false, with link.lost or link.refused, where it could not.
bool ConsoleColorsBack(PaletteLink &link);

// The command line's check: turned on where the terminal can answer, and
// SendColors with the wait for the replies to what it asked, as long as a
// query may take.
void CheckSets(PaletteLink &link);
void SendColorsChecked(PaletteLink &link);

// Asks the terminal for its sixteen colours (once) and puts the answers
// into the DAC; unanswered colours keep their model values.
void AskTerminalColors(Machine &pc, PaletteLink &link);

// The two halves of that, for the desktop, which asks for the colours in
// its one start-up wait: whether the terminal can be asked (once; if not,
// link.silence says why), and the answers put into the DAC.
bool CanAskColors(PaletteLink &link);
void TakeTerminalColors(Machine &pc, PaletteLink &link,
                        const QueryAnswers &answers);

// Sends the queries and waits for their answers with the terminal raw
// for the wait only, so that it echoes none of them; half an answer left
// behind, which would reach the shell as text, is dropped.
void AskWhileRaw(QueryAnswers &answers);

// "colours 8-15" for the PC colours that are false in the set.
std::string ColorRanges(const bool set[16]);
