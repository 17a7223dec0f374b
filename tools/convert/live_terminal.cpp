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

bool CaptureTerminal(Palette *p, bool reported[PaletteColors],
                     std::string *silence) {
  if (!OpenTerminal())
    return false;
  Machine pc;
  PaletteLink link;
  LinkPalette(pc, link);
  for (int c = 0; c < PaletteColors; c++) {
    Regs r;
    r.ax = 0x1015;
    r.bx = pc.paletteRegister[c];
    Interrupt10(pc, r);
    uint8_t ansi = AnsiColorOf(uint8_t(c));
    p->ansi[ansi] = {TerminalLevelOf(r.dh()), TerminalLevelOf(r.ch()),
                     TerminalLevelOf(r.cl())};
    reported[c] = link.reported[c];
  }
  *silence = link.silence;
  return true;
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
  TtyWrite(out);
  return true;
}
