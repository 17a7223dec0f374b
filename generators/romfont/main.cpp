// klvt-romfont: turns a PSF1 console font of 256 glyphs of 8 by 16 in code
// page 437 order (Debian's console-data default8x16.psf.gz) into the ROM
// character set of the modelled VGA, a C++ source defining RomFont8x16.
//
// PSF1: the bytes 36h 04h, a mode byte (bit 0: 512 glyphs; bits 1 and 2: a
// Unicode table follows), the bytes per glyph, then the bitmaps, row 0
// first, bit 7 the left-most pixel, just as the VGA's character generator
// holds them.
//
// In four glyphs this font differs from the IBM VGA's own ROM set, which
// DOSBox shows (seen in DOSBox 0.74 screenshots of all 256 codes): the
// hyphen, the zero, the at sign and the top of the integral. Those four take
// the IBM shapes, so that the modelled screen and DOSBox's match dot for dot.
#include <cstdio>
#include <string>
#include <zlib.h>

enum { Glyphs = 256, Height = 16 };

struct Glyph {
  int code;
  unsigned char rows[Height];
};
static const Glyph IbmShapes[] = {
    {0x2D, {0, 0, 0, 0, 0, 0, 0, 0xFE}},
    {0x30, {0, 0, 0x3C, 0x66, 0xC3, 0xC3, 0xDB, 0xDB, 0xC3, 0xC3, 0x66, 0x3C}},
    {0x40, {0, 0, 0, 0x7C, 0xC6, 0xC6, 0xDE, 0xDE, 0xDE, 0xDC, 0xC0, 0x7C}},
    {0xF4,
     {0, 0, 0x0E, 0x1B, 0x1B, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18,
      0x18, 0x18, 0x18}},
};

static int Fail(const std::string &message) {
  fprintf(stderr, "klvt-romfont: %s\n", message.c_str());
  return 1;
}

int main(int argc, char **argv) {
  if (argc != 3)
    return Fail("usage: klvt-romfont FONT.psf.gz OUT.cpp");
  gzFile in = gzopen(argv[1], "rb");
  if (!in)
    return Fail(std::string("cannot open ") + argv[1]);
  unsigned char header[4], bitmaps[Glyphs * Height];
  bool read = gzread(in, header, 4) == 4 &&
              gzread(in, bitmaps, sizeof bitmaps) == int(sizeof bitmaps);
  gzclose(in);
  if (!read || header[0] != 0x36 || header[1] != 0x04)
    return Fail(std::string(argv[1]) + " is no PSF1 font");
  if ((header[2] & 1) != 0 || header[3] != Height)
    return Fail(std::string(argv[1]) + " is not 256 glyphs of 8 by 16");

  for (const Glyph &g : IbmShapes)
    for (int row = 0; row < Height; row++)
      bitmaps[g.code * Height + row] = g.rows[row];

  FILE *out = fopen(argv[2], "w");
  if (!out)
    return Fail(std::string("cannot write ") + argv[2]);
  fprintf(out,
          "// The ROM's 8 by 16 character set, code page 437 order. Written "
          "by\n// klvt-romfont from %s,\n// with the IBM VGA's shapes of "
          "codes 2Dh, 30h, 40h and F4h.\n#include \"machine.h\"\n\n"
          "const uint8_t RomFont8x16[FontBytes] = {\n",
          argv[1]);
  for (int i = 0; i < Glyphs * Height; i++)
    fprintf(out, "%s0x%02X,%s", i % Height == 0 ? "    " : " ", bitmaps[i],
            i % Height == Height - 1 ? "\n" : "");
  fprintf(out, "};\n");
  return fclose(out) == 0 ? 0 : Fail(std::string("cannot write ") + argv[2]);
}
