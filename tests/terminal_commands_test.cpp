// The full-screen commands as a terminal shows them: the modelled PC after
// the command, drawn by the terminal's presenter into a small terminal of
// the test's own that knows what the presenter sends (cursor moves, SGR
// colours and blink, UTF-8 text), and read back cell by cell.
#include "glyph_match.h"
#include "scenario.h"
#include "screen_update.h"

#include <cstdlib>
#include <cstring>

namespace {
struct TerminalCell {
  uint32_t character = ' ';
  int fg = 7, bg = 0; // ANSI colour numbers
  bool blink = false;
};

class Terminal {
public:
  void Feed(const std::string &bytes) {
    for (size_t i = 0; i < bytes.size();) {
      uint8_t b = uint8_t(bytes[i]);
      if (b == 0x1B) {
        i = Sequence(bytes, i);
        continue;
      }
      int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      uint32_t cp = length == 1 ? b : uint32_t(b & (0x7F >> length));
      for (int k = 1; k < length; k++)
        cp = cp << 6 | (uint8_t(bytes[i + size_t(k)]) & 0x3F);
      i += size_t(length);
      if (row < 25 && column < 80)
        cells[row][column] = {cp, fg, bg, blink};
      column++;
    }
  }
  const TerminalCell &At(int c, int r) const { return cells[r - 1][c - 1]; }
  std::string Text(int c, int r, int length) const {
    std::string s;
    for (int k = 0; k < length; k++)
      AppendUtf8(s, At(c + k, r).character);
    return s;
  }

private:
  size_t Sequence(const std::string &bytes, size_t at) {
    size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E))
      end++;
    std::string body = bytes.substr(at + 2, end - at - 2);
    char final = bytes[end];
    std::vector<int> numbers;
    for (size_t k = 0; k <= body.size(); k = body.find(';', k) + 1) {
      numbers.push_back(atoi(body.c_str() + k));
      if (body.find(';', k) == std::string::npos)
        break;
    }
    if (final == 'H') {
      row = numbers[0] - 1;
      column = numbers.size() > 1 ? numbers[1] - 1 : 0;
    } else if (final == 'm') {
      for (int n : numbers)
        Sgr(n);
    }
    return end + 1;
  }
  void Sgr(int n) {
    if (n == 0)
      fg = 7, bg = 0, blink = false;
    else if (n == 5)
      blink = true;
    else if (n == 25)
      blink = false;
    else if (n >= 30 && n <= 37)
      fg = n - 30;
    else if (n >= 90 && n <= 97)
      fg = n - 90 + 8;
    else if (n >= 40 && n <= 47)
      bg = n - 40;
    else if (n >= 100 && n <= 107)
      bg = n - 100 + 8;
  }
  TerminalCell cells[25][80];
  int row = 0, column = 0, fg = 7, bg = 0;
  bool blink = false;
};

// The ANSI number of PC colour c: red and blue trade places.
int Ansi(int c) {
  static const int low[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return low[c & 7] + (c & 8);
}

const std::string OpenOptions = "Alt Right Right";
const std::string TestScreen = OpenOptions + " Enter";
const std::string HelpScreen = "Alt Right Right Right Enter";
const std::string FontSet = OpenOptions + " Down Down Enter";
} // namespace

class TerminalCommands : public Scenario {
protected:
  Terminal terminal;
  // Runs the keys, then draws what the PC shows into the terminal.
  void Show(const std::string &keys) {
    Run("", keys);
    uint32_t characters[256];
    MatchFont(pc.font, characters);
    ShownScreen shown;
    std::string out;
    UpdateScreen(pc, characters, shown, &out);
    terminal.Feed(out);
  }
};
SCENARIOS(TerminalCommands);

// Backgrounds 8 to 15 set the attribute's bit 7, which the VGA after a mode
// set shows as blinking over the dark background.
TEST_P(TerminalCommands, TheTestScreenBlinksWhereTheVgaDoes) {
  Show(TestScreen);
  EXPECT_EQ(terminal.Text(3, 2, 13), " Test-Screen ");
  for (int f = 0; f < 16; f++)
    for (int b = 0; b < 16; b++)
      for (int c = 11 + 4 * b; c < 15 + 4 * b; c++) {
        const TerminalCell &cell = terminal.At(c, f + 6);
        EXPECT_EQ(cell.fg, Ansi(f)) << f << " on " << b;
        EXPECT_EQ(cell.bg, Ansi(b & 7)) << f << " on " << b;
        EXPECT_EQ(cell.blink, b >= 8) << f << " on " << b;
      }
  EXPECT_EQ(terminal.Text(11, 6, 64), [] {
    std::string s;
    for (int b = 0; b < 16; b++)
      s += "Text";
    return s;
  }());
  EXPECT_EQ(terminal.Text(6, 21, 4), "15 \u2502") << "the grid's line";
  EXPECT_FALSE(terminal.At(6, 21).blink);
}

TEST_P(TerminalCommands, TheHelpScreenAsWritten) {
  Show(HelpScreen);
  const struct {
    int row;
    const char *text;
  } rows[] = {
      {4, "HOW TO SET A COLOR WITH NEW VALUES:"},
      {13, "right from the color bar. Allowed values are 0 to 63."},
      {15, "SPECIAL KEYS:"},
      {18, "Esc = cancel action / exit program"},
      {22, "without any extension!"},
  };
  for (const auto &r : rows) {
    int length = int(strlen(r.text));
    EXPECT_EQ(terminal.Text(4, r.row, length), r.text);
    EXPECT_EQ(terminal.Text(4 + length, r.row, 4), "    ");
    for (int c = 4; c < 4 + length; c++) {
      EXPECT_EQ(terminal.At(c, r.row).fg, 7) << r.row << "," << c;
      EXPECT_EQ(terminal.At(c, r.row).bg, 0) << r.row << "," << c;
      EXPECT_FALSE(terminal.At(c, r.row).blink) << r.row << "," << c;
    }
  }
  EXPECT_EQ(terminal.Text(3, 2, 13), " Help-Screen ");
}

// The own font leaves codes 0 to 32 blank, where the ROM has its symbols:
// a Ctrl-A typed into Save's name field is a blank cell with "User" and
// the ROM's face with "DOS ". Nothing else on the screen changes: the
// letters read the same, and the desktop's pieces stay the own ones.
TEST_P(TerminalCommands, FontSetDosShowsTheRomsSymbols) {
  const std::string typed = " Alt Down Enter \"a\" Key:1E01 \"b\"";
  Show(FontSet + typed);
  Terminal dos = terminal;
  pc = Machine();
  terminal = Terminal();
  Show(FontSet + " " + FontSet + typed);
  EXPECT_EQ(terminal.Text(35, 2, 3), "a b");
  EXPECT_EQ(dos.Text(35, 2, 3), "a\u263Ab");
  for (int r = 1; r <= 25; r++)
    for (int c = 1; c <= 80; c++)
      if (r != 2 || c != 36) {
        EXPECT_EQ(dos.At(c, r).character, terminal.At(c, r).character)
            << c << "," << r;
      }
}
