// Load and Save of palette files, driven through the Palette menu by key
// scripts on each runner: the bytes on the disk, the palette and the DAC,
// the exit code, and what row 2 says at each step (looked at whenever the
// program calls DOS, waits, polls the keyboard or writes the DAC).
#include "palette_bytes.h"
#include "scenario.h"
#include "temp_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

const std::string OpenLoad = "Alt Enter ";
const std::string OpenSave = "Alt Down Enter ";
const std::string SetDefault = "Alt Down Down Down Down Enter ";

std::string Typed(const std::string &name) {
  return "\"" + name + "\" Enter ";
}

std::string Blanks(int n) {
  return std::string(size_t(n), ' ');
}

// Row 2 as it stands after a command: a blank, then the menu titles.
const std::string MenuBarRow = " Palette" + Blanks(7) + "Color" + Blanks(7) +
                               "Options" + Blanks(7) + "Help" + Blanks(15) +
                               "\xC0" + Blanks(14);
const std::string FileError = " File Error !!!" + Blanks(33);
const std::string LoadPrompt = " Please enter name of palette: ";
const std::string SavePrompt = " Please enter name for palette: ";

std::string Searching(const std::string &name) {
  return " Searching palette file " + name + ".pl..." + Blanks(9);
}
std::string Reading(const std::string &name) {
  return " Reading palette file " + name + ".pl..." + Blanks(11);
}
std::string Writing(const std::string &name) {
  return " Writing Palette to file " + name + ".pl..." + Blanks(8);
}

// Red, green and blue of the sixteen standard colours, as a file holds
// them.
const std::string StandardBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x2A, 0x00, 0x00, 0x2A, 0x2A,
    0x2A, 0x00, 0x00, 0x2A, 0x00, 0x2A, 0x2A, 0x15, 0x00, 0x2A, 0x2A, 0x2A,
    0x15, 0x15, 0x15, 0x15, 0x15, 0x3F, 0x15, 0x3F, 0x15, 0x15, 0x3F, 0x3F,
    0x3F, 0x15, 0x15, 0x3F, 0x15, 0x3F, 0x3F, 0x3F, 0x15, 0x3F, 0x3F, 0x3F};

class PaletteFiles : public Scenario, protected TempFolder {
protected:
  PaletteFiles() : TempFolder("klvt-files") {}
  std::vector<std::string> rows;   // row 2 from column 3, as it changed
  std::vector<std::string> waited; // row 2 during each wait
  std::vector<uint32_t> waits;     // microseconds of each wait

  void SetUp() override {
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
  int Keys(const std::string &keys) {
    int code = Run("", keys);
    Look();
    return code;
  }
  std::string Cells(int column, int row, int length) {
    std::string s;
    for (int c = column; c < column + length; c++)
      s += char(Char(c, row));
    return s;
  }
  void Look() {
    std::string r = Cells(3, 2, 75);
    if (rows.empty() || rows.back() != r)
      rows.push_back(r);
  }
  // Each text stood at the start of row 2 from column 3 at some moment, in
  // this order.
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
  std::string PanelName() { return Cells(23, 18, 17); }
};
SCENARIOS(PaletteFiles);

TEST_P(PaletteFiles, SaveAfterSetDefaultWritesNameAtAndTheStandardColours) {
  for (int c = 0; c < 16; c++)
    SetDac(c, 63 - c, c, 30);
  // The panel names the palette before the file is made.
  std::vector<std::string> panelAtCreate;
  pc.onDosCall = [&](uint8_t function) {
    Look();
    if (function == 0x5B)
      panelAtCreate.push_back(PanelName());
  };
  EXPECT_EQ(Keys(SetDefault + OpenSave + Typed("abc")), 124);
  EXPECT_EQ(panelAtCreate, std::vector<std::string>{"Palette: abc     "});
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes);
  EXPECT_EQ(Get("abc.pl").size(), 52u);
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"}) << "no temporary file";
  EXPECT_TRUE(
      Showed({MenuBarRow, SavePrompt + Blanks(31),
              SavePrompt + "abc" + Blanks(5), Writing("abc"), MenuBarRow}));
  EXPECT_EQ(PanelName(), "Palette: abc     ");
  EXPECT_TRUE(waits.empty());
}

TEST_P(PaletteFiles, EightCharacterNameMakesA57ByteFileThatLoadsBack) {
  Put("other.pl", "abcdefgh@" + Bytes(Counting(1)));
  Keys(OpenSave + Typed("abcdefgh") + OpenLoad + Typed("other") + OpenLoad +
       Typed("abcdefgh"));
  std::string bytes = Get("abcdefgh.pl");
  EXPECT_EQ(bytes, "abcdefgh@" + StandardBytes);
  EXPECT_EQ(bytes.size(), 57u);
  EXPECT_EQ(DacValues(),
            std::vector<int>(StandardBytes.begin(), StandardBytes.end()));
  // With the longest name each status text covers columns 3 to 49.
  EXPECT_TRUE(Showed({Writing("abcdefgh"), LoadPrompt + Blanks(31),
                      Searching("other"), Reading("abcdefgh"), MenuBarRow,
                      Searching("abcdefgh"), Reading("abcdefgh"), MenuBarRow}));
  EXPECT_EQ(Writing("abcdefgh").size(), 47u);
  EXPECT_EQ(PanelName(), "Palette: abcdefgh");
}

// A file on the disk, the name typed for it, and what Load makes of it:
// the name stored in the file and the 48 colour values.
struct LoadCase {
  const char *what;
  std::string file;
  std::string typed;
  std::string name;
  std::vector<int> values;
};

TEST_P(PaletteFiles, LoadTakesTheBytesAsTheyCome) {
  std::vector<int> control;
  for (size_t i = 0; i < 48; i++)
    control.push_back(std::vector<int>{9, 10, 13, 26}[i % 4]);
  std::vector<int> secondAt = Counting(4);
  secondAt.insert(secondAt.begin(), 64);
  secondAt.pop_back();
  const LoadCase cases[] = {
      {"a longer name is cut to eight", "LongerThanEight@" + Bytes(Counting(1)),
       "long", "LongerTh", Counting(1)},
      {"the name inside wins", "inside@" + Bytes(Counting(2)), "file", "inside",
       Counting(2)},
      {"a short file reads 26", "s@\x01\x02\x03\x04\x05", "s", "s",
       ThenEnd({1, 2, 3, 4, 5})},
      {"nothing after the @", "n@", "n", "n", ThenEnd({})},
      {"control bytes are data", "c@" + Bytes(control), "c", "c", control},
      {"a second @ is a colour", "a@@" + Bytes(Counting(4)), "a", "a",
       secondAt}};
  std::string keys;
  for (const LoadCase &k : cases) {
    Put(k.typed + ".pl", k.file);
    keys += OpenLoad + Typed(k.typed);
  }
  // Every step of the script, one case after the other.
  size_t next = 0;
  std::vector<std::vector<int>> dacs;
  std::vector<std::string> names;
  pc.onWait = nullptr;
  auto watchDos = pc.onDosCall;
  pc.onDosCall = [&](uint8_t function) {
    watchDos(function);
    if (function == 0x3E && next < std::size(cases)) { // the file is closed
      dacs.push_back(DacValues());
      next++;
    }
  };
  EXPECT_EQ(Keys(keys), 124);
  ASSERT_EQ(dacs.size(), std::size(cases));
  std::vector<std::string> expected;
  for (size_t i = 0; i < std::size(cases); i++) {
    const LoadCase &k = cases[i];
    SCOPED_TRACE(k.what);
    std::vector<int> low;
    for (int v : k.values)
      low.push_back(v & 63); // a DAC register keeps six bits
    EXPECT_EQ(dacs[i], low);
    expected.push_back(Searching(k.typed));
    expected.push_back(Reading(k.name));
  }
  EXPECT_TRUE(Showed(expected));
  EXPECT_EQ(PanelName(), "Palette: a       ");
  EXPECT_TRUE(waits.empty());
}

TEST_P(PaletteFiles, ValuesAbove63AreSavedAsTheDacGivesThemBack) {
  std::vector<int> high;
  for (int i = 0; i < 48; i++)
    high.push_back(64 + i * 4 + (i == 47 ? 3 : 0)); // up to 255
  Put("high.pl", "high@" + Bytes(high));
  Keys(OpenLoad + Typed("high") + OpenSave + Typed("copy"));
  std::vector<int> low;
  for (int v : high)
    low.push_back(v & 63);
  EXPECT_EQ(DacValues(), low);
  EXPECT_EQ(Get("copy.pl"), "copy@" + Bytes(low));
  // The panel shows the value Load stored, not the DAC's six bits.
  EXPECT_EQ(Cells(59, 7, 15),
            "Value: " + std::to_string(high[0]) + " / " + "40h");
}

// Files Load cannot take: the message for a second, the old name back,
// and not one colour changed.
TEST_P(PaletteFiles, LoadFailsWithoutChangingTheColours) {
  const struct {
    const char *typed;
    const char *bytes; // no file when null
  } cases[] = {{"none", nullptr},
               {"empty", ""},
               {"text", "just some text\r\n\x1a"},
               {"eof", "\x1a"},
               {"dir", nullptr}};
  std::string keys;
  for (const auto &k : cases) {
    if (k.bytes)
      Put(std::string(k.typed) + ".pl", k.bytes);
    keys += OpenLoad + Typed(k.typed);
  }
  mkdir(Path("dir.pl").c_str(), 0755);
  SetDac(1, 1, 2, 3);
  std::vector<int> before = DacValues();
  EXPECT_EQ(Keys(keys), 124);
  EXPECT_EQ(DacValues(), before);
  EXPECT_EQ(Cells(59, 7, 15), "Value:  0 /  0h") << "colour 0 as it was";
  ASSERT_EQ(waits, std::vector<uint32_t>(std::size(cases), 1000000));
  std::vector<std::string> expected;
  for (const auto &k : cases) {
    SCOPED_TRACE(k.typed);
    expected.push_back(Searching(k.typed));
    expected.push_back(FileError);
    expected.push_back(MenuBarRow);
  }
  for (const std::string &w : waited)
    EXPECT_EQ(w.substr(0, FileError.size()), FileError);
  EXPECT_TRUE(Showed(expected));
  EXPECT_EQ(PanelName(), "Palette: <noname>");
  EXPECT_EQ(Names().size(), 4u) << "nothing was written";
  EXPECT_TRUE(pc.files.empty()) << "every file opened was closed again";
}

TEST_P(PaletteFiles, EscAtEitherPromptTouchesNothing) {
  Put("abc.pl", "abc@" + Bytes(Counting(1)));
  std::vector<int> before = DacValues();
  EXPECT_EQ(Keys(OpenLoad + "\"abc\" Esc " + OpenSave + "\"abc\" Esc"), 124);
  EXPECT_EQ(PanelName(), "Palette: <noname>");
  EXPECT_EQ(DacValues(), before);
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
  EXPECT_EQ(Get("abc.pl"), "abc@" + Bytes(Counting(1)));
  EXPECT_TRUE(
      Showed({LoadPrompt + "abc", MenuBarRow, SavePrompt + "abc", MenuBarRow}));
  EXPECT_TRUE(waits.empty());
}

TEST_P(PaletteFiles, SaveReplacesAnOldFileAndLeavesOtherFilesAlone) {
  Put("abc.pl", "old@" + Bytes(Counting(1)) + "longer than the new");
  Put("KLVT0000.TMP", "somebody's");
  Keys(OpenSave + Typed("abc"));
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes);
  EXPECT_EQ(Get("KLVT0000.TMP"), "somebody's");
  EXPECT_EQ(Names(), (std::set<std::string>{"abc.pl", "KLVT0000.TMP"}));
}

// The new file is written under a temporary name beside it, the first
// KLVTnnnn.TMP that is free, and takes the old file's place once whole.
TEST_P(PaletteFiles, SaveWritesUnderTheFirstFreeTemporaryName) {
  const struct {
    std::set<std::string> taken;
    const char *temporary;
  } cases[] = {
      {{}, "KLVT0000.TMP"},
      {{"KLVT0000.TMP"}, "KLVT0001.TMP"},
      {{"KLVT0000.TMP", "KLVT0001.TMP", "KLVT0002.TMP"}, "KLVT0003.TMP"}};
  for (const auto &k : cases) {
    for (const std::string &n : Names())
      unlink(Path(n).c_str());
    pc = Machine();
    pc.directory = dir;
    Put("abc.pl", "old");
    for (const std::string &n : k.taken)
      Put(n, "somebody's");
    std::set<std::string> whileWriting;
    pc.onDosCall = [&](uint8_t function) {
      if (function == 0x40 && whileWriting.empty())
        whileWriting = Names();
    };
    Keys(OpenSave + Typed("abc"));
    std::set<std::string> expected = k.taken;
    expected.insert("abc.pl");
    EXPECT_EQ(Names(), expected) << k.temporary;
    expected.insert(k.temporary);
    EXPECT_EQ(whileWriting, expected) << k.temporary;
  }
}

// A saved file is the user's to read and write, and no program.
TEST_P(PaletteFiles, SavedFilesAreReadAndWrittenNotRun) {
  Keys(OpenSave + Typed("abc"));
  struct stat st;
  ASSERT_EQ(stat(Path("abc.pl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0600, 0600u);
  EXPECT_EQ(st.st_mode & 0111, 0u);
}

// Save cannot make the file: the message for a second, the old name back,
// and the question again until Esc.
TEST_P(PaletteFiles, SaveAsksAgainWhenTheFileCannotBeMade) {
  Put("abc.pl", "old");
  pc.directoryReadOnly = true;
  EXPECT_EQ(Keys(OpenSave + Typed("abc") + Typed("xyz") + "Esc"), 124);
  EXPECT_EQ(waits, (std::vector<uint32_t>{1000000, 1000000}));
  for (const std::string &w : waited)
    EXPECT_EQ(w.substr(0, FileError.size()), FileError);
  EXPECT_TRUE(
      Showed({SavePrompt, Writing("abc"), FileError, SavePrompt + Blanks(31),
              Writing("xyz"), FileError, SavePrompt + Blanks(31), MenuBarRow}));
  EXPECT_EQ(PanelName(), "Palette: <noname>");
  EXPECT_EQ(Get("abc.pl"), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
}

// A name that a directory holds cannot be had either, nor one with a
// wildcard, which could stand for other files; the next name works.
TEST_P(PaletteFiles, SaveOverADirectoryOrAWildcardAsksAgain) {
  mkdir(Path("sub.pl").c_str(), 0755);
  Put("a1b.pl", "keep");
  Keys(OpenSave + Typed("sub") + Typed("a?b") + Typed("*") + Typed("abc"));
  EXPECT_EQ(waits.size(), 3u);
  EXPECT_EQ(Get("a1b.pl"), "keep");
  EXPECT_EQ(PanelName(), "Palette: abc     ");
  EXPECT_EQ(Get("abc.pl"), "abc@" + StandardBytes);
  EXPECT_EQ(Names(), (std::set<std::string>{"abc.pl", "a1b.pl", "sub.pl"}));
}

TEST_P(PaletteFiles, AFailedWriteKeepsTheOldFileAndEndsTheProgram) {
  Put("abc.pl", "old@" + Bytes(Counting(1)));
  pc.diskFreeBytes = 10; // the disk fills up inside the colours
  EXPECT_EQ(Keys(OpenSave + Typed("abc")), 101);
  EXPECT_EQ(Get("abc.pl"), "old@" + Bytes(Counting(1)));
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
  EXPECT_EQ(Cells(2, 2, 18), "Runtime error 101.");
}

// Enter on an empty field: the name is empty, and so is the part of the
// file before the "@".
TEST_P(PaletteFiles, AnEmptyNameIsTheFileDotPl) {
  Keys(OpenSave + "Enter " + OpenLoad + "Enter");
  EXPECT_EQ(Get(".pl"), "@" + StandardBytes);
  EXPECT_TRUE(Showed(
      {Writing(""), MenuBarRow, Searching(""), Reading(""), MenuBarRow}));
  EXPECT_EQ(PanelName(), "Palette:         ");
  EXPECT_TRUE(waits.empty());
}

// DOS has no file for a name that begins with a blank (eight blanks too),
// one with a second dot or a reserved character, a device's, or one above
// the root of C: (the folder klvt-run was given), and leaves out the other
// blanks: Save says so and asks again, Load says so.
TEST_P(PaletteFiles, NamesAsDosTakesThem) {
  const std::vector<std::string> refused = {
      " a", "        ", "a.b", "[", "a|b", "nul", "Con", "..\\x", "../x"};
  std::string keys = OpenSave;
  for (const std::string &name : refused)
    keys += Typed(name);
  keys += Typed("abc");
  for (const std::string &name : refused)
    keys += OpenLoad + Typed(name);
  Keys(keys + OpenSave + Typed("a b c") + OpenLoad + Typed("A BC"));
  EXPECT_EQ(waits, std::vector<uint32_t>(2 * refused.size(), 1000000));
  for (const std::string &w : waited)
    EXPECT_EQ(w.substr(0, FileError.size()), FileError);
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
  EXPECT_EQ(Get("abc.pl"), "a b c@" + StandardBytes);
  EXPECT_EQ(PanelName(), "Palette: a b c   ");
}
} // namespace
