// The palette formats klvt-convert reads and writes. Each format is one
// file under formats/ that defines one Format; format_table.cpp lists them.
#pragma once
#include "palette.h"

#include <string>
#include <vector>

struct Format {
  const char *name;  // as --from and --to take it
  const char *about; // one line for --help
  // Whether the text looks like this format, cheaply and without errors:
  // how a file is recognised when --from does not name its format.
  bool (*looks)(const std::string &text);
  // Reads a whole file; throws BadInput. Notes collect what the reader
  // had to change on the way (a level the DAC cuts, a name cut short).
  Palette (*read)(const std::string &text, std::vector<std::string> *notes);
  // The file for a palette; nullptr where the format is only read.
  std::string (*write)(const Palette &palette);
  bool text; // a text format: its bytes must be UTF-8
};

// Every format, in the order in which contents are recognised.
extern const Format *const Formats[];
extern const int FormatCount;

const Format *FormatNamed(const std::string &name);
// The format the contents look like; nullptr when none matches.
const Format *FormatOf(const std::string &contents);
// Reads contents in a format, checking the UTF-8 of text formats first.
Palette ReadPalette(const Format &format, const std::string &contents,
                    std::vector<std::string> *notes);
