// The palette formats klvt-convert reads and writes. Each format is one
// file under formats/ that defines one Format; format_table.cpp lists them,
// finds the format of a file from its structure and fills the colours a
// theme leaves out.
#pragma once
#include "palette.h"

#include <string>
#include <vector>

// A file in a format's structure whose colour, or a key that holds one,
// is wrong (or, a settings file, that does not say which of its schemes
// it means): finding the format takes the file for that format's, so
// that the user hears what is wrong and where.
struct BadValue : BadInput {
  using BadInput::BadInput;
};

struct ReadOptions {
  bool strict = false; // a theme missing colours is refused, not filled
  bool light = false;  // foot: the light colours rather than the dark ones
  // Set while the format is being found: a reader refuses what it would
  // only put up with in a file named as its format (bytes after a .pl).
  bool detecting = false;
};

// A terminal's own colours, for those a theme of its format leaves out.
struct Defaults {
  const char *whose;                 // "kitty's", for the note
  const char *colors[PaletteColors]; // "rrggbb", ANSI order
};

struct Format {
  const char *name;  // as --from and --to take it
  const char *about; // one line for --help
  // Reads a whole file, setting set[c] for each colour it gives; throws
  // BadInput. Notes collect what the reader had to change on the way (a
  // level the DAC cuts, a name cut short).
  Palette (*read)(const std::string &text, const ReadOptions &options,
                  bool set[PaletteColors], std::vector<std::string> *notes);
  // The file for a palette; nullptr where the format is only read.
  std::string (*write)(const Palette &palette);
  bool text; // a text format: its bytes must be UTF-8
  // A colour as the file names it, for messages.
  std::string (*colorName)(int ansi);
  const Defaults *defaults; // nullptr: a theme must give all sixteen
};

// Every format, from the most particular structure to the least.
extern const Format *const Formats[];
extern const int FormatCount;

const Format *FormatNamed(const std::string &name);

// What the contents are: the first format, in the table's order, that
// reads the whole of them, and the later ones that read them too. When
// none does, the first whose structure they have but with a colour that
// is wrong (its reader then tells what), else none, and what each format
// expected (one line).
struct Detection {
  const Format *format = nullptr;
  std::vector<const Format *> also;
  std::string refusals;
};
Detection DetectFormat(const std::string &contents, const ReadOptions &options);
// The format the contents are in; nullptr when none reads them.
const Format *FormatOf(const std::string &contents);

// Reads contents in a format: the text of text formats (see TextOf) checked
// as UTF-8 first,
// the colours the file leaves out filled from the terminal's defaults
// (and named in a note) or, with options.strict or no defaults, refused.
Palette ReadPalette(const Format &format, const std::string &contents,
                    const ReadOptions &options,
                    std::vector<std::string> *notes);
