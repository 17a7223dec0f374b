// The table of formats. A file whose format is not named is given to the
// first format that it looks like, so the formats whose marks are most
// particular come first.
#include "format.h"
#include "text_lines.h"

extern const Format PlFormat, ItermcolorsFormat, WindowsTerminalFormat,
    KonsoleFormat, FootFormat, WeztermFormat, AlacrittyFormat, GoghFormat,
    Base16Format, Osc4Format, XresourcesFormat, KittyFormat, SetvtrgbFormat,
    AlacrittyYamlFormat;

const Format *const Formats[] = {
    &PlFormat,        &ItermcolorsFormat,   &WindowsTerminalFormat,
    &KonsoleFormat,   &FootFormat,          &WeztermFormat,
    &AlacrittyFormat, &AlacrittyYamlFormat, &GoghFormat,
    &Base16Format,    &Osc4Format,          &XresourcesFormat,
    &KittyFormat,     &SetvtrgbFormat,
};
const int FormatCount = int(sizeof Formats / sizeof Formats[0]);

const Format *FormatNamed(const std::string &name) {
  for (const Format *f : Formats)
    if (name == f->name)
      return f;
  return nullptr;
}

const Format *FormatOf(const std::string &contents) {
  for (const Format *f : Formats)
    if (f->looks(contents))
      return f;
  return nullptr;
}

Palette ReadPalette(const Format &format, const std::string &contents,
                    std::vector<std::string> *notes) {
  if (format.text)
    CheckUtf8(contents);
  return format.read(contents, notes);
}
