// The whole modelled PC after a run, compared between two runs: what a
// person or the next program could see or meet. Used to hold KLVT.COM to
// the host build after every scenario.
#pragma once
#include "machine.h"

#include <string>
#include <vector>

// One line per difference, empty when the machines are alike: the screen
// and its attributes, the DAC and the attribute controller's registers,
// the character generator, the cursor (position, shape, emulation), the
// bell, the interrupt vectors, the BIOS data, the program segment prefix,
// all memory above the program's block, the DOS arena and strategy, open
// files, the keyboard, the clock and how the run ended. `what` names the
// second machine in the lines. Files are compared by filesDifferences.
std::vector<std::string> MachineDifferences(const Machine &a, const Machine &b,
                                            const std::string &what);

// The files below two directories, by name and content.
std::vector<std::string> FilesDifferences(const std::string &a,
                                          const std::string &b,
                                          const std::string &what);
