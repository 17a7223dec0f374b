// The DAC hooks that carry the text colours to and from the terminal.
#include "terminal_palette.h"

#include <cstdlib>
#include <cstring>

#include "palette_codes.h"
#include "terminal_abilities.h"
#include "terminal_queries.h"
#include "tty.h"

static int TextColorOfRegister(const Machine &pc, uint8_t reg, int from) {
  for (int c = from; c < TextColors; c++)
    if (pc.paletteRegister[c] == reg)
      return c;
  return -1;
}

static std::string TermName() {
  const char *term = getenv("TERM");
  return term && *term ? std::string("is ") + term : "not set";
}

static void SendColor(const Machine &pc, PaletteLink &link, int c) {
  if (!TtyIsOpen()) {
    link.lost = "there is no terminal to set colours in";
    return;
  }
  if (link.dialect == PaletteLink::Dumb) {
    link.lost = "the terminal (TERM " + TermName() +
                ") takes no colour "
                "sequences";
    return;
  }
  const uint8_t *v = pc.dac[pc.paletteRegister[c]];
  uint8_t ansi = AnsiColorOf(uint8_t(c));
  if (link.dialect == PaletteLink::LinuxConsole) {
    link.toTerminal += LinuxSetColor(ansi, v[0], v[1], v[2]);
    return;
  }
  // Under screen the plain sequence serves a tmux inside it, the wrapped
  // one the terminal outside. Under tmux the plain one sets the pane's
  // colour, the wrapped one the outer terminal's, where tmux lets it pass.
  std::string set = OscSetColor(ansi, v[0], v[1], v[2]);
  link.toTerminal += set;
  if (link.inScreen)
    link.toOuter += ThroughScreen(set);
  else if (link.inTmux)
    link.toOuter += ThroughTmux(set);
}

// tmux 3.3a drops what it should pass through while the pane waits to be
// redrawn, as it does after a change of the pane's colours: what goes
// outside goes first.
void SendColors(PaletteLink &link) {
  TtyWrite(link.toOuter + link.toTerminal);
  link.toOuter.clear();
  link.toTerminal.clear();
}

void LinkPalette(Machine &pc, PaletteLink &link) {
  const char *term = getenv("TERM");
  if (term && strcmp(term, "linux") == 0)
    link.dialect = PaletteLink::LinuxConsole;
  if (TermIsDumb(term))
    link.dialect = PaletteLink::Dumb;
  link.inScreen = getenv("STY") != nullptr;
  link.inTmux = getenv("TMUX") != nullptr;
  pc.onDacWrite = [&pc, &link](uint8_t reg) {
    for (int c = TextColorOfRegister(pc, reg, 0); c >= 0;
         c = TextColorOfRegister(pc, reg, c + 1)) {
      link.written[c] = true;
      SendColor(pc, link, c);
    }
  };
  pc.beforeDacRead = [&pc, &link](uint8_t reg) {
    if (!link.asked && TextColorOfRegister(pc, reg, 0) >= 0)
      AskTerminalColors(pc, link);
  };
}

bool CanAskColors(PaletteLink &link) {
  link.asked = true;
  SendColors(link);
  if (!TtyIsOpen()) {
    link.silence = "there is no terminal to ask for its colours; showing the "
                   "VGA defaults";
    return false;
  }
  if (!TtyInForeground()) {
    link.silence = "a background job cannot ask the terminal for its "
                   "colours; showing the VGA defaults";
    return false;
  }
  if (link.dialect == PaletteLink::LinuxConsole) {
    link.silence = "the Linux console cannot report its colours; showing the "
                   "VGA defaults";
    return false;
  }
  if (link.dialect == PaletteLink::Dumb) {
    link.silence = "the terminal (TERM " + TermName() +
                   ") cannot report its colours; showing the VGA defaults";
    return false;
  }
  return true;
}

void TakeTerminalColors(Machine &pc, PaletteLink &link,
                        const QueryAnswers &answers) {
  for (int c = 0; c < TextColors; c++) {
    uint8_t ansi = AnsiColorOf(uint8_t(c));
    link.reported[c] = answers.answered[ansi];
    if (answers.answered[ansi] && !link.written[c])
      for (int k = 0; k < 3; k++)
        pc.dac[pc.paletteRegister[c]][k] = DacLevelOf(answers.rgb[ansi][k]);
  }
  bool known[16];
  for (int c = 0; c < TextColors; c++)
    known[c] = link.reported[c] || link.written[c];
  std::string missing = ColorRanges(known);
  if (!missing.empty())
    link.silence = "the terminal did not report " + missing +
                   "; showing the VGA defaults for them";
}

// The command line asks with the terminal in raw mode for the read only.
void AskTerminalColors(Machine &pc, PaletteLink &link) {
  if (!CanAskColors(link))
    return;
  QueryAnswers answers(false, true);
  bool ownRaw = !TtyIsRaw();
  if (ownRaw)
    TtyRaw(true);
  TerminalInput input;
  std::vector<InputEvent> typed; // nobody reads keys here
  AskTerminal(input, answers, &typed);
  // Half an answer left behind would reach the shell as text.
  if (!answers.Done())
    TtyDiscardInput();
  if (ownRaw)
    TtyRestore();
  TakeTerminalColors(pc, link, answers);
}

std::string ColorRanges(const bool set[16]) {
  std::string out;
  int count = 0;
  for (int c = 0; c < TextColors;) {
    if (set[c]) {
      c++;
      continue;
    }
    int end = c;
    while (end + 1 < TextColors && !set[end + 1])
      end++;
    out += out.empty() ? "" : ", ";
    out += std::to_string(c);
    if (end > c)
      out += "-" + std::to_string(end);
    count += end - c + 1;
    c = end + 1;
  }
  if (out.empty())
    return out;
  return (count == 1 ? "colour " : "colours ") + out;
}
