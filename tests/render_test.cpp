// The PNG renderer: the file klvt-run writes, decoded again, dot by dot:
// the ninth column, the DAC colours through the palette registers, the
// blink bit and the cursor lines.
#include "render.h"
#include "services.h"
#include "vga/pc.h"
#include "vga/vga.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void LoadOwnFont() {
  DosAllocate(FontImageParagraphs, &FontImageSegment);
  FillGlyphTable();
  BuildFontImage();
  LoadUserFont(16, 0, 256, 0, FontImageSegment, 0);
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  std::vector<int> At(int x, int y) const {
    const uint8_t *p = &rgb[size_t((y * width + x) * 3)];
    return {p[0], p[1], p[2]};
  }
};

Decoded ReadPng(const std::string &path) {
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  Decoded d;
  if (!png_image_begin_read_from_file(&png, path.c_str()))
    return d;
  png.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, d.rgb.data(), 0, nullptr)) {
    d.width = int(png.width);
    d.height = int(png.height);
  }
  png_image_free(&png);
  return d;
}

class Render : public ::testing::Test {
protected:
  Machine pc;
  std::string path = std::string(KLVT_BINARY_DIR) + "/render_test_" +
                     std::to_string(getpid()) + ".png";
  void SetUp() override {
    RunProgram(pc, LoadOwnFont);
    pc.SetCursorShape(0x20, 0); // no cursor unless a test sets one
  }
  void TearDown() override { remove(path.c_str()); }
  void Put(int column, int row, uint8_t code, uint8_t attribute) {
    pc.CellCharacter(column, row) = code;
    pc.CellAttribute(column, row) = attribute;
  }
  Decoded Written() {
    EXPECT_TRUE(WritePng(RenderScreen(pc), path));
    Decoded d = ReadPng(path);
    EXPECT_EQ(d.width, 720);
    EXPECT_EQ(d.height, 400);
    return d;
  }
};

const std::vector<int> Black = {0, 0, 0}, Grey = {170, 170, 170};

TEST_F(Render, NinthColumnRepeatsTheEighthOnlyForLineDrawingCodes) {
  Put(0, 0, 192, 0x07); // the frame's left side: column 7 on every row
  Put(1, 0, 'M', 0x07); // a letter with column 7 from row 3
  // Codes around the range with only column 7 lit.
  const int codes[] = {127, 191, 192, 207, 223, 224, 239, 255};
  for (int i = 0; i < 8; i++) {
    for (int row = 0; row < 16; row++)
      pc.font[codes[i] * 16 + row] = 0x01;
    Put(2 + i, 0, uint8_t(codes[i]), 0x07);
  }
  Decoded d = Written();
  for (int y : {0, 7, 15}) {
    EXPECT_EQ(d.At(7, y), Grey) << y;
    EXPECT_EQ(d.At(8, y), Grey) << y;
  }
  EXPECT_EQ(d.At(9 + 7, 5), Grey);
  EXPECT_EQ(d.At(9 + 8, 5), Black);
  for (int i = 0; i < 8; i++) {
    int x = (2 + i) * 9;
    bool repeated = codes[i] >= 192 && codes[i] <= 223;
    EXPECT_EQ(d.At(x + 7, 9), Grey) << codes[i];
    EXPECT_EQ(d.At(x + 8, 9), repeated ? Grey : Black) << codes[i];
  }
}

TEST_F(Render, ColoursComeFromTheDacThroughThePaletteRegisters) {
  pc.dac[4][0] = 63, pc.dac[4][1] = 20, pc.dac[4][2] = 1;
  pc.dac[20][0] = 1, pc.dac[20][1] = 2, pc.dac[20][2] = 3; // colour 6
  pc.dac[6][0] = 60;                                       // not shown
  Put(10, 5, 197, 0x04);
  Put(11, 5, 197, 0x06);
  Decoded d = Written();
  EXPECT_EQ(d.At(90 + 3, 80 + 4), (std::vector<int>{255, 81, 4}));
  EXPECT_EQ(d.At(90 + 3, 80 + 0), Black); // row 0 of 197 is clear
  EXPECT_EQ(d.At(99 + 3, 80 + 4), (std::vector<int>{4, 8, 12}));
}

// Bit 7 blinks the foreground, which shows in its visible phase, over the
// background of bits 4-6: 9Fh is white on dark blue, not on light blue.
TEST_F(Render, AttributeBit7Blinks) {
  Put(12, 5, 197, 0x9F);
  Decoded d = Written();
  EXPECT_EQ(d.At(108 + 4, 80 + 8), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(d.At(108 + 4, 80 + 0), (std::vector<int>{0, 0, 170}));
}

// INT 10h AX=1003h BL=0 turns blinking off: bit 7 brightens the background
// (9Fh: white on light blue); BL=1 or the next mode set turns blinking on
// again.
TEST_F(Render, BlinkingOffGivesBrightBackgrounds) {
  Regs r;
  r.ax = 0x1003, r.bx = 0;
  Interrupt10(pc, r);
  EXPECT_FALSE(pc.blinkEnabled);
  Put(12, 5, 197, 0x9F);
  EXPECT_EQ(Written().At(108 + 4, 80 + 0), (std::vector<int>{85, 85, 255}));
  r.ax = 0x1003, r.bx = 1;
  Interrupt10(pc, r);
  EXPECT_TRUE(pc.blinkEnabled) << "BL=1 turns it on again";
  r.ax = 0x1003, r.bx = 0;
  Interrupt10(pc, r);
  r.ax = 0x0003;
  Interrupt10(pc, r);
  EXPECT_TRUE(pc.blinkEnabled);
}

TEST_F(Render, CursorLinesInTheCellsForeground) {
  Put(5, 3, ' ', 0x1E); // yellow on blue
  pc.cursorColumn = 5, pc.cursorRow = 3;
  pc.cursorEmulation = false;
  pc.SetCursorShape(12, 13);
  Decoded d = Written();
  const std::vector<int> yellow = {255, 255, 85}, blue = {0, 0, 170};
  for (int x = 0; x < 8; x++) {
    EXPECT_EQ(d.At(45 + x, 48 + 11), blue) << x;
    EXPECT_EQ(d.At(45 + x, 48 + 12), yellow) << x;
    EXPECT_EQ(d.At(45 + x, 48 + 13), yellow) << x;
    EXPECT_EQ(d.At(45 + x, 48 + 14), blue) << x;
  }
  EXPECT_EQ(d.At(45 + 8, 48 + 12), blue);

  // Emulation scales the 8-line shape 6..7 to lines 13..14.
  pc.cursorEmulation = true;
  pc.SetCursorShape(6, 7);
  d = Written();
  EXPECT_EQ(d.At(45, 48 + 12), blue);
  EXPECT_EQ(d.At(45, 48 + 13), yellow);
  EXPECT_EQ(d.At(45, 48 + 14), yellow);

  for (auto shape : {std::pair<int, int>{0x2C, 13}, {13, 12}}) {
    pc.cursorEmulation = false;
    pc.SetCursorShape(uint8_t(shape.first), uint8_t(shape.second));
    d = Written();
    for (int y = 0; y < 16; y++)
      EXPECT_EQ(d.At(45, 48 + y), blue) << shape.first << " line " << y;
  }
}

TEST(KlvtRunPng, WritesTheScreenAfterTheRun) {
  std::string png = std::string(KLVT_BINARY_DIR) + "/klvt_run_png_" +
                    std::to_string(getpid()) + ".png";
  std::string command = std::string(KLVT_BINARY_DIR) + "/klvt-run --png " +
                        png + " 1 63 0 0 > /dev/null";
  ASSERT_EQ(system(command.c_str()), 0);
  Decoded d = ReadPng(png);
  remove(png.c_str());
  ASSERT_EQ(d.width, 720);
  ASSERT_EQ(d.height, 400);
}

} // namespace
