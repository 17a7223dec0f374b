// klvt's questions to the terminal, and the one wait for their answers.
//
// Each query goes out followed by a DA1 request, which every terminal
// answers, and answers come in request order: the DA1 replies count the
// queries off. So a terminal that answers some queries and not others
// costs no waiting, and a colour reply without an index (tmux 3.3a)
// belongs to the query whose DA1 reply has not come yet. A terminal that
// answers nothing at all is given up on after ReplyTimeoutMs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "palette_codes.h"
#include "terminal_input.h"

// A terminal that answers does so within a few milliseconds.
enum { ReplyTimeoutMs = 400 };

class QueryAnswers {
public:
  // keyboard: the kitty keyboard-protocol query; colors: the sixteen OSC 4
  // queries, by ANSI number.
  QueryAnswers(bool keyboard, bool colors);
  // The OSC 4 queries of the ANSI colours that are true in colors only.
  explicit QueryAnswers(const bool colors[16]);
  // Adds, last, the queries of the default foreground and background
  // (OSC 10 and 11); AskDynamicColors those of all the dynamic colours.
  // Each has its DA1 request like the others, and a reply counts for the
  // query whose turn it is only, so that a late one from before is not
  // taken for it.
  void AskDefaults() { dynamic_ = 2; }
  void AskDynamicColors() { dynamic_ = DynamicColors; }
  // The cursor's colour (OSC 12) as well, and what comes before it.
  void AskCursor() { dynamic_ = dynamic_ > 3 ? dynamic_ : 3; }
  // The queries, each with its DA1 request; oscEnd ends the OSC queries.
  std::string Text(const char *oscEnd) const;
  // Takes a reply to the queries; false for anything else (a typed key).
  bool Take(const InputEvent &e);
  bool Done() const;

  bool kitty = false;      // the terminal speaks the kitty protocol
  bool answered[16] = {};  // by ANSI colour
  uint8_t rgb[16][3] = {}; // 8-bit red, green, blue by ANSI colour
  bool answeredDynamic[DynamicColors] = {}; // in DynamicColorOsc's order
  uint8_t dynamic[DynamicColors][3] = {};   // their 8-bit red, green, blue

private:
  bool keyboard_;           // the keyboard query goes first,
  int colors_ = 0;          // then this many colour queries
  uint8_t asked_[16] = {};  // of these ANSI colours, in order,
  int dynamic_ = 0;         // then the first this many dynamic colours
  int answeredQueries_ = 0; // DA1 replies so far
};

// Sends the queries, ended as TERM's terminal takes them, and reads the
// terminal's input until every query is answered or the time-out has
// passed. What is no answer (keys typed meanwhile) goes to *other, in
// order.
void AskTerminal(TerminalInput &input, QueryAnswers &answers,
                 std::vector<InputEvent> *other);
// The wait alone, for queries already sent.
void AwaitAnswers(TerminalInput &input, QueryAnswers &answers,
                  std::vector<InputEvent> *other);
