// The drawing pieces of the program's own font, by the shape each glyph
// has (rows 0 to 15 top down, pixel columns 0 to 7 left to right; an edge
// is two full rows), and the short texts the desktop writes with them.
// Codes 192 to 223 repeat column 7 into the ninth dot of the cell, so a
// piece there that lights column 7 joins the cell on its right; the pieces
// from 224 on that a screen uses leave column 7 clear.
#pragma once
#include "base/text.h"

enum {
  // Lines down a side or the middle of the cell, full height, and edges
  // along its top or bottom.
  GlyphRightLine = 192,      // columns 6-7
  GlyphLeftLine = 224,       // columns 0-2
  GlyphVerticalLine = 239,   // columns 3-5
  GlyphTopEdge = 193,        // rows 0-1
  GlyphBottomEdge = 194,     // rows 14-15
  GlyphHorizontalLine = 222, // rows 7-8
  GlyphLineCross = 221,      // rows 7-8 crossed by columns 3-5

  // An edge and a side line meeting; the end of a side line alone, two
  // rows high.
  GlyphTopLeftCorner = 199,     // top edge, columns 0-2
  GlyphTopRightCorner = 200,    // top edge, columns 6-7
  GlyphBottomLeftCorner = 201,  // columns 0-2, bottom edge
  GlyphBottomRightCorner = 202, // columns 6-7, bottom edge
  GlyphTopLeftDot = 226,        // columns 0-2 of rows 0-1
  GlyphTopRightDot = 196,       // columns 6-7 of rows 0-1
  GlyphBottomLeftDot = 225,     // columns 0-2 of rows 14-15
  GlyphBottomRightDot = 195,    // columns 6-7 of rows 14-15

  // Under a top edge or over a bottom edge: a dither across the cell; a
  // dither on columns 0-2 and a cap on 3-6, column 7 clear; a dither on
  // 0-5 and a line on 6-7; lines on 0-2 and 6-7 with nothing between.
  GlyphTopDither = 207,
  GlyphBottomDither = 208,
  GlyphTopDitherCap = 217,
  GlyphBottomDitherCap = 218,
  GlyphTopDitherRightLine = 204,
  GlyphBottomDitherRightLine = 206,
  GlyphTopSideLines = 219,
  GlyphBottomSideLines = 220,

  // Arrows in two cells: a left-pointing head whose shaft runs out at the
  // right into the next cell; a right-pointing one in four cells, the
  // shaft's halves on columns 4-7 at the left, the head's halves beside.
  GlyphLeftArrowHead = 216,
  GlyphLeftArrowShaft = 227, // columns 0-2 of rows 5-10
  GlyphRightArrowShaftTop = 214,
  GlyphRightArrowHeadTop = 230,
  GlyphRightArrowShaftBottom = 215,
  GlyphRightArrowHeadBottom = 231,
  GlyphSpareArrowHead = 198, // drawn as GlyphLeftArrowHead, shown nowhere

  GlyphLeftTriangle = 234,
  GlyphRightTriangle = 233,
  GlyphSolidBlock = 197, // rows 1-14
  GlyphCheckered = 229,  // rows 3-13
};

// A text of pieces and plain characters, made without the heap: from
// glyph codes, characters and literals in any order, as in
// Glyphs(GlyphLeftTriangle, ' ') or Glyphs("Help", GlyphRightLine, "  ").
// A namespace-scope constexpr one is constant data.
template <unsigned N> struct GlyphRun {
  char ch[N];
  constexpr operator Span() const { return Span(ch, u8(N)); }
};

template <typename Piece> struct PieceLength {
  enum { value = 1 };
};
template <unsigned N> struct PieceLength<char[N]> {
  enum { value = N - 1 };
};

constexpr void PutPiece(char *to, unsigned &at, int code) {
  to[at++] = char(code);
}
template <unsigned N>
constexpr void PutPiece(char *to, unsigned &at, const char (&text)[N]) {
  for (unsigned i = 0; i + 1 < N; i++)
    to[at++] = text[i];
}

template <typename... Pieces>
constexpr GlyphRun<(0 + ... + PieceLength<Pieces>::value)>
Glyphs(const Pieces &...pieces) {
  GlyphRun<(0 + ... + PieceLength<Pieces>::value)> run{};
  unsigned at = 0;
  (PutPiece(run.ch, at, pieces), ...);
  return run;
}
