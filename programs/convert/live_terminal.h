// The terminal klvt-convert runs in: its sixteen colours read and set
// exactly as klvt reads and sets them (the modelled PC's DAC linked to the
// terminal, OSC 4 queries with the bounded wait, OSC 4 or the Linux
// console's own sets, Konsole's colour schemes), the named colours that
// xterm's dynamic colours carry beside them (OSC 10, 11, 12, 17 and 19;
// Konsole's scheme has the background and foreground), and its own
// colours given back.
#pragma once
#include "palette.h"

#include <string>

// Reads the terminal's colours, and the named colours it reports in the
// same wait. Colours it did not report keep the VGA's values and are
// false in reported (by PC colour number, as klvt names them); silence
// says why. False when there is no terminal to ask.
bool CaptureTerminal(Palette *p, bool reported[PaletteColors],
                     std::string *silence);
// Sets the terminal's colours, as 6-bit DAC levels like klvt's, and the
// named colours of p that it takes at the same levels. False with *why
// set when they reached no terminal.
bool ApplyToTerminal(const Palette &p, std::string *why);
// Asks the terminal to go back to its configured colours: OSC 104 and
// OSC 110, 111, 112, 117 and 119, ESC ] R on the Linux console, in Konsole
// a scheme of its profile's colours. False with *why set when there is no
// terminal that takes them.
bool ResetTerminal(std::string *why);
