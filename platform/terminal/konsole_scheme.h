// Konsole's own way to take colours. Konsole answers OSC 4 queries with
// its profile's colours but ignores OSC 4 sets; what it does take is a
// colour scheme file in its data folder and the profile escape
// ESC ] 50 ; ColorScheme=NAME BEL, which recolours the whole window at
// once, cells already drawn included. It does not read the file again for
// the name it already shows, so klvt writes two names in turn, and a
// scheme keeps the session it was made for, so that the next klvt in the
// same window knows the colours the window shows.
//
// The scheme file's sections and entries are konsole_colors.h's, which
// klvt-convert's konsole format reads and writes by too.
#pragma once
#include <cstdint>
#include <string>

struct KonsoleScheme {
  uint8_t rgb[16][3] = {}; // by ANSI colour, 8 bits
  uint8_t foreground[3] = {}, background[3] = {};
  std::string session; // the Konsole session it was made for
};

// klvt runs straight in Konsole (not in tmux or GNU screen inside it, nor
// in another terminal started from it).
bool InKonsole();
// This Konsole session, as its environment names it.
std::string KonsoleSession();

std::string KonsoleSchemeText(const KonsoleScheme &scheme);
// Reads a scheme, klvt's or Konsole's own; false for text that lacks one
// of the sixteen colours or the default two.
bool ParseKonsoleScheme(const std::string &text, KonsoleScheme *scheme);

// The colours of the profile that Konsole opens with (konsolerc's
// DefaultProfile, else Konsole's own, which shows Breeze), read from its
// scheme file: what the window shows until klvt gives it a scheme. Its
// answers to OSC 4 queries are not these but a table of its own.
bool ProfileKonsoleScheme(KonsoleScheme *scheme);

// The scheme klvt last gave this session; false when there is none (the
// window shows its profile's colours).
bool CurrentKonsoleScheme(KonsoleScheme *scheme);
// Writes the scheme under the name this session does not show and gives
// the escape that shows it; empty, with *why set, when it cannot be
// written.
std::string ShowKonsoleScheme(const KonsoleScheme &scheme, std::string *why);
