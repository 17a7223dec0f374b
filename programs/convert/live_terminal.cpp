// The live terminal, reached through the terminal home's DAC link: the
// colours go through the modelled VGA's DAC services (INT 10h AX=1010h
// and 1015h) as the program's own do.
#include "live_terminal.h"

#include "machine.h"
#include "palette_codes.h"
#include "terminal_palette.h"
#include "tty.h"

static bool OpenTerminal() {
  return TtyIsOpen() || TtyOpen();
}

// The named colours of xterm's dynamic colours, in DynamicColorOsc's
// order. No terminal takes a cursor text or a bold colour from a program.
static const NamedColor DynamicNamed[DynamicColors] = {
    ForegroundColor, BackgroundColor, CursorColor, SelectionBackgroundColor,
    SelectionForegroundColor};

// The DAC keeps 6 bits of each level; where the terminal's answer is the
// colour the DAC took, its own 8 bits are kept, so that a theme captured
// into a format of 8-bit colours loses nothing. (Konsole's answers are a
// table of its own, not its scheme's colours, which the DAC took.)
static Color Finer(const Color &dac, bool answered, const uint8_t rgb[3]) {
  Color told = {rgb[0], rgb[1], rgb[2]};
  return answered && DacLevelOf(told.red) == DacLevelOf(dac.red) &&
                 DacLevelOf(told.green) == DacLevelOf(dac.green) &&
                 DacLevelOf(told.blue) == DacLevelOf(dac.blue)
             ? told
             : dac;
}

// The named colours the terminal reported; in Konsole, whose answers are
// its own table, the background and foreground of the scheme it shows.
static void TakeNamed(const PaletteLink &link, const QueryAnswers &answers,
                      Palette *p) {
  for (int k = 0; k < DynamicColors; k++)
    if (answers.answeredDynamic[k])
      p->Give(DynamicNamed[k], {answers.dynamic[k][0], answers.dynamic[k][1],
                                answers.dynamic[k][2]});
  if (link.dialect == PaletteLink::Konsole && link.konsoleKnown) {
    const uint8_t *fg = link.konsole.foreground, *bg = link.konsole.background;
    p->Give(ForegroundColor, {fg[0], fg[1], fg[2]});
    p->Give(BackgroundColor, {bg[0], bg[1], bg[2]});
  }
}

// The sixteen and the named colours are asked in one wait.
bool CaptureTerminal(Palette *p, bool reported[PaletteColors],
                     std::string *silence) {
  if (!OpenTerminal())
    return false;
  Machine pc;
  PaletteLink link;
  LinkPalette(pc, link);
  QueryAnswers answers(false, true);
  answers.AskDynamicColors();
  if (CanAskColors(link)) {
    AskWhileRaw(answers);
    TakeTerminalColors(pc, link, answers);
  }
  for (int c = 0; c < PaletteColors; c++) {
    Regs r;
    r.ax = 0x1015;
    r.bx = pc.paletteRegister[c];
    Interrupt10(pc, r);
    uint8_t ansi = AnsiColorOf(uint8_t(c));
    Color dac = {TerminalLevelOf(r.dh()), TerminalLevelOf(r.ch()),
                 TerminalLevelOf(r.cl())};
    p->ansi[ansi] = Finer(dac, answers.answered[ansi], answers.rgb[ansi]);
    reported[c] = link.reported[c];
  }
  TakeNamed(link, answers, p);
  *silence = link.silence;
  return true;
}

static Color Shown(const Color &c) {
  return {TerminalLevelOf(DacLevelOf(c.red)),
          TerminalLevelOf(DacLevelOf(c.green)),
          TerminalLevelOf(DacLevelOf(c.blue))};
}

// The named colours at the 6-bit levels of the sixteen, so that a
// background that is colour 0 stays colour 0 on the screen; sent with
// them, as they are (the plain sequence for a tmux or screen's own pane,
// the wrapped one for the terminal outside).
static void SetNamedColors(const Palette &p, PaletteLink &link) {
  if (link.dialect == PaletteLink::Konsole) {
    for (NamedColor n : {ForegroundColor, BackgroundColor}) {
      if (!p.has[n])
        continue;
      Color c = Shown(p.named[n]);
      uint8_t *to = n == ForegroundColor ? link.konsole.foreground
                                         : link.konsole.background;
      to[0] = c.red, to[1] = c.green, to[2] = c.blue;
      link.konsoleChanged = true;
    }
    return;
  }
  if (link.dialect != PaletteLink::Osc4)
    return;
  for (int k = 0; k < DynamicColors; k++) {
    const Color &c = p.named[DynamicNamed[k]];
    if (!p.has[DynamicNamed[k]])
      continue;
    std::string set = OscSetDynamicColor(DynamicColorOsc[k], DacLevelOf(c.red),
                                         DacLevelOf(c.green),
                                         DacLevelOf(c.blue), link.oscEnd);
    link.toTerminal += set;
    if (link.inScreen)
      link.toOuter += ThroughScreen(set);
    else if (link.inTmux)
      link.toOuter += ThroughTmux(set);
  }
}

bool ApplyToTerminal(const Palette &p, std::string *why) {
  OpenTerminal();
  Machine pc;
  PaletteLink link;
  LinkPalette(pc, link);
  CheckSets(link);
  for (int c = 0; c < PaletteColors; c++) {
    const Color &v = p.ansi[AnsiColorOf(uint8_t(c))];
    Regs r;
    r.ax = 0x1010;
    r.bx = pc.paletteRegister[c];
    r.dx = uint16_t(DacLevelOf(v.red) << 8);
    r.cx = uint16_t(DacLevelOf(v.green) << 8 | DacLevelOf(v.blue));
    Interrupt10(pc, r);
  }
  SetNamedColors(p, link);
  SendColorsChecked(link); // the colours set, all at once, then asked back
  *why = link.lost;
  if (link.lost.empty() && link.verdict == PaletteLink::Ignores)
    *why = link.refused.empty() ? ColorsIgnored : link.refused;
  return why->empty();
}

bool ResetTerminal(std::string *why) {
  if (!OpenTerminal()) {
    *why = "there is no terminal to reset";
    return false;
  }
  Machine pc;
  PaletteLink link;
  LinkPalette(pc, link);
  if (link.dialect == PaletteLink::Dumb) {
    *why = "the terminal (TERM is dumb or not set) takes no colour sequences";
    return false;
  }
  if (link.console) {
    if (ConsoleColorsBack(link))
      return true;
    *why = link.lost;
    return false;
  }
  if (link.dialect == PaletteLink::LinuxConsole) {
    TtyWrite("\033]R");
    return true;
  }
  if (link.dialect == PaletteLink::Konsole) {
    if (KonsoleColorsBack(link))
      return true;
    *why = link.lost;
    return false;
  }
  if (link.oscEnd == OscBel && !link.inScreen && !link.inTmux) {
    *why = "rxvt-unicode has no sequence that gives its own colours back";
    return false;
  }
  // Under screen the plain sequence serves a tmux inside it, the wrapped
  // one the terminal outside, as for the colours themselves.
  std::string out;
  for (uint8_t ansi = 0; ansi < PaletteColors; ansi++) {
    std::string reset = OscResetColor(ansi, link.oscEnd);
    out += link.inScreen ? reset + ThroughScreen(reset) : reset;
  }
  for (uint8_t osc : DynamicColorOsc) {
    std::string reset = OscResetDynamicColor(osc, link.oscEnd);
    out += link.inScreen ? reset + ThroughScreen(reset) : reset;
  }
  TtyWrite(out);
  return true;
}
