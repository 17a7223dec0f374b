// The escape sequences that set and ask for a terminal's colours, in the
// colour numbers and levels of pc_colors.h.
#pragma once
#include "pc_colors.h"

#include <cstdint>
#include <string>

// What ends an OSC: ST, as the standard has it, or BEL, which every
// terminal that takes OSC takes too.
extern const char OscSt[], OscBel[];
// The end that TERM's terminal takes: BEL for rxvt-unicode, which ends an
// OSC at the ESC of ST and shows the backslash; ST elsewhere.
const char *OscEndFor(const char *term);

// OSC 4 set: ESC ] 4 ; n ; rgb:rr/gg/bb, then end, from 6-bit levels.
std::string OscSetColor(uint8_t ansi, uint8_t red, uint8_t green, uint8_t blue,
                        const char *end);
// OSC 104 of one colour: back to the terminal's own. One at a time, since
// st takes only the first number, and never bare: mlterm takes "104"
// without a number as the start of text that it then swallows.
std::string OscResetColor(uint8_t ansi, const char *end);
// The Linux console's own set: ESC ] P n rrggbb, no terminator.
std::string LinuxSetColor(uint8_t ansi, uint8_t red, uint8_t green,
                          uint8_t blue);
// A sequence wrapped for GNU screen to pass on to the terminal it runs in:
// ESC P <sequence> ESC \, the sequence ended by BEL, since its own ST would
// end the wrapper.
std::string ThroughScreen(const std::string &sequence);
// A sequence wrapped for tmux to pass on to the terminal it runs in, where
// the user allows it (allow-passthrough): ESC P tmux ; <sequence with every
// ESC doubled> ESC \, the sequence ended by BEL, which every terminal
// outside takes (rxvt-unicode's ST would show a backslash).
std::string ThroughTmux(const std::string &sequence);
// OSC 4 query of one colour: ESC ] 4 ; n ; ?, then end.
std::string OscQueryColor(uint8_t ansi, const char *end);
// Primary device attributes request, which every terminal answers.
extern const char DeviceAttributesRequest[];

// xterm's dynamic colours that a theme names, by their OSC numbers, in the
// order klvt-convert asks for them: the default foreground (10) and
// background (11), the text cursor (12), the selection's background (17)
// and its text (19).
enum { DynamicColors = 5 };
extern const uint8_t DynamicColorOsc[DynamicColors];
// Their set, ESC ] osc ; rgb:rr/gg/bb, then end, from 6-bit levels as the
// sixteen are set; their reset, ESC ] osc + 100 ; (the terminal's own
// again: never bare, which mlterm takes, as it takes a bare 104, for the
// start of text that it swallows); their query, ESC ] osc ; ?.
std::string OscSetDynamicColor(uint8_t osc, uint8_t red, uint8_t green,
                               uint8_t blue, const char *end);
std::string OscResetDynamicColor(uint8_t osc, const char *end);
std::string OscQueryDynamicColor(uint8_t osc, const char *end);
// OSC 12 and 112: the cursor's colour, which klvt gives the colour of the
// cell under it while it runs.
std::string OscSetCursorColor(uint8_t red, uint8_t green, uint8_t blue,
                              const char *end);
std::string OscResetCursorColor(const char *end);
