// The palette sequences shared by the command line and the desktop.
#include "palette_codes.h"

#include <cstdio>
#include <cstring>

const char DeviceAttributesRequest[] = "\033[c";
const char OscSt[] = "\033\\";
const char OscBel[] = "\a";

const char *OscEndFor(const char *term) {
  // Only the first four characters are compared, so "rxvt-unicode-256color" matches too; a null
  // TERM gets ST.
  return term && strncmp(term, "rxvt", 4) == 0 ? OscBel : OscSt;
}

std::string OscSetColor(uint8_t ansi, uint8_t red, uint8_t green, uint8_t blue,
                        const char *end) {
  char s[40];
  // The mask keeps the number within the sixteen colours: 17 would set colour 1. The longest
  // result, with a two-digit number and ST, is 21 characters.
  snprintf(s, sizeof s, "\033]4;%u;rgb:%02x/%02x/%02x%s", ansi & 15u,
           TerminalLevelOf(red), TerminalLevelOf(green), TerminalLevelOf(blue),
           end);
  return s;
}

std::string OscResetColor(uint8_t ansi, const char *end) {
  return "\033]104;" + std::to_string(ansi & 15u) + end;
}

std::string LinuxSetColor(uint8_t ansi, uint8_t red, uint8_t green,
                          uint8_t blue) {
  char s[16];
  // With no terminator the length must be exact: the number is one hex digit (12 is c) and each
  // level is padded to two (5 is 05).
  snprintf(s, sizeof s, "\033]P%x%02x%02x%02x", ansi & 15u,
           TerminalLevelOf(red), TerminalLevelOf(green), TerminalLevelOf(blue));
  return s;
}

// Inside a wrapper an ST would end the wrapper instead.
static std::string EndedByBel(const std::string &sequence) {
  std::string inner = sequence;
  // Only an ST at the very end is replaced; a sequence that ends in BEL, or has no end of its own,
  // passes unchanged.
  if (inner.size() >= 2 && inner.compare(inner.size() - 2, 2, OscSt) == 0)
    inner.replace(inner.size() - 2, 2, OscBel);
  return inner;
}

std::string ThroughScreen(const std::string &sequence) {
  return "\033P" + EndedByBel(sequence) + "\033\\";
}

std::string ThroughTmux(const std::string &sequence) {
  std::string out = "\033Ptmux;";
  // The ST becomes BEL before the doubling, so only the sequence's own ESCs are doubled: the query
  // of colour 1 goes out as ESC P tmux; ESC ESC ]4;1;? BEL ESC \.
  for (char c : EndedByBel(sequence)) {
    out += c;
    if (c == '\033')
      out += c;
  }
  return out + "\033\\";
}

std::string OscQueryColor(uint8_t ansi, const char *end) {
  // TerminalInput::Osc reads the answer and gives it as a ColorReply event.
  return "\033]4;" + std::to_string(ansi & 15u) + ";?" + end;
}

const uint8_t DynamicColorOsc[DynamicColors] = {10, 11, 12, 17, 19};

std::string OscSetDynamicColor(uint8_t osc, uint8_t red, uint8_t green,
                               uint8_t blue, const char *end) {
  char s[40];
  snprintf(s, sizeof s, "\033]%u;rgb:%02x/%02x/%02x%s", osc,
           TerminalLevelOf(red), TerminalLevelOf(green), TerminalLevelOf(blue),
           end);
  return s;
}

std::string OscResetDynamicColor(uint8_t osc, const char *end) {
  // The sum is an int, so it does not wrap at 8 bits; 12 gives 112.
  return "\033]" + std::to_string(osc + 100) + ";" + end;
}

std::string OscQueryDynamicColor(uint8_t osc, const char *end) {
  return "\033]" + std::to_string(osc) + ";?" + end;
}

std::string OscSetCursorColor(uint8_t red, uint8_t green, uint8_t blue,
                              const char *end) {
  return OscSetDynamicColor(12, red, green, blue, end);
}

std::string OscResetCursorColor(const char *end) {
  return OscResetDynamicColor(12, end);
}
