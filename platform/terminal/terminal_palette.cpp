// The DAC hooks that carry the text colours to and from the terminal.
#include "terminal_palette.h"

#include <cstdlib>
#include <cstring>

#include "linux_console.h"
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
  if (!TtyIsOpen() && !link.console) {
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
  if (link.dialect == PaletteLink::Konsole) {
    for (int k = 0; k < 3; k++)
      link.konsole.rgb[ansi][k] = TerminalLevelOf(v[k]);
    link.konsoleSet[ansi] = link.konsoleChanged = true;
    return;
  }
  link.unsent[ansi] = true;
  for (int k = 0; k < 3; k++)
    link.level[ansi][k] = v[k] & 0x3F;
  if (link.dialect == PaletteLink::LinuxConsole) {
    if (!link.console)
      link.toTerminal += LinuxSetColor(ansi, v[0], v[1], v[2]);
    return;
  }
  // Under screen the plain sequence serves a tmux inside it, the wrapped
  // one the terminal outside. Under tmux the plain one sets the pane's
  // colour, the wrapped one the outer terminal's, where tmux lets it pass.
  std::string set = OscSetColor(ansi, v[0], v[1], v[2], link.oscEnd);
  link.toTerminal += set;
  if (link.inScreen)
    link.toOuter += ThroughScreen(set);
  else if (link.inTmux)
    link.toOuter += ThroughTmux(set);
}

const char ColorsIgnored[] =
    "this terminal does not let programs change its colours";

// Only a colour that changes tells anything: a terminal that ignores sets
// reports the colour it has, which a set of that same colour would seem
// to confirm.
std::string CheckQueries(PaletteLink &link) {
  if (!link.checkSets || link.verdict != PaletteLink::Unknown || link.checking)
    return "";
  bool ask[16] = {}, any = false;
  for (int ansi = 0; ansi < TextColors; ansi++) {
    if (!link.unsent[ansi] ||
        (link.known[ansi] &&
         memcmp(link.shown[ansi], link.level[ansi], 3) == 0))
      continue;
    ask[ansi] = any = true;
    memcpy(link.expected[ansi], link.level[ansi], 3);
  }
  if (!any)
    return "";
  link.check = QueryAnswers(ask);
  link.checking = true;
  return link.check.Text(link.oscEnd);
}

// Konsole's colours, asked for where neither klvt's scheme nor the
// profile's could be read: the answers are at least Konsole's own table,
// and its default foreground and background.
static void AskKonsole(PaletteLink &link) {
  QueryAnswers answers(false, true);
  answers.AskDefaults();
  AskWhileRaw(answers);
  for (int ansi = 0; ansi < TextColors; ansi++)
    if (answers.answered[ansi] && !link.konsoleSet[ansi])
      memcpy(link.konsole.rgb[ansi], answers.rgb[ansi], 3);
  if (answers.answeredDynamic[0])
    memcpy(link.konsole.foreground, answers.dynamic[0], 3);
  if (answers.answeredDynamic[1])
    memcpy(link.konsole.background, answers.dynamic[1], 3);
  link.konsoleKnown = true;
}

static std::string KonsoleColors(PaletteLink &link) {
  if (link.dialect != PaletteLink::Konsole || !link.konsoleChanged)
    return "";
  link.konsoleChanged = false;
  if (!link.konsoleKnown)
    AskKonsole(link);
  std::string why, show = ShowKonsoleScheme(link.konsole, &why);
  if (show.empty())
    link.lost = why;
  return show;
}

bool KonsoleColorsBack(PaletteLink &link) {
  link.konsoleKnown = ProfileKonsoleScheme(&link.konsole);
  memset(link.konsoleSet, 0, sizeof link.konsoleSet);
  link.konsoleChanged = true;
  SendColors(link);
  return link.lost.empty();
}

// The colours set since the last send, into the palette of every console
// as it is now. Refused, they go to this console alone from then on.
static std::string ConsoleColors(PaletteLink &link) {
  bool any = false;
  for (int ansi = 0; ansi < TextColors; ansi++)
    any |= link.unsent[ansi];
  if (!link.console || !any)
    return "";
  uint8_t rgb[16][3];
  std::string why;
  if (ConsoleGetPalette(rgb, &why)) {
    for (int ansi = 0; ansi < TextColors; ansi++)
      for (int k = 0; k < 3 && link.unsent[ansi]; k++)
        rgb[ansi][k] = TerminalLevelOf(link.level[ansi][k]);
    if (ConsoleSetPalette(rgb, &why)) {
      link.repaint = link.repaint || ConsoleIsFramebuffer();
      return "";
    }
  }
  link.console = false;
  link.refused = "the Linux console refuses to change the palette of its "
                 "consoles (" +
                 why + "); colours go to this console alone";
  link.verdict = PaletteLink::Ignores;
  std::string out;
  for (int ansi = 0; ansi < TextColors; ansi++)
    if (link.unsent[ansi])
      out += LinuxSetColor(uint8_t(ansi), link.level[ansi][0],
                           link.level[ansi][1], link.level[ansi][2]);
  return out;
}

bool ConsoleColorsBack(PaletteLink &link) {
  Machine vga; // as the BIOS leaves the DAC
  for (int c = 0; c < TextColors; c++)
    SendColor(vga, link, c);
  SendColorsChecked(link);
  if (!link.refused.empty())
    link.lost = link.refused;
  return link.lost.empty();
}

// tmux 3.3a drops what it should pass through while the pane waits to be
// redrawn, as it does after a change of the pane's colours: what goes
// outside goes first.
void SendColors(PaletteLink &link) {
  std::string out = link.toOuter + link.toTerminal + ConsoleColors(link) +
                    KonsoleColors(link);
  if (!out.empty())
    out += CheckQueries(link);
  TtyWrite(out);
  link.toOuter.clear();
  link.toTerminal.clear();
  memset(link.unsent, 0, sizeof link.unsent);
}

static void Remember(PaletteLink &link, int ansi, const uint8_t rgb[3]) {
  link.known[ansi] = true;
  for (int k = 0; k < 3; k++)
    link.shown[ansi][k] = DacLevelOf(rgb[k]);
}

// Where the terminal answers none of the colours asked back (tmux 3.3a
// for colours 8 to 15), asking again would only cost bytes at every key.
static void Judge(PaletteLink &link) {
  link.checking = false;
  link.checkSets = false;
  for (int ansi = 0; ansi < TextColors; ansi++) {
    if (!link.check.answered[ansi])
      continue;
    link.checkSets = true;
    Remember(link, ansi, link.check.rgb[ansi]);
    if (memcmp(link.shown[ansi], link.expected[ansi], 3) != 0)
      link.verdict = PaletteLink::Ignores;
    else if (link.verdict == PaletteLink::Unknown)
      link.verdict = PaletteLink::Shows;
  }
}

bool CheckReply(PaletteLink &link, const InputEvent &e) {
  if (!link.checking || !link.check.Take(e))
    return false;
  if (link.check.Done())
    Judge(link);
  return true;
}

// Where the terminal cannot answer (the Linux console, a background job)
// nothing is asked.
void CheckSets(PaletteLink &link) {
  link.checkSets =
      link.dialect == PaletteLink::Osc4 && TtyIsOpen() && TtyInForeground();
}

// The terminal is raw before the queries go out, or it would echo the
// answers. A terminal that does not answer in time is not judged.
void SendColorsChecked(PaletteLink &link) {
  bool ownRaw = link.checkSets && !TtyIsRaw();
  if (ownRaw)
    TtyRaw(true);
  SendColors(link);
  // The command line redraws nothing of its own on fbcon: the console
  // draws its cells again.
  if (link.repaint)
    TtyWrite(ConsoleRepaint);
  link.repaint = false;
  if (link.checking) {
    TerminalInput input;
    std::vector<InputEvent> typed; // nobody reads keys here
    AwaitAnswers(input, link.check, &typed);
    if (link.check.Done()) {
      Judge(link);
    } else {
      link.checking = false;
      TtyDiscardInput();
    }
  }
  if (ownRaw)
    TtyRestore();
}

void LinkPalette(Machine &pc, PaletteLink &link) {
  const char *term = getenv("TERM");
  if (term && strcmp(term, "linux") == 0)
    link.dialect = PaletteLink::LinuxConsole;
  if (TermIsDumb(term))
    link.dialect = PaletteLink::Dumb;
  // The console's ioctls do not depend on what TERM says.
  if (ConsoleAnswers()) {
    link.dialect = PaletteLink::LinuxConsole;
    link.console = true;
  }
  link.oscEnd = OscEndFor(term);
  if (link.dialect == PaletteLink::Osc4 && InKonsole()) {
    link.dialect = PaletteLink::Konsole;
    // Until Konsole is asked, the colours it will not be asked for are the
    // VGA's, grey on black.
    for (int c = 0; c < TextColors; c++)
      for (int k = 0; k < 3; k++)
        link.konsole.rgb[AnsiColorOf(uint8_t(c))][k] =
            TerminalLevelOf(pc.dac[pc.paletteRegister[c]][k]);
    memcpy(link.konsole.foreground, link.konsole.rgb[7], 3);
    link.konsoleKnown = CurrentKonsoleScheme(&link.konsole) ||
                        ProfileKonsoleScheme(&link.konsole);
  }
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

// The first read of the DAC reads the console's palette instead.
bool CanAskColors(PaletteLink &link) {
  if (link.console)
    return false;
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
  // A terminal that told its colours can be asked whether it shows the
  // ones it is sent.
  for (int c = 0; c < TextColors; c++) {
    uint8_t ansi = AnsiColorOf(uint8_t(c));
    // Konsole answers from a table of its own, whatever its window shows.
    if (link.konsoleKnown && !link.written[c]) {
      for (int k = 0; k < 3; k++)
        pc.dac[pc.paletteRegister[c]][k] =
            DacLevelOf(link.konsole.rgb[ansi][k]);
      link.reported[c] = true;
      continue;
    }
    link.reported[c] = answers.answered[ansi];
    if (!answers.answered[ansi])
      continue;
    link.checkSets |= answers.Done() && link.dialect == PaletteLink::Osc4;
    Remember(link, ansi, answers.rgb[ansi]);
    if (!link.written[c])
      for (int k = 0; k < 3; k++)
        pc.dac[pc.paletteRegister[c]][k] = DacLevelOf(answers.rgb[ansi][k]);
  }
  bool known[16];
  for (int c = 0; c < TextColors; c++)
    known[c] = link.reported[c] || link.written[c];
  std::string missing = ColorRanges(known);
  if (!missing.empty())
    link.silence =
        "the terminal did not report " + missing + "; showing the VGA defaults";
}

// The palette of every console, which the colours set go into; what
// this console alone was given with ESC ] P does not show there.
static void TakeConsoleColors(Machine &pc, PaletteLink &link) {
  link.asked = true;
  SendColors(link);
  uint8_t rgb[16][3];
  std::string why;
  if (!ConsoleGetPalette(rgb, &why)) {
    link.silence = "the Linux console did not tell its palette (" + why +
                   "); showing the VGA defaults";
    return;
  }
  for (int c = 0; c < TextColors; c++) {
    link.reported[c] = true;
    if (!link.written[c])
      for (int k = 0; k < 3; k++)
        pc.dac[pc.paletteRegister[c]][k] =
            DacLevelOf(rgb[AnsiColorOf(uint8_t(c))][k]);
  }
}

// The command line asks with the terminal in raw mode for the read only.
void AskTerminalColors(Machine &pc, PaletteLink &link) {
  if (link.console)
    return TakeConsoleColors(pc, link);
  if (!CanAskColors(link))
    return;
  QueryAnswers answers(false, true);
  AskWhileRaw(answers);
  TakeTerminalColors(pc, link, answers);
}

// Keys typed in these few milliseconds are lost: nobody reads them here.
void AskWhileRaw(QueryAnswers &answers) {
  bool ownRaw = !TtyIsRaw();
  if (ownRaw)
    TtyRaw(true);
  TerminalInput input;
  std::vector<InputEvent> typed;
  AskTerminal(input, answers, &typed);
  if (!answers.Done())
    TtyDiscardInput();
  if (ownRaw)
    TtyRestore();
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
