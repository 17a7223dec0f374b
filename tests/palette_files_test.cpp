// Load and Save of palette files, run as the program on the modelled PC
// from a typed name: the bytes on the disk, the palette and the DAC, and
// what row 2 says at each step (looked at whenever the program calls DOS,
// waits, polls the keyboard or writes the DAC).
#include "program.h"

#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// The desktop's state as start-up leaves it, then the command.
void AsAtStartUp() {
  PaletteName.Set("<noname>");
  EditMode.Set("Palette");
  BarStepName.Set("Step");
  SelectedColor = 0;
  for (u8 c = 0; c < ColorCountMax; c++) {
    CurrentPalette.red[c] = GetDacRed(c);
    CurrentPalette.green[c] = GetDacGreen(c);
    CurrentPalette.blue[c] = GetDacBlue(c);
  }
}

void LoadBody() {
  AsAtStartUp();
  LoadPalette();
}

void SaveBody() {
  AsAtStartUp();
  SavePalette();
}

// Load, then Save at once: what the DAC gives back is written.
void LoadThenSaveBody() {
  AsAtStartUp();
  LoadPalette();
  SavePalette();
}

// Row 2 as it stands after a command: a blank, then the menu titles.
std::string MenuBarRow() {
  std::string s = " Palette" + std::string(7, ' ') + "Color" +
                  std::string(7, ' ') + "Options" + std::string(7, ' ') +
                  "Help" + std::string(15, ' ') + "\xC0" + std::string(14, ' ');
  return s;
}

std::string Blanks(int n) {
  return std::string(size_t(n), ' ');
}

const std::string FileError = " File Error !!!" + Blanks(33);

// Red, green and blue of the sixteen standard colours.
const uint8_t Standard[48] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x2A, 0x00, 0x00, 0x2A, 0x2A,
    0x2A, 0x00, 0x00, 0x2A, 0x00, 0x2A, 0x2A, 0x15, 0x00, 0x2A, 0x2A, 0x2A,
    0x15, 0x15, 0x15, 0x15, 0x15, 0x3F, 0x15, 0x3F, 0x15, 0x15, 0x3F, 0x3F,
    0x3F, 0x15, 0x15, 0x3F, 0x15, 0x3F, 0x3F, 0x3F, 0x15, 0x3F, 0x3F, 0x3F};

class PaletteFiles : public ::testing::Test {
protected:
  Machine pc;
  char dir[64] = "/tmp/klvt-files-XXXXXX";
  std::vector<std::string> rows;   // row 2 from column 3, as it changed
  std::vector<std::string> waited; // row 2 during each wait
  std::vector<uint32_t> waits;

  void SetUp() override {
    ASSERT_TRUE(mkdtemp(dir));
    pc.directory = dir;
    pc.onDosCall = [this](uint8_t) { Look(); };
    pc.onKeyboardPoll = [this](bool) { Look(); };
    pc.onDacWrite = [this](uint8_t) { Look(); };
    pc.onWait = [this](uint32_t us) {
      Look();
      waited.push_back(rows.back());
      waits.push_back(us);
    };
  }
  void TearDown() override {
    std::string cmd = std::string("chmod -R u+w ") + dir + "; rm -rf " + dir;
    ASSERT_EQ(system(cmd.c_str()), 0);
  }

  std::string Cells(int column, int row, int length) {
    std::string s;
    for (int c = column; c < column + length; c++)
      s += char(pc.Cell(c - 1, row - 1, 0));
    return s;
  }
  void Look() {
    std::string r = Cells(3, 2, 75);
    if (rows.empty() || rows.back() != r)
      rows.push_back(r);
  }
  int Run(void (*body)(), const std::string &keys) {
    std::string error;
    EXPECT_TRUE(ParseKeyScript(keys, &pc.script, &error)) << error;
    pc.ended = pc.stopped = false;
    int code = RunBody(pc, body);
    Look();
    return code;
  }
  // Each text is the start of row 2 from column 3 at some moment, in this
  // order.
  ::testing::AssertionResult Showed(const std::vector<std::string> &texts) {
    size_t k = 0;
    for (const std::string &r : rows)
      if (k < texts.size() && r.compare(0, texts[k].size(), texts[k]) == 0)
        k++;
    if (k == texts.size())
      return ::testing::AssertionSuccess();
    std::string seen;
    for (const std::string &r : rows)
      seen += "\n  [" + r + "]";
    return ::testing::AssertionFailure()
           << "never showed [" << texts[k] << "]; row 2 was:" << seen;
  }

  std::string Path(const std::string &name) {
    return std::string(dir) + "/" + name;
  }
  void Put(const std::string &name, const std::string &bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string &name) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> Names() {
    std::set<std::string> names;
    DIR *d = opendir(dir);
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.' || e->d_name[1] > '.')
        names.insert(e->d_name);
    closedir(d);
    return names;
  }
  std::vector<int> DacValues() {
    std::vector<int> v;
    for (int c = 0; c < 16; c++)
      for (int k = 0; k < 3; k++)
        v.push_back(pc.dac[pc.paletteRegister[c]][k]);
    return v;
  }
  std::vector<int> Palette() {
    std::vector<int> v;
    for (int c = 0; c < 16; c++) {
      v.push_back(CurrentPalette.red[c]);
      v.push_back(CurrentPalette.green[c]);
      v.push_back(CurrentPalette.blue[c]);
    }
    return v;
  }
  std::string Name() { return std::string(PaletteName.ch, PaletteName.len); }
};

std::string StandardBytes() {
  return std::string(reinterpret_cast<const char *>(Standard), 48);
}

TEST_F(PaletteFiles, SaveWritesNameAtAndTheStandardColours) {
  EXPECT_EQ(Run(SaveBody, "\"abc\" Enter"), 0);
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes());
  EXPECT_EQ(Get("abc.pl").size(), 52u);
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"}) << "no temporary file";
  EXPECT_TRUE(
      Showed({" Please enter name for palette: " + Blanks(31),
              " Please enter name for palette: abc",
              " Writing Palette to file abc.pl..." + Blanks(8), MenuBarRow()}));
  EXPECT_EQ(Cells(23, 18, 17), "Palette: abc     ");
  EXPECT_EQ(Name(), "abc");
  EXPECT_TRUE(waits.empty());
}

TEST_F(PaletteFiles, EightCharacterNameMakesA57ByteFileThatLoadsBack) {
  Run(SaveBody, "\"abcdefgh\" Enter");
  std::string bytes = Get("abcdefgh.pl");
  EXPECT_EQ(bytes, "abcdefgh@" + StandardBytes());
  EXPECT_EQ(bytes.size(), 57u);
  // With the longest name each status text covers columns 3 to 49.
  EXPECT_TRUE(Showed({" Writing Palette to file abcdefgh.pl..." + Blanks(8)}));

  rows.clear();
  pc.dac[7][0] = 1; // to see Load put it back
  Run(LoadBody, "\"abcdefgh\" Enter");
  EXPECT_EQ(Name(), "abcdefgh");
  EXPECT_EQ(pc.dac[7][0], 42);
  EXPECT_TRUE(Showed({" Please enter name of palette: " + Blanks(31),
                      " Searching palette file abcdefgh.pl..." + Blanks(9),
                      " Reading palette file abcdefgh.pl..." + Blanks(11),
                      MenuBarRow()}));
}

TEST_F(PaletteFiles, SaveReplacesAnOldFileAndLeavesOtherFilesAlone) {
  Put("abc.pl", "old@" + std::string(48, '\x01') + "longer than the new");
  Put("KLVT0000.TMP", "somebody's");
  Run(SaveBody, "\"abc\" Enter");
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes());
  EXPECT_EQ(Get("KLVT0000.TMP"), "somebody's");
  EXPECT_EQ(Names(), (std::set<std::string>{"abc.pl", "KLVT0000.TMP"}));
}

// A file on the disk, the name typed at the prompt, and what Load makes of
// it: the name in the file and the 48 colour bytes, a missing one as 26.
struct LoadCase {
  const char *what;
  std::string file;
  std::string typed;
  std::string name;
  std::vector<int> values;
};

std::vector<int> Values(std::initializer_list<int> first) {
  std::vector<int> v(first);
  v.resize(48, 26);
  return v;
}

std::vector<int> Counting(int from) {
  std::vector<int> v;
  for (int i = 0; i < 48; i++)
    v.push_back(from + i);
  return v;
}

std::string Bytes(const std::vector<int> &values) {
  std::string s;
  for (int v : values)
    s += char(v);
  return s;
}

TEST_F(PaletteFiles, LoadTakesTheBytesAsTheyCome) {
  static const int controlBytes[4] = {9, 10, 13, 26};
  std::vector<int> control;
  for (int i = 0; i < 48; i++)
    control.push_back(controlBytes[i % 4]);
  const LoadCase cases[] = {
      {"a longer name is cut to eight", "LongerThanEight@" + Bytes(Counting(1)),
       "long", "LongerTh", Counting(1)},
      {"the name inside wins", "inside@" + Bytes(Counting(2)), "file", "inside",
       Counting(2)},
      {"a short file reads 26", "s@\x01\x02\x03\x04\x05", "s", "s",
       Values({1, 2, 3, 4, 5})},
      {"nothing after the @", "n@", "n", "n", Values({})},
      {"an empty name", "@" + Bytes(Counting(3)), "e", "", Counting(3)},
      {"control bytes are data", "c@" + Bytes(control), "c", "c", control},
      {"a second @ is a colour", "a@@" + Bytes(Counting(4)), "a", "a", [] {
         std::vector<int> v = Counting(4);
         v.insert(v.begin(), 64);
         v.pop_back();
         return v;
       }()}};
  for (const LoadCase &k : cases) {
    SCOPED_TRACE(k.what);
    Put(k.typed + ".pl", k.file);
    rows.clear();
    pc.script.clear();
    EXPECT_EQ(Run(LoadBody, "\"" + k.typed + "\" Enter"), 0);
    EXPECT_EQ(Name(), k.name);
    EXPECT_EQ(Palette(), k.values);
    std::vector<int> low;
    for (int v : k.values)
      low.push_back(v & 63); // a DAC register keeps six bits
    EXPECT_EQ(DacValues(), low);
    std::string namePad = Blanks(8 - int(k.name.size()));
    EXPECT_TRUE(
        Showed({" Searching palette file " + k.typed + ".pl..." + Blanks(9),
                " Reading palette file " + k.name + ".pl..." + Blanks(11),
                MenuBarRow()}));
    EXPECT_EQ(Cells(23, 18, 17), "Palette: " + k.name + namePad);
    EXPECT_TRUE(waits.empty());
  }
}

TEST_F(PaletteFiles, ValuesAbove63ReachTheDacAndComeBackAsItKeepsThem) {
  std::vector<int> high;
  for (int i = 0; i < 48; i++)
    high.push_back(64 + i * 4 + (i == 47 ? 3 : 0)); // up to 255
  Put("high.pl", "high@" + Bytes(high));
  Run(LoadThenSaveBody, "\"high\" Enter \"copy\" Enter");
  EXPECT_EQ(Palette(), high) << "stored unchanged";
  std::vector<int> low;
  for (int v : high)
    low.push_back(v & 63); // a DAC register holds six bits
  EXPECT_EQ(DacValues(), low);
  EXPECT_EQ(Get("copy.pl"), "copy@" + Bytes(low));
}

// Files Load cannot take: nothing changes but the moment of the message.
TEST_F(PaletteFiles, LoadFailsWithoutChangingTheColours) {
  const struct {
    const char *what;
    const char *typed;
    bool exists;
    std::string bytes;
  } cases[] = {{"no such file", "none", false, ""},
               {"an empty file", "empty", true, ""},
               {"no @ anywhere", "text", true, "just some text\r\n\x1a"},
               {"a lone byte 26", "eof", true, "\x1a"}};
  mkdir(Path("dir.pl").c_str(), 0755);
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    if (k.exists)
      Put(std::string(k.typed) + ".pl", k.bytes);
    pc.dac[1][2] = 5; // differs from the standard colours
    rows.clear(), waited.clear(), waits.clear();
    std::vector<int> dacBefore = DacValues();
    EXPECT_EQ(Run(LoadBody, "\"" + std::string(k.typed) + "\" Enter"), 0);
    EXPECT_EQ(DacValues(), dacBefore);
    EXPECT_EQ(Palette(), dacBefore);
    EXPECT_EQ(Name(), "<noname>");
    ASSERT_EQ(waits, std::vector<uint32_t>{1000000});
    EXPECT_EQ(waited[0].substr(0, FileError.size()), FileError);
    EXPECT_TRUE(Showed({" Searching palette file " + std::string(k.typed),
                        FileError, MenuBarRow()}));
    EXPECT_EQ(Cells(23, 18, 17), "Palette: <noname>");
  }
  rows.clear(), waits.clear();
  Run(LoadBody, "\"dir\" Enter");
  EXPECT_EQ(waits.size(), 1u) << "a directory is no palette file";
}

TEST_F(PaletteFiles, EscAtEitherPromptTouchesNothing) {
  Put("abc.pl", "abc@" + Bytes(Counting(1)));
  std::vector<int> before = DacValues();
  for (void (*body)() : {LoadBody, SaveBody}) {
    rows.clear();
    pc.script.clear();
    EXPECT_EQ(Run(body, "\"abc\" Esc"), 0);
    EXPECT_EQ(Name(), "<noname>");
    EXPECT_EQ(DacValues(), before);
    EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
    EXPECT_EQ(Get("abc.pl"), "abc@" + Bytes(Counting(1)));
    EXPECT_EQ(rows.back().substr(0, MenuBarRow().size()), MenuBarRow());
    EXPECT_TRUE(waits.empty());
  }
}

// Save cannot make the file: the message for a second, the old name back,
// and the question again until Esc.
TEST_F(PaletteFiles, SaveAsksAgainWhenTheFileCannotBeMade) {
  Put("abc.pl", "old");
  pc.directoryReadOnly = true;
  EXPECT_EQ(Run(SaveBody, "\"abc\" Enter \"xyz\" Enter Esc"), 0);
  EXPECT_EQ(waits, (std::vector<uint32_t>{1000000, 1000000}));
  EXPECT_EQ(waited[0].substr(0, FileError.size()), FileError);
  EXPECT_TRUE(
      Showed({" Please enter name for palette: ",
              " Writing Palette to file abc.pl..." + Blanks(8), FileError,
              " Please enter name for palette: " + Blanks(31),
              " Writing Palette to file xyz.pl...", FileError, MenuBarRow()}));
  EXPECT_EQ(Name(), "<noname>");
  EXPECT_EQ(Cells(23, 18, 17), "Palette: <noname>");
  EXPECT_EQ(Get("abc.pl"), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});

  // Nor a name with a wildcard, which could stand for other files.
  pc.directoryReadOnly = false;
  Put("a1b.pl", "keep");
  rows.clear(), waits.clear();
  pc.script.clear();
  Run(SaveBody, "\"a?b\" Enter \"a*\" Enter Esc");
  EXPECT_EQ(waits.size(), 2u);
  EXPECT_EQ(Get("a1b.pl"), "keep");
  EXPECT_EQ(Names(), (std::set<std::string>{"abc.pl", "a1b.pl"}));
  unlink(Path("a1b.pl").c_str());

  // A name that a directory holds cannot be had either; once the
  // directory takes files again the next name works.
  pc.directoryReadOnly = false;
  mkdir(Path("sub.pl").c_str(), 0755);
  rows.clear(), waits.clear();
  pc.script.clear();
  Run(SaveBody, "\"sub\" Enter \"abc\" Enter");
  EXPECT_EQ(waits.size(), 1u);
  EXPECT_EQ(Name(), "abc");
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes());
  EXPECT_EQ(Names(), (std::set<std::string>{"abc.pl", "sub.pl"}));
}

TEST_F(PaletteFiles, AFailedWriteKeepsTheOldFileAndEndsTheProgram) {
  Put("abc.pl", "old@" + Bytes(Counting(1)));
  pc.diskFreeBytes = 10; // the disk fills up inside the colours
  EXPECT_EQ(Run(SaveBody, "\"abc\" Enter"), 101);
  EXPECT_EQ(Get("abc.pl"), "old@" + Bytes(Counting(1)));
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
  EXPECT_NE(ScreenText(pc).find("Runtime error 101"), std::string::npos);
}

} // namespace
