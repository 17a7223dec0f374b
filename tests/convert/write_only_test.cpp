// A format that is only written (its read is nullptr): finding a file's
// format passes it over, reading a file with it is refused with a
// message, and --help and the README call it "write only".
#include "format.h"

#include <gtest/gtest.h>

extern const Format PlFormat;

static std::string WrittenAlike(const Palette &) {
  return "colours\n";
}

static std::string ColorNumber(int ansi) {
  return "colour " + std::to_string(ansi);
}

static const Format WriteOnly = {"write-only",
                                 "a format klvt-convert only writes",
                                 nullptr,
                                 WrittenAlike,
                                 true,
                                 ColorNumber,
                                 nullptr,
                                 ".wo",
                                 0,
                                 0,
                                 0};

static const Format *const Table[] = {&WriteOnly, &PlFormat};

TEST(WriteOnlyFormat, FindingAFormatPassesItOver) {
  Detection pl =
      DetectFormat(PlFormat.write(Palette()), ReadOptions(), Table, 2);
  EXPECT_EQ(pl.format, &PlFormat);
  EXPECT_TRUE(pl.also.empty());
  Detection none = DetectFormat("colours\n", ReadOptions(), Table, 2);
  EXPECT_EQ(none.format, nullptr);
  EXPECT_NE(none.refusals.find("pl: "), std::string::npos) << none.refusals;
  EXPECT_EQ(none.refusals.find("write-only"), std::string::npos)
      << none.refusals;
}

TEST(WriteOnlyFormat, ReadingWithItIsRefused) {
  std::vector<std::string> notes;
  try {
    ReadPalette(WriteOnly, "colours\n", ReadOptions(), &notes);
    FAIL() << "read";
  } catch (const BadInput &e) {
    EXPECT_STREQ(
        e.what(),
        "write-only is only written: klvt-convert reads no such files");
  }
}

TEST(WriteOnlyFormat, TheDocsCallItWriteOnly) {
  EXPECT_STREQ(Directions(WriteOnly), "write only");
  EXPECT_STREQ(Directions(PlFormat), "both ways");
}
