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

// A named colour and the key a format's files keep it under.
struct ColorKey {
  const char *key;
  NamedColor named;
};

struct ReadOptions {
  bool strict = false; // a theme missing colours is refused, not filled
  // --variant: the light colours (light) or the dark ones of a file that
  // keeps both; variantAsked says it was given, so that a file without
  // such sets is refused rather than read as if it had them.
  bool light = false;
  bool variantAsked = false;
  std::string scheme; // --scheme: the one of that name, in a file of several
  // Set while the format is being found: a reader refuses what it would
  // only put up with in a file named as its format (bytes after a .pl).
  bool detecting = false;
};

// A terminal's own colours, for those a theme of its format leaves out.
struct Defaults {
  const char *whose;                 // "kitty's", for the note
  const char *colors[PaletteColors]; // "rrggbb", ANSI order
};

// What a format's files may keep besides one palette.
enum : unsigned {
  HoldsVariants = 1, // dark and light sets (--variant)
  HoldsSchemes = 2,  // several schemes, each with a name (--scheme)
};

struct Format {
  const char *name;  // as --from and --to take it
  const char *about; // one line for --help
  // Reads a whole file, setting set[c] for each colour it gives; throws
  // BadInput. Notes collect what the reader had to change on the way (a
  // level the DAC cuts, a name cut short). nullptr where the format is
  // only written: finding a file's format passes it over.
  Palette (*read)(const std::string &text, const ReadOptions &options,
                  bool set[PaletteColors], std::vector<std::string> *notes);
  // The file for a palette; nullptr where the format is only read.
  std::string (*write)(const Palette &palette);
  bool text; // a text format: its bytes must be UTF-8
  // A colour as the file names it, for messages.
  std::string (*colorName)(int ansi);
  const Defaults *defaults; // nullptr: a theme must give all sixteen
  const char *ending;       // how its files are usually named: ".conf"
  unsigned named;           // the named colours its files keep (Named() bits)
  // Of those, the ones its files must have: a palette without them (a
  // .pl's) is written with colours 0 and 7, as the DOS screen shows them.
  unsigned needs;
  unsigned holds; // HoldsVariants, HoldsSchemes
};

// The palette as a format writes it: the named colours the format must
// have and the palette lacks filled from colours 0 and 7, those it keeps
// none of left out, each said in a note.
Palette ForFormat(const Format &format, const Palette &p,
                  std::vector<std::string> *notes);

// Every format, from the most particular structure to the least.
extern const Format *const Formats[];
extern const int FormatCount;

const Format *FormatNamed(const std::string &name);
// Which ways klvt-convert takes a format, as --help and the README say it:
// "both ways", "read only" or "write only".
const char *Directions(const Format &format);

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
// formats and count name the table to try, Formats unless a test gives
// another.
Detection DetectFormat(const std::string &contents, const ReadOptions &options,
                       const Format *const *formats = Formats,
                       int count = FormatCount);
// The format the contents are in; nullptr when none reads them.
const Format *FormatOf(const std::string &contents);

// Reads contents in a format: the text of text formats (see TextOf) checked
// as UTF-8 first,
// the colours the file leaves out filled from the terminal's defaults
// (and named in a note) or, with options.strict or no defaults, refused;
// a format that is only written refuses every file.
Palette ReadPalette(const Format &format, const std::string &contents,
                    const ReadOptions &options,
                    std::vector<std::string> *notes);
