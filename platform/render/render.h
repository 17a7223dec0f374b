// The VGA text-mode rasteriser: the modelled PC's screen as the VGA shows
// it, 80 by 25 cells of 9 by 16 dots, drawn from the text memory, the shown
// font block, the attribute controller's palette registers and the DAC
// (raster.cpp); and that picture as a PNG file (png.cpp). The web page
// draws the same dots into its canvas.
#pragma once
#include "machine.h"

#include <string>
#include <vector>

enum {
  CellWidth = 9,
  CellHeight = 16,
  ScreenWidth = ScreenColumns * CellWidth,
  ScreenHeight = ScreenRows * CellHeight,
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb; // rows top first, three bytes a pixel
  const uint8_t *At(int x, int y) const {
    return &rgb[size_t((y * width + x) * 3)];
  }
};

// The screen with the blinking cells' foreground shown or, in the blink's
// other phase, hidden.
Image RenderScreen(const Machine &pc, bool blinkShown = true);
// Whether a cell blinks: attribute bit 7 while the blink is on.
bool ScreenBlinks(const Machine &pc);
// Each pixel as a square of factor by factor pixels.
Image Enlarged(const Image &image, int factor);
bool WritePng(const Image &image, const std::string &path);
