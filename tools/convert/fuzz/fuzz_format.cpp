// A libFuzzer target for one format's reader, named by KLVT_FUZZ_FORMAT.
// Any input may be refused with BadInput, nothing else may escape; and a
// palette that was read must come back with the same colours through the
// format's writer.
#include "format.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const Format *format = FormatNamed(KLVT_FUZZ_FORMAT);
  if (!format)
    abort();
  std::string text(reinterpret_cast<const char *>(data), size);
  FormatOf(text);
  std::vector<std::string> notes;
  Palette p;
  try {
    p = ReadPalette(*format, text, &notes);
  } catch (const BadInput &) {
    return 0;
  }
  if (!format->write)
    return 0;
  Palette back = ReadPalette(*format, format->write(p), &notes);
  for (int c = 0; c < PaletteColors; c++)
    if (!(back.ansi[c] == p.ansi[c]))
      abort();
  return 0;
}
