// Matching glyph bitmaps to Unicode characters by the number of dots in
// which they differ, and joining the box-drawing lines of neighbouring
// cells where their glyphs touch.
#include "glyph_match.h"

#include <cstring>
#include <vector>

namespace {
struct Shape {
  uint32_t character;
  uint8_t rows[16];
};

// Row masks and row spans of the block elements: dots set in each row,
// from row first to row last.
Shape Block(uint32_t character, uint8_t mask, int first, int last) {
  Shape s{character, {}};
  for (int r = first; r <= last; r++)
    s.rows[r] = mask;
  return s;
}

Shape Quadrants(uint32_t character, bool upperLeft, bool upperRight,
                bool lowerLeft, bool lowerRight) {
  Shape s{character, {}};
  for (int r = 0; r < 16; r++) {
    bool upper = r < 8;
    s.rows[r] = uint8_t(((upper ? upperLeft : lowerLeft) ? 0xF0 : 0) |
                        ((upper ? upperRight : lowerRight) ? 0x0F : 0));
  }
  return s;
}

// A right triangle filling half the cell, its right angle in the corner
// named.
Shape Triangle(uint32_t character, bool left, bool upper) {
  Shape s{character, {}};
  for (int r = 0; r < 16; r++) {
    int width = ((upper ? 15 - r : r) + 1) / 2;
    s.rows[r] = left ? uint8_t(0xFF00 >> width) : uint8_t((1u << width) - 1);
  }
  return s;
}

// A triangle pointing sideways, its base the opposite side of the cell.
Shape Pointer(uint32_t character, bool left) {
  Shape s{character, {}};
  for (int r = 0; r < 16; r++) {
    int width = 8 - (r < 8 ? 7 - r : r - 8);
    s.rows[r] = left ? uint8_t((1u << width) - 1) : uint8_t(0xFF00 >> width);
  }
  return s;
}

// Blank first, then the block elements, then every ROM glyph: on equal
// distance the earlier shape wins.
const std::vector<Shape> &Shapes() {
  static const std::vector<Shape> shapes = [] {
    std::vector<Shape> s;
    s.push_back(Block(0x0020, 0, 0, -1));
    s.push_back(Block(0x2588, 0xFF, 0, 15)); // full block
    s.push_back(Block(0x2595, 0x01, 0, 15)); // right one eighth
    s.push_back(Block(0x258F, 0x80, 0, 15)); // left one eighth
    s.push_back(Block(0x2594, 0xFF, 0, 1));  // upper one eighth
    s.push_back(Block(0x2580, 0xFF, 0, 7));  // upper half
    s.push_back(Block(0x258C, 0xF0, 0, 15)); // left half
    s.push_back(Block(0x2590, 0x0F, 0, 15)); // right half
    for (int n = 1; n <= 7; n++) // lower n eighths, U+2581 to U+2587
      s.push_back(Block(uint32_t(0x2580 + n), 0xFF, 16 - 2 * n, 15));
    for (int n = 1; n <= 7; n++) // left n eighths, U+258F down to U+2589
      s.push_back(Block(uint32_t(0x2590 - n), uint8_t(0xFF00 >> n), 0, 15));
    s.push_back(Quadrants(0x2596, false, false, true, false));
    s.push_back(Quadrants(0x2597, false, false, false, true));
    s.push_back(Quadrants(0x2598, true, false, false, false));
    s.push_back(Quadrants(0x259D, false, true, false, false));
    s.push_back(Quadrants(0x2599, true, false, true, true));
    s.push_back(Quadrants(0x259A, true, false, false, true));
    s.push_back(Quadrants(0x259B, true, true, true, false));
    s.push_back(Quadrants(0x259C, true, true, false, true));
    s.push_back(Quadrants(0x259E, false, true, true, false));
    s.push_back(Quadrants(0x259F, false, true, true, true));
    s.push_back(Triangle(0x25E2, false, false)); // lower right
    s.push_back(Triangle(0x25E3, true, false));  // lower left
    s.push_back(Triangle(0x25E4, true, true));   // upper left
    s.push_back(Triangle(0x25E5, false, true));  // upper right
    // The pointers as ◄ and ►, code page 437's: ◀ and ▶ are emoji too,
    // which a font without them leaves to one that draws them wider than
    // the cell (qterminal with Noto Sans Mono moved the rest of the row a
    // cell to the right).
    s.push_back(Pointer(0x25C4, true));
    s.push_back(Pointer(0x25BA, false));
    for (int code = 1; code < 255; code++) {
      Shape rom{Cp437ToUnicode(uint8_t(code)), {}};
      memcpy(rom.rows, &RomFont8x16[code * 16], 16);
      s.push_back(rom);
    }
    return s;
  }();
  return shapes;
}

// Dots of two shapes together.
Shape Both(uint32_t character, const Shape &a, const Shape &b) {
  Shape s{character, {}};
  for (int r = 0; r < 16; r++)
    s.rows[r] = uint8_t(a.rows[r] | b.rows[r]);
  return s;
}

// Pieces of frames and markers, taken only when the glyph is exactly such a
// piece. The VGA puts every frame line on a cell edge, two or three dots
// thick, and a frame joins because the pieces of neighbouring cells touch.
// Eighth blocks would stand on the same edges, but terminals leave them to
// the font: some fonts lack them (st's default has no upper eighth) and
// some draw them short of the cell (seams between rows). The box-drawing
// characters terminals draw themselves, edge to edge, whatever the font;
// their lines run through the middle of the cell, so every line of a frame
// and every corner is taken from them, and a frame closes as on the VGA,
// half a cell further in. Chosen by eye, the terminals beside the VGA
// (docs/terminal-glyphs.png). The bar marker's head is of quadrant
// blocks, which terminals draw edge to edge where fonts draw triangles
// smaller than the cell.
const std::vector<Shape> &Pieces() {
  static const std::vector<Shape> pieces = [] {
    const Shape top = Block(0, 0xFF, 0, 1), bottom = Block(0, 0xFF, 14, 15),
                left = Block(0, 0xE0, 0, 15), right = Block(0, 0x03, 0, 15);
    std::vector<Shape> s;
    s.push_back(Block(0x2502, 0x03, 0, 15));  // a side: right edge
    s.push_back(Block(0x2502, 0xE0, 0, 15));  // or left edge
    s.push_back(Block(0x2500, 0xFF, 0, 1));   // a top edge
    s.push_back(Block(0x2500, 0xFF, 14, 15)); // a bottom edge
    s.push_back(Both(0x250C, top, left));
    s.push_back(Both(0x2510, top, right));
    s.push_back(Both(0x2514, bottom, left));
    s.push_back(Both(0x2518, bottom, right));
    // The desktop frame's corner dots, between a side and an edge.
    s.push_back(Block(0x250C, 0x03, 14, 15));
    s.push_back(Block(0x2510, 0xE0, 14, 15));
    s.push_back(Block(0x2514, 0x03, 0, 1));
    s.push_back(Block(0x2518, 0xE0, 0, 1));
    // The bar's end at 62, its stub beside the track's right wall: filled
    // up to where the wall shows.
    s.push_back(Both(0x258C, top, Block(0, 0xE3, 0, 15)));
    s.push_back(Both(0x258C, bottom, Block(0, 0xE3, 0, 15)));
    // The chooser arrow: the pointer, which fonts draw wider than the
    // triangle, and its short thick shaft.
    s.push_back({0x25C4,
                 {0, 0, 0x04, 0x0C, 0x1C, 0x3F, 0x7F, 0xFF, 0xFF, 0x7F, 0x3F,
                  0x1C, 0x0C, 0x04, 0, 0}});
    s.push_back(Block(0x25AC, 0xE0, 5, 10));
    // The bar marker: a shaft thinner than its head, on the two cells'
    // common edge.
    s.push_back(Block(0x2581, 0x0F, 10, 15));
    s.push_back(Block(0x2594, 0x0F, 0, 5));
    s.push_back({0x2599,
                 {0, 0, 0, 0, 0x40, 0x40, 0x60, 0x60, 0x70, 0x70, 0xF8, 0xF8,
                  0xFC, 0xFC, 0xFE, 0xFE}});
    s.push_back({0x259B,
                 {0xFE, 0xFE, 0xFC, 0xFC, 0xF8, 0xF8, 0x70, 0x70, 0x60, 0x60,
                  0x40, 0x40, 0, 0, 0, 0}});
    return s;
  }();
  return pieces;
}

// The dots in which a differs from b moved by dx columns to the right.
int Hamming(const uint8_t *a, const uint8_t *b, int dx) {
  int d = 0;
  for (int r = 0; r < 16; r++) {
    unsigned row = dx >= 0 ? unsigned(b[r]) >> dx : unsigned(b[r]) << -dx;
    d += __builtin_popcount((unsigned(a[r]) ^ row) & 0xFF);
  }
  return d;
}

// A shape moved sideways by one dot still looks like itself, at a price:
// that lets a dither match a shade whatever its phase.
enum { MovePenalty = 8 };

int Distance(const uint8_t *a, const uint8_t *b) {
  int best = Hamming(a, b, 0);
  for (int dx : {-1, 1}) {
    int d = Hamming(a, b, dx) + MovePenalty;
    if (d < best)
      best = d;
  }
  return best;
}

bool IsBlank(const uint8_t glyph[16]) {
  for (int r = 0; r < 16; r++)
    if (glyph[r])
      return false;
  return true;
}
} // namespace

uint32_t NearestCharacter(uint8_t code, const uint8_t glyph[16]) {
  if (memcmp(glyph, &RomFont8x16[code * 16], 16) == 0)
    return Cp437ToUnicode(code);
  if (IsBlank(glyph))
    return ' ';
  // A letter in another design is still that letter.
  if (code > ' ' && code < 127)
    return code;
  for (const Shape &s : Pieces())
    if (memcmp(glyph, s.rows, 16) == 0)
      return s.character;
  const Shape *best = nullptr;
  int bestDistance = 1 << 30;
  for (const Shape &s : Shapes()) {
    int d = Distance(glyph, s.rows);
    if (d < bestDistance)
      best = &s, bestDistance = d;
  }
  return best->character;
}

void MatchFont(const uint8_t *font, uint32_t characters[256]) {
  for (int code = 0; code < 256; code++)
    characters[code] = NearestCharacter(uint8_t(code), &font[code * 16]);
}

// The VGA puts a frame's lines on the edges of cells, where the lines of
// the neighbouring cells meet them; the box-drawing characters run through
// the middle of the cell instead, so where one line only touches another
// (the rail at a side, a separator under an edge, a menu hanging from the
// rail) it would stop half a cell short. Where the dots of two cells'
// lines touch on the VGA and one of the lines runs on towards the other,
// the other takes that arm. A side line touching a corner side by side is
// one thick line on the VGA (a bar track's left wall beside its corners):
// the terminal shows the side alone, the corner's edge running into it.
const uint32_t LineCharacters[16] = {
    0,      0x2575, 0x2577, 0x2502, 0x2574, 0x2518, 0x2510, 0x2524,
    0x2576, 0x2514, 0x250C, 0x251C, 0x2500, 0x2534, 0x252C, 0x253C};

namespace {
enum Arm { Up = 1, Down = 2, Left = 4, Right = 8 };
const uint32_t *const Lines = LineCharacters;

int ArmsOf(uint32_t character) {
  for (int arms = 1; arms < 16; arms++)
    if (Lines[arms] == character)
      return arms;
  return 0;
}

// Dot x (0 to 8) of row y of the glyph as the VGA shows it: the ninth
// repeats the eighth for the line-drawing codes and is blank otherwise.
bool Lit(const Machine &pc, uint8_t code, int y, int x) {
  if (x == 8) {
    if (code < 0xC0 || code > 0xDF)
      return false;
    x = 7;
  }
  return (pc.font[code * 16 + y] >> (7 - x)) & 1;
}

bool TouchSideways(const Machine &pc, uint8_t left, uint8_t right) {
  for (int y = 0; y < 16; y++)
    if (Lit(pc, left, y, 8) && Lit(pc, right, y, 0))
      return true;
  return false;
}

bool TouchDownwards(const Machine &pc, uint8_t upper, uint8_t lower) {
  for (int x = 0; x < 9; x++)
    if (Lit(pc, upper, 15, x) && Lit(pc, lower, 0, x))
      return true;
  return false;
}

typedef int Arms[ScreenRows][ScreenColumns];

// A side and a corner whose edge leads away from it, touching side by
// side: the corner gives up its side.
void Thicken(int &left, int &right) {
  if ((left & Right) || (right & Left))
    return;
  if (left == (Up | Down) && (right & Right))
    right = Left | Right, left |= Right;
  else if (right == (Up | Down) && (left & Left))
    left = Left | Right, right |= Left;
}

// Cells a and b touch; reachA and reachB are their arms before any
// joining, so that no join depends on the order the cells are visited in.
void Join(int reachA, int reachB, int towardB, int towardA, int &a, int &b) {
  if ((reachA & towardB) || (reachB & towardA))
    a |= towardB, b |= towardA;
}
} // namespace

void JoinLines(Machine &pc, const uint32_t characters[256],
               uint32_t shown[ScreenRows][ScreenColumns]) {
  int armsOf[256];
  for (int code = 0; code < 256; code++)
    armsOf[code] = ArmsOf(characters[code]);
  Arms arms, reach;
  for (int row = 0; row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++)
      arms[row][col] = armsOf[pc.CellCharacter(col, row)];
  auto sideways = [&](int col, int row) {
    return col + 1 < ScreenColumns && arms[row][col] && arms[row][col + 1] &&
           TouchSideways(pc, pc.CellCharacter(col, row),
                         pc.CellCharacter(col + 1, row));
  };
  for (int row = 0; row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++)
      if (sideways(col, row))
        Thicken(arms[row][col], arms[row][col + 1]);
  memcpy(reach, arms, sizeof reach);
  for (int row = 0; row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++) {
      if (sideways(col, row))
        Join(reach[row][col], reach[row][col + 1], Right, Left, arms[row][col],
             arms[row][col + 1]);
      if (row + 1 < ScreenRows && arms[row][col] && arms[row + 1][col] &&
          TouchDownwards(pc, pc.CellCharacter(col, row),
                         pc.CellCharacter(col, row + 1)))
        Join(reach[row][col], reach[row + 1][col], Down, Up, arms[row][col],
             arms[row + 1][col]);
    }
  for (int row = 0; row < ScreenRows; row++)
    for (int col = 0; col < ScreenColumns; col++)
      shown[row][col] = arms[row][col] ? Lines[arms[row][col]]
                                       : characters[pc.CellCharacter(col, row)];
}
