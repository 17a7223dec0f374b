// Every character klvt can draw in a terminal, for the terminal matrix to
// ask each terminal how wide it draws them: the character of every code
// in the program's own font and in the ROM font (the two fonts the editor
// loads; a name typed into a prompt can hold any code), and the box-drawing
// characters that join the lines of neighbouring cells. One line of them
// for every sixteen, in UTF-8, each character once.
#include "glyph_match.h"
#include "services.h"

#include <cstdio>
#include <set>
#include <string>

int main() {
  Machine pc;
  RunProgram(pc); // the desktop waits for a key, its own font loaded
  uint32_t own[256], rom[256];
  MatchFont(pc.font, own);
  MatchFont(RomFont8x16, rom);
  std::set<uint32_t> drawn;
  for (int code = 0; code < 256; code++) {
    drawn.insert(own[code]);
    drawn.insert(rom[code]);
  }
  for (uint32_t line : LineCharacters)
    if (line)
      drawn.insert(line);
  drawn.erase(' ');
  std::string out;
  int count = 0;
  for (uint32_t character : drawn) {
    AppendUtf8(out, character);
    if (++count % 16 == 0)
      out += '\n';
  }
  if (count % 16)
    out += '\n';
  fputs(out.c_str(), stdout);
  return 0;
}
