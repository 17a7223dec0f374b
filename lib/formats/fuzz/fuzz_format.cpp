// A libFuzzer target for one format's reader, named by KLVT_FUZZ_FORMAT
// (with KLVT_FUZZ_PREFIX, the bytes every input is given after, for a
// form that starts with a mark). Any input may be refused with BadInput,
// nothing else may escape, finding the format must not fail; and a
// palette that was read must come back with the same colours through the
// format's writer.
#include "format.h"

#include <cstdlib>

#ifndef KLVT_FUZZ_PREFIX
#define KLVT_FUZZ_PREFIX ""
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const Format *format = FormatNamed(KLVT_FUZZ_FORMAT);
  if (!format)
    abort();
  std::string text = KLVT_FUZZ_PREFIX;
  text.append(reinterpret_cast<const char *>(data), size);
  DetectFormat(text, ReadOptions());
  std::vector<std::string> notes;
  Palette p;
  for (bool light : {false, true}) {
    ReadOptions options;
    options.light = light;
    try {
      p = ReadPalette(*format, text, options, &notes);
    } catch (const BadInput &) {
      return 0;
    }
  }
  if (!format->write)
    return 0;
  Palette back = ReadPalette(*format, format->write(p), ReadOptions(), &notes);
  for (int c = 0; c < PaletteColors; c++)
    if (!(back.ansi[c] == p.ansi[c]))
      abort();
  return 0;
}
