// The two readers of .pl files, row by row on the same bytes: the editor's
// Load, driven through the Palette menu on each runner, and klvt-convert's
// pl reader, both when the file is named as a .pl (--from pl) and when its
// format is being found from its structure.
//
// The editor reads as DOS did, a byte at a time: the name runs to the first
// "@" and is cut to 8, every byte past the end reads as 26, and nothing
// after the 48 colour bytes is looked at; only a file with no "@" at all is
// refused (" File Error !!!", the old name back, the DAC as it was). The
// converter writes other formats from what it reads, so it refuses a file
// that holds no whole palette; named as a .pl it puts up with what the
// editor skips, saying so, and while finding the format it takes only what
// a Save writes.
#include "format.h"
#include "palette_bytes.h"
#include "scenario.h"
#include "temp_folder.h"

#include <fstream>
#include <iterator>

extern const Format PlFormat;

namespace {

// These values after head, cut to 48.
std::vector<int> After(std::vector<int> head, const std::vector<int> &v) {
  head.insert(head.end(), v.begin(), v.end());
  head.resize(48);
  return head;
}

// These values with the one at `at` changed.
std::vector<int> With(std::vector<int> v, size_t at, int value) {
  v[at] = value;
  return v;
}

const std::vector<int> Refused;

struct PlCase {
  const char *what;
  std::string bytes;
  // The editor's Load: the name its panel then shows, as code page 437
  // bytes, and the 48 DAC levels; none where it refuses the file.
  std::string editorName;
  std::vector<int> editorLevels;
  // klvt-convert's reader, the file named a .pl and the file being found:
  // "" where it reads the file, else what its refusal says. Where it reads,
  // it reads the editor's levels, with the name as UTF-8 and this many
  // notes of what it changed or skipped.
  const char *named, *found;
  std::string convertName;
  size_t notes;
};

const std::vector<PlCase> &Cases() {
  static const std::vector<PlCase> cases = {
      {"a file as Save writes it", "abc@" + Bytes(Counting(1)), "abc",
       Counting(1), "", "", "abc", 0},
      {"an 8-character name, 57 bytes", "abcdefgh@" + Bytes(Counting(5)),
       "abcdefgh", Counting(5), "", "", "abcdefgh", 0},
      {"an empty name", "@" + Bytes(Counting(2)), "", Counting(2), "", "", "",
       0},
      {"an empty file", "", "", Refused, "no \"@\"", "no \"@\"", "", 0},
      {"no \"@\"", "abcdef", "", Refused, "no \"@\"", "no \"@\"", "", 0},
      {"nothing after the \"@\"", "abc@", "abc", ThenEnd({}),
       "the colours end after 0 of 48 bytes",
       "the colours end after 0 of 48 bytes", "", 0},
      {"the colours cut after 10 bytes",
       "abc@" + Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "abc",
       ThenEnd({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
       "the colours end after 10 of 48 bytes",
       "the colours end after 10 of 48 bytes", "", 0},
      {"one colour byte short", "abc@" + Bytes(Counting(1)).substr(0, 47),
       "abc", With(Counting(1), 47, 26), "the colours end after 47 of 48",
       "the colours end after 47 of 48", "", 0},
      {"a 10-byte name", "0123456789@" + Bytes(Counting(3)), "01234567",
       Counting(3), "", "a name of 10 bytes", "01234567", 1},
      {"two bytes after the colours", "abc@" + Bytes(Counting(1)) + "xy", "abc",
       Counting(1), "", "50 bytes after the \"@\", not 48", "abc", 1},
      {"a line feed after the colours", "abc@" + Bytes(Counting(1)) + "\n",
       "abc", Counting(1), "", "49 bytes after the \"@\", not 48", "abc", 1},
      {"CR LF after the colours", "abc@" + Bytes(Counting(1)) + "\r\n", "abc",
       Counting(1), "", "50 bytes after the \"@\", not 48", "abc", 1},
      {"CR LF after the \"@\"", "abc@\r\n" + Bytes(Counting(1)), "abc",
       After({13, 10}, Counting(1)), "", "50 bytes after the \"@\", not 48",
       "abc", 1},
      {"line ends and 26 among the colours",
       "abc@" + Bytes(With(With(With(Counting(1), 0, 10), 1, 13), 2, 26)),
       "abc", With(With(With(Counting(1), 0, 10), 1, 13), 2, 26), "", "", "abc",
       0},
      // The DAC keeps the low six bits of a level: 64 shows as 0.
      {"an \"@\" among the colours", "abc@" + Bytes(With(Counting(1), 5, 64)),
       "abc", With(Counting(1), 5, 0), "", "", "abc", 1},
      {"bytes above 63",
       "abc@" + Bytes(Counting(40)),
       "abc",
       {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55,
        56, 57, 58, 59, 60, 61, 62, 63, 0,  1,  2,  3,  4,  5,  6,  7,
        8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23},
       "",
       "",
       "abc",
       24},
      {"a control character in the name", "a\tb@" + Bytes(Counting(1)), "a\tb",
       Counting(1), "", "a control character in the name", "a\tb", 0},
      {"code page 437 in the name", "\x8E\x94@" + Bytes(Counting(1)),
       "\x8E\x94", Counting(1), "", "", "\xC3\x84\xC3\xB6", 0},
  };
  return cases;
}

// Levels before the Load, so that a refusal is seen to leave the DAC.
std::vector<int> Marked() {
  std::vector<int> v;
  for (int c = 0; c < 16; c++)
    v.insert(v.end(), {c, 2 * c, 63 - c});
  return v;
}

const std::string FileError = " File Error !!!" + std::string(33, ' ');

// The ANSI number of each PC colour: blue and red trade places.
const int AnsiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The palette as 6-bit levels in PC order, as a file holds them; a
// terminal level carries the DAC level in its top six bits.
std::vector<int> LevelsOf(const Palette &p) {
  std::vector<int> v;
  for (int c = 0; c < 16; c++) {
    const Color &k = p.ansi[AnsiOf[c]];
    v.insert(v.end(), {k.red / 4, k.green / 4, k.blue / 4});
  }
  return v;
}

class EditorLoad : public Scenario, protected TempFolder {
protected:
  EditorLoad() : TempFolder("klvt-pl-readers") {}
  std::vector<std::string> waited; // row 2 during each wait

  std::string Cells(int column, int row, int length) {
    std::string s;
    for (int c = column; c < column + length; c++)
      s += char(Char(c, row));
    return s;
  }
  // The editor on a fresh machine whose DAC holds Marked(): Load of t.pl,
  // which holds bytes.
  void Load(const std::string &bytes) {
    pc = Machine();
    pc.directory = dir;
    Put("t.pl", bytes);
    std::vector<int> m = Marked();
    for (int c = 0; c < 16; c++)
      SetDac(c, m[size_t(3 * c)], m[size_t(3 * c + 1)], m[size_t(3 * c + 2)]);
    waited.clear();
    pc.onWait = [this](uint32_t) { waited.push_back(Cells(3, 2, 48)); };
    Run("", "Alt Enter \"t\" Enter ");
  }
  std::string PanelName() { return Cells(32, 18, 8); }
  // The editor once more, on a fresh machine that shows the colours the
  // Load left, saving as s.pl; its bytes.
  std::string Save() {
    std::vector<int> shown = DacValues();
    pc = Machine();
    pc.directory = dir;
    for (int c = 0; c < 16; c++)
      SetDac(c, shown[size_t(3 * c)], shown[size_t(3 * c + 1)],
             shown[size_t(3 * c + 2)]);
    Run("", "Alt Down Enter \"s\" Enter ");
    return Get("s.pl");
  }
};
SCENARIOS(EditorLoad);

TEST_P(EditorLoad, ReadsEachFileADosByteAtATime) {
  for (const PlCase &k : Cases()) {
    SCOPED_TRACE(k.what);
    Load(k.bytes);
    if (k.editorLevels.empty()) {
      EXPECT_EQ(waited, std::vector<std::string>{FileError});
      EXPECT_EQ(PanelName(), "<noname>");
      EXPECT_EQ(DacValues(), Marked());
    } else {
      EXPECT_EQ(waited, std::vector<std::string>{});
      std::string name = k.editorName;
      name.resize(8, ' ');
      EXPECT_EQ(PanelName(), name);
      EXPECT_EQ(DacValues(), k.editorLevels);
    }
  }
}

// What the converter writes of a file it reads is what the editor's Save
// writes after loading it, byte for byte.
TEST_P(EditorLoad, ThenSaveWritesTheConvertersBytes) {
  for (const PlCase &k : Cases()) {
    if (*k.named != 0)
      continue;
    SCOPED_TRACE(k.what);
    Load(k.bytes);
    std::vector<std::string> notes;
    bool set[PaletteColors];
    Palette p = PlFormat.read(k.bytes, ReadOptions(), set, &notes);
    p.name = "s";
    EXPECT_EQ(Save(), PlFormat.write(p));
  }
}

TEST(ConvertPlReader, ReadsEachFileAsAWholePaletteOrRefusesIt) {
  for (const PlCase &k : Cases()) {
    for (bool detecting : {false, true}) {
      SCOPED_TRACE(std::string(k.what) +
                   (detecting ? ", finding the format" : ", named a .pl"));
      const std::string refusal = detecting ? k.found : k.named;
      ReadOptions options;
      options.detecting = detecting;
      bool set[PaletteColors] = {};
      std::vector<std::string> notes;
      try {
        Palette p = PlFormat.read(k.bytes, options, set, &notes);
        EXPECT_EQ(refusal, "") << "read";
        EXPECT_EQ(p.name, k.convertName);
        EXPECT_EQ(LevelsOf(p), k.editorLevels);
        EXPECT_EQ(notes.size(), k.notes);
        for (int c = 0; c < PaletteColors; c++)
          EXPECT_TRUE(set[c]) << c;
      } catch (const BadInput &e) {
        EXPECT_NE(refusal, "") << "refused: " << e.what();
        EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos)
            << e.what();
      }
    }
  }
}

} // namespace
