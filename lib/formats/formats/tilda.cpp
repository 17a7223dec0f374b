// Tilda's config file (~/.config/tilda/config_0, libconfuse): "key =
// value" lines, palette = {48 numbers} (red, green and blue of each of
// the sixteen, 0 to 65535) and back_red, back_green, back_blue,
// text_red, ... and cursor_red, ... for the background, foreground and
// cursor. The rest of the config (keys, font, ...) is left alone.
#include "format.h"
#include "key_lines.h"
#include "text_lines.h"

#include <algorithm>

// Converts between a palette of 8-bit colours and a config of 16-bit levels. Read has Entries turn
// the text into keys and values, looks up the levels of the named colours, then hands the palette
// entry to ReadPaletteValue. Both routes parse a number with Level16 and scale it with Level8,
// which raises one shared clamped flag, so a file gets at most one note about it. Write goes the
// other way, multiplying by 257.
static const struct {
  const char *prefix;
  NamedColor named;
} NamedKeys[] = {
    {"back", BackgroundColor},
    {"text", ForegroundColor},
    {"cursor", CursorColor},
};
// The order is that of the level arrays in Read and Write: red, green, blue.
static const char *const Levels[3] = {"_red", "_green", "_blue"};

static std::string ColorName(int c) {
  return "palette's colour " + std::to_string(c);
}

static bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A level as the file gives it, a decimal; -1 when the text is none.
static long Level16(const std::string &s) {
  // Six digits at most keep std::stol within a long's range, and as no sign is accepted, -1 cannot
  // be a level from the file.
  std::string v = Trim(s);
  if (v.empty() || v.size() > 6 ||
      v.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stol(v);
}

// Tilda shows a level above 65535 (the collection's files have 65792 for
// full levels) as full.
static uint8_t Level8(long level16, bool *clamped) {
  *clamped = *clamped || level16 > 65535;
  // Adding 32767, half the divisor, rounds to the nearest: 32896 gives 8421247 / 65535, which is
  // 128, and 65535 gives 255.
  return uint8_t((std::min(level16, 65535L) * 255 + 32767) / 65535);
}

// The lines as key and value, a "{" list joined to the line of its "}".
static std::vector<IniEntry> Entries(const std::string &text) {
  std::vector<IniEntry> entries;
  std::vector<Line> lines = SplitLines(text);
  IniEntry e;
  for (size_t i = 0; i < lines.size(); i++) {
    if (!ReadKeyLine(lines[i], KeyChar,
                     "'key = value', as Tilda's config lines are", &e))
      continue;
    // Joined lines are used up by moving i on, so "palette = {1, 2," and "3}" give the value "{1,
    // 2, 3}". A list that is not closed takes in the rest of the file.
    if (StartsWith(e.value, "{"))
      while (e.value.find('}') == std::string::npos && i + 1 < lines.size())
        e.value += " " + Trim(lines[++i].text);
    entries.push_back(e);
  }
  return entries;
}

static void ReadPaletteValue(const IniEntry &e, Palette *p,
                             bool set[PaletteColors], bool *clamped) {
  const std::string &v = e.value;
  std::vector<long> levels;
  bool listed = v.size() >= 2 && v.front() == '{' && v.back() == '}';
  // Starts past the "{". The value ends in "}", so find_first_of finds an end for each piece, and
  // that last "}" moves at to v.size(), which ends the loop. An empty piece, as in "{1,}" or "{}",
  // reads as -1 and the list is refused.
  size_t at = 1;
  while (listed && at < v.size()) {
    size_t end = v.find_first_of(",}", at);
    long level = Level16(v.substr(at, end - at));
    listed = level >= 0;
    levels.push_back(level);
    at = end + 1;
  }
  if (!listed || levels.size() != 3 * PaletteColors)
    throw BadValue("palette must be {48 numbers}: red, green and blue of "
                   "each colour, 0 to 65535",
                   e.line);
  for (int c = 0; c < PaletteColors; c++) {
    const long *rgb = &levels[size_t(3 * c)];
    p->ansi[c] = {Level8(rgb[0], clamped), Level8(rgb[1], clamped),
                  Level8(rgb[2], clamped)};
    set[c] = true;
  }
}

static Palette Read(const std::string &text, const ReadOptions &,
                    bool set[PaletteColors], std::vector<std::string> *notes) {
  std::vector<IniEntry> entries = Entries(text);
  Palette p;
  bool clamped = false;
  for (const auto &k : NamedKeys) {
    long level[3];
    int given = 0, line = 0;
    for (int i = 0; i < 3; i++)
      for (const IniEntry &e : entries)
        if (e.key == k.prefix + std::string(Levels[i])) {
          level[i] = Level16(e.value);
          if (level[i] < 0)
            throw BadValue(e.key + " must be a number, 0 to 65535", e.line);
          given++, line = e.line;
        }
    if (given > 0 && given < 3)
      throw BadValue(std::string(k.prefix) + "_red, " + k.prefix +
                         "_green and " + k.prefix + "_blue go together",
                     line);
    if (given == 3)
      p.Give(k.named, {Level8(level[0], &clamped), Level8(level[1], &clamped),
                       Level8(level[2], &clamped)});
  }
  // A later palette replaces all sixteen colours of an earlier one; without a palette, set is left
  // as the caller passed it.
  for (const IniEntry &e : entries)
    if (e.key == "palette")
      ReadPaletteValue(e, &p, set, &clamped);
  if (clamped)
    notes->push_back("levels above 65535 read as 65535, as Tilda shows them");
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  for (const auto &k : NamedKeys) {
    if (!p.has[k.named])
      continue;
    const Color &c = p.named[k.named];
    // The factor 257 stretches 0 to 255 over 0 to 65535 exactly: 128 becomes 32896, which Level8
    // turns back into 128.
    const uint8_t level[3] = {c.red, c.green, c.blue};
    for (int i = 0; i < 3; i++)
      out += k.prefix + std::string(Levels[i]) + " = " +
             std::to_string(level[i] * 257) + "\n";
  }
  out += "palette = {";
  for (int c = 0; c < PaletteColors; c++) {
    const Color &v = p.ansi[c];
    out += (c ? ", " : "") + std::to_string(v.red * 257) + ", " +
           std::to_string(v.green * 257) + ", " + std::to_string(v.blue * 257);
  }
  return out + "}\n";
}

extern const Format TildaFormat = {
    "tilda",
    "Tilda's config: palette = {48 levels 0 to 65535}, back_red, ...",
    Read,
    Write,
    true,
    ColorName,
    nullptr,
    "",
    BackgroundAndForeground | Named(CursorColor),
    NoNamedColors,
    0};
