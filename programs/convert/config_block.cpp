// The marked block in a configuration file, and the careful replacing of
// that file.
#include "config_block.h"

#include "palette_file.h"
#include "settings_scheme.h"
#include "text_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

static const char *const IntoFormats[] = {"kitty",          "alacritty",
                                          "alacritty-yaml", "foot",
                                          "xresources",     "windows-terminal"};

static const char BeginMark[] = "klvt-convert palette begin";
static const char EndMark[] = "klvt-convert palette end";

bool IsIntoFormat(const Format &f) {
  for (const char *name : IntoFormats)
    if (std::string(f.name) == name)
      return true;
  return false;
}

std::string IntoFormatNames() {
  std::string names;
  for (const char *name : IntoFormats)
    names += std::string(names.empty() ? "" : ", ") + name;
  return names;
}

// X resources go through cpp, which "#" lines would upset.
static std::string CommentOf(const Format &f) {
  return std::string(f.name) == "xresources" ? "!" : "#";
}

static bool HasSuffix(const std::string &s, const std::string &suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The format a configuration file's name says.
static const char *FormatOfName(const std::string &path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  if (HasSuffix(base, ".conf"))
    return "kitty";
  if (HasSuffix(base, ".yml") || HasSuffix(base, ".yaml"))
    return "alacritty-yaml";
  if (HasSuffix(base, ".toml"))
    return "alacritty";
  if (HasSuffix(base, ".ini"))
    return "foot";
  if (HasSuffix(base, "Xresources") || HasSuffix(base, "Xdefaults") ||
      HasSuffix(base, ".ad"))
    return "xresources";
  if (HasSuffix(base, ".json"))
    return "windows-terminal";
  return nullptr;
}

static const Format *ConfigFormat(const std::string &path,
                                  const std::string &text,
                                  const std::string &named,
                                  std::string *error) {
  const char *byName = FormatOfName(path);
  const Format *f = !named.empty() ? FormatNamed(named)
                    : byName       ? FormatNamed(byName)
                                   : FormatOf(text);
  // The contents say alacritty for the TOML and the YAML alike.
  if (f && named.empty() && !byName && std::string(f->name) == "alacritty" &&
      text.find("[colors") == std::string::npos)
    f = FormatNamed("alacritty-yaml");
  if (!f || !IsIntoFormat(*f)) {
    *error = "cannot tell which terminal's configuration this is; name it "
             "with --to (" +
             IntoFormatNames() + ")";
    return nullptr;
  }
  return f;
}

// The mark a line holds: 1 begin, 2 end, 0 none.
static int MarkOf(const std::string &line, const std::string &comment) {
  std::string s = Trim(line);
  if (!StartsWith(s, comment))
    return 0;
  s = Trim(s.substr(comment.size()));
  return StartsWith(s, BeginMark) ? 1 : StartsWith(s, EndMark) ? 2 : 0;
}

struct Block {
  size_t begin = std::string::npos, end = 0; // bytes, end past its line
  int line = 0, lastLine = 0;
};

// Where the text's block stands; begin is npos when it has none.
static Block FindBlock(const std::string &text, const std::string &comment) {
  Block b;
  size_t at = 0;
  int number = 0, open = 0;
  while (at < text.size()) {
    size_t eol = text.find('\n', at);
    size_t next = eol == std::string::npos ? text.size() : eol + 1;
    number++;
    int mark = MarkOf(text.substr(at, next - at), comment);
    if (mark == 1 && b.begin != std::string::npos)
      throw BadInput("a second klvt-convert block begins here (the first on "
                     "line " +
                         std::to_string(b.line) +
                         "); keep one, and --into replaces it",
                     number);
    if (mark == 1)
      b.begin = at, b.line = number, open = number;
    if (mark == 2 && !open)
      throw BadInput("a klvt-convert block ends here that never began", number);
    if (mark == 2)
      b.end = next, b.lastLine = number, open = 0;
    at = next;
  }
  if (open)
    throw BadInput("a klvt-convert block begins here and never ends", open);
  return b;
}

static size_t IndentOf(const std::string &line) {
  return line.find_first_not_of(' ') == std::string::npos
             ? line.size()
             : line.find_first_not_of(' ');
}

static bool Blank(const std::string &line) {
  std::string t = Trim(line);
  return t.empty() || t[0] == '#';
}

// alacritty's tables of named colours, which it takes once each: where
// the user's own file sets one up, the user's stays and the block leaves
// the theme's colours of that table out, and says so.
static const struct {
  const char *table;
  unsigned named;
} AlacrittyTables[] = {
    {"primary", BackgroundAndForeground | Named(BoldColor)},
    {"cursor", CursorColors},
    {"selection", SelectionColors},
};

// The tables the user's lines (rest: the file without the block) set up:
// [colors.primary] in the TOML, primary: under colors: in the YAML.
static std::vector<std::string> UsersAlacrittyTables(const std::string &rest,
                                                     bool yaml) {
  std::vector<std::string> tables;
  bool inColors = false;
  size_t indent = 0;
  for (const Line &l : SplitLines(rest)) {
    std::string s = Trim(l.text);
    size_t n = IndentOf(l.text);
    if (yaml && !Blank(l.text) && n == 0)
      inColors = StartsWith(l.text, "colors:"), indent = 0;
    else if (yaml && !Blank(l.text) && inColors)
      indent = indent ? indent : n;
    for (const auto &t : AlacrittyTables)
      if (yaml ? inColors && n == indent &&
                     StartsWith(s, t.table + std::string(":"))
               : s == "[colors." + std::string(t.table) + "]")
        tables.push_back(t.table);
  }
  return tables;
}

// p without the named colours of the tables the user has set up, each
// said in a note.
static Palette WithoutUsersTables(const std::string &rest, const Format &f,
                                  const Palette &p,
                                  std::vector<std::string> *notes) {
  Palette out = p;
  bool yaml = std::string(f.name) == "alacritty-yaml";
  if (!yaml && std::string(f.name) != "alacritty")
    return out;
  for (const std::string &table : UsersAlacrittyTables(rest, yaml))
    for (const auto &t : AlacrittyTables) {
      std::string names;
      for (int n = 0; n < NamedColors; n++) {
        if (table != t.table || !(t.named & Named(NamedColor(n))) ||
            !out.has[n])
          continue;
        names += (names.empty() ? "" : ", ") + std::string(NamedColorNames[n]);
        out.has[n] = false;
      }
      if (!names.empty())
        notes->push_back("the file's own colors " + table +
                         " stays, as alacritty takes it once: the theme's " +
                         names + " left out");
    }
  return out;
}

// The keys the block's colors: holds (normal:, bright:, primary:, ...).
static std::vector<std::string> BlockYamlKeys(const std::string &block) {
  std::vector<std::string> keys;
  for (const Line &l : SplitLines(block))
    if (IndentOf(l.text) == 2 && !Blank(l.text))
      keys.push_back(Trim(l.text).substr(0, Trim(l.text).find(':') + 1));
  return keys;
}

// alacritty takes one colors: mapping. Where the user's file has one (for
// the primary colours, say), the block goes inside it, at the indent of
// its keys, unless it sets one of the block's own (normal:, bright:, and
// primary: where the block has the theme's background) itself. rest is
// the text without the old block; lines are told as the file numbers
// them.
static bool IntoOwnYamlColors(const std::string &rest, const Block &old,
                              const std::string &block, const std::string &eol,
                              std::string *out) {
  std::vector<Line> lines = SplitLines(rest);
  auto lineOf = [&](int n) {
    return old.begin != std::string::npos && n >= old.line
               ? n + old.lastLine - old.line + 1
               : n;
  };
  size_t i = 0;
  while (i < lines.size() && !StartsWith(lines[i].text, "colors:"))
    i++;
  if (i == lines.size())
    return false;
  std::string value = Trim(lines[i].text.substr(7));
  if (!value.empty() && value[0] != '#')
    throw BadInput("colors: here is no mapping of keys, so the block cannot "
                   "go into it; remove it",
                   lineOf(lines[i].number));
  size_t indent = 0;
  std::vector<std::string> theirs = BlockYamlKeys(block);
  for (size_t k = i + 1; k < lines.size(); k++) {
    if (Blank(lines[k].text))
      continue;
    size_t n = IndentOf(lines[k].text);
    if (n == 0)
      break;
    indent = indent ? indent : n;
    std::string key = Trim(lines[k].text);
    for (const std::string &own : theirs)
      if (n == indent && StartsWith(key, own))
        throw BadInput("colors: sets " + key.substr(0, key.find(':')) +
                           " colours of its own, which alacritty would not "
                           "take twice; remove them",
                       lineOf(lines[k].number));
  }
  indent = indent ? indent : 2;
  // The writer's lines under its own colors:, at that indent.
  std::string nested;
  for (const Line &l : SplitLines(block)) {
    size_t n = IndentOf(l.text);
    if (l.text != "colors:")
      nested += std::string(n ? n / 2 * indent : indent, ' ') +
                l.text.substr(n) + eol;
  }
  // Right after the colors: line.
  size_t after = 0;
  for (size_t k = 0; k <= i; k++)
    after = rest.find('\n', after) + 1;
  if (after == 0)
    *out = rest + eol + nested;
  else
    *out = rest.substr(0, after) + nested + rest.substr(after);
  return true;
}

std::string WithBlock(const std::string &text, const Format &format,
                      const Palette &p) {
  std::string comment = CommentOf(format);
  Block b = FindBlock(text, comment);
  std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::string block = comment + " " + BeginMark +
                      " (klvt-convert --into rewrites this block)" + eol;
  for (const Line &l : SplitLines(format.write(p)))
    block += l.text + eol;
  block += comment + " " + EndMark + eol;
  std::string rest = b.begin == std::string::npos
                         ? text
                         : text.substr(0, b.begin) + text.substr(b.end);
  std::string composed;
  if (std::string(format.name) == "alacritty-yaml" &&
      IntoOwnYamlColors(rest, b, block, eol, &composed))
    return composed;
  if (b.begin != std::string::npos)
    return text.substr(0, b.begin) + block + text.substr(b.end);
  composed = text;
  if (!composed.empty() && composed.back() != '\n')
    composed += eol;
  return composed + block;
}

// The file's colours are the block's: the sixteen and the named colours
// the block has.
static bool SameColors(const Palette &file, const Palette &block) {
  for (int c = 0; c < PaletteColors; c++)
    if (!(file.ansi[c] == block.ansi[c]))
      return false;
  for (int n = 0; n < NamedColors; n++)
    if (block.has[n] && (!file.has[n] || !(file.named[n] == block.named[n])))
      return false;
  return true;
}

// The file as it will be, read back as the terminal would read it: a
// colour set again after the block, or a file that no longer parses, is
// refused here rather than found by the user. What klvt-convert cannot
// read in the user's own lines (the file before says the same) is for the
// terminal to judge; *note says so.
static void CheckReadBack(const std::string &text, const std::string &before,
                          const Format &format, const Palette &p,
                          std::string *note) {
  std::vector<std::string> notes;
  Palette back;
  try {
    back = ReadPalette(format, text, ReadOptions(), &notes);
  } catch (const BadInput &e) {
    try {
      ReadPalette(format, before, ReadOptions(), &notes);
    } catch (const BadInput &old) {
      if (std::string(old.what()) == e.what()) {
        *note = std::to_string(e.line) + ": beyond klvt-convert (" + e.what() +
                "); the block is in, but see that " + format.name +
                " takes the file";
        return;
      }
    }
    throw BadInput(std::string("with the palette in it, the file would not "
                               "load: ") +
                       e.what(),
                   e.line);
  }
  if (!SameColors(back, p))
    throw BadInput("the file sets colours of its own after the klvt-convert "
                   "block, so the palette would not show; remove them");
}

// The resource a line sets ("XTerm*color1"), or "" for none.
static std::string ResourceOf(const std::string &line) {
  std::string s = Trim(line);
  size_t colon = s.find(':');
  if (s.empty() || s[0] == '!' || s[0] == '#' || colon == std::string::npos)
    return "";
  return Trim(s.substr(0, colon));
}

// In X resources the more particular name wins, wherever it stands: an
// "XTerm*color1" of the user's beats the block's "*color1" in xterm, and
// an "XTerm*background" its "*background". That may be meant (for one
// program only), so it is said, not refused.
static std::string ParticularColors(const std::string &text) {
  Block b = FindBlock(text, "!");
  std::vector<Line> lines = SplitLines(text);
  auto inBlock = [&](const Line &l) {
    return b.begin != std::string::npos && l.number >= b.line &&
           l.number <= b.lastLine;
  };
  std::vector<std::string> blocks; // "color1", "background", ...
  for (const Line &l : lines)
    if (inBlock(l) && StartsWith(ResourceOf(l.text), "*"))
      blocks.push_back(ResourceOf(l.text).substr(1));
  for (const Line &l : lines) {
    std::string name = ResourceOf(l.text);
    std::string last = name.substr(name.find_last_of("*.") + 1);
    if (inBlock(l) || name.empty() ||
        std::find(blocks.begin(), blocks.end(), last) == blocks.end())
      continue;
    if (name != "*" + last)
      return std::to_string(l.number) + ": " + name +
             " is more particular than the block's *" + last +
             " and wins over it where it applies";
  }
  return "";
}

// Why the file at path cannot be replaced, or "" when it can (or is not
// there yet, *exists false).
static std::string Unfit(const std::string &path, struct stat *st,
                         bool *exists) {
  *exists = lstat(path.c_str(), st) == 0;
  if (!*exists)
    return errno == ENOENT ? "" : strerror(errno);
  if (S_ISLNK(st->st_mode)) {
    char target[4096];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    std::string to = n > 0 ? std::string(target, size_t(n)) : "?";
    return "a symbolic link (to " + to +
           "): --into would replace the link with a file; give the file "
           "itself";
  }
  if (S_ISDIR(st->st_mode))
    return "a directory, not a configuration file";
  if (!S_ISREG(st->st_mode))
    return "not a plain file";
  if ((st->st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0)
    return "read-only; klvt-convert leaves it as it is";
  return "";
}

bool KeepInConfig(const Palette &p, const std::string &path,
                  const std::string &formatName, std::string *error,
                  std::string *note) {
  struct stat st;
  bool exists;
  std::string unfit = Unfit(path, &st, &exists);
  if (!unfit.empty()) {
    *error = path + ": " + unfit;
    return false;
  }
  std::string text, composed;
  const Format *format;
  try {
    if (exists)
      text = ReadInputFile(path);
    // The block would go in as UTF-8 among UTF-16, and neither kitty nor
    // the others would read the file after.
    if (IsUtf16(text))
      throw BadInput("UTF-16 text, and klvt-convert writes into UTF-8 files "
                     "only (iconv -f UTF-16 -t UTF-8 converts it)");
    format = ConfigFormat(path, text, formatName, error);
    if (!format) {
      *error = path + ": " + *error;
      return false;
    }
    Palette kept = p;
    bool json = std::string(format->name) == "windows-terminal";
    if (json && kept.name.empty())
      kept.name = "KLVT";
    // An editor's byte order mark stays first, out of the way of the
    // JSON parser and of the lines.
    std::string mark = StartsWith(text, Utf8Mark) ? Utf8Mark : "";
    std::string body = text.substr(mark.size());
    // The named colours the format must have and those it keeps none of,
    // each said, as --to says them.
    std::vector<std::string> notes, schemeNotes;
    if (!json) {
      Block old = FindBlock(body, CommentOf(*format));
      std::string rest = old.begin == std::string::npos
                             ? body
                             : body.substr(0, old.begin) + body.substr(old.end);
      kept = WithoutUsersTables(rest, *format, ForFormat(*format, p, &notes),
                                &notes);
    }
    body = json ? WithScheme(body, kept, &schemeNotes)
                : WithBlock(body, *format, kept);
    composed = mark + body;
    std::string beyond;
    if (!json)
      CheckReadBack(composed, text, *format, kept, &beyond);
    std::string particular =
        std::string(format->name) == "xresources" ? ParticularColors(body) : "";
    for (const std::string &n : {beyond, particular})
      if (!n.empty())
        *note += (note->empty() ? "" : "\nklvt-convert: ") + path + ":" + n;
    for (const std::string &n : notes)
      *note += (note->empty() ? "" : "\nklvt-convert: ") + path + ": " + n;
    if (json)
      *note = path + ": the scheme \"" + kept.name +
              "\" is there; a profile shows it with \"colorScheme\": \"" +
              kept.name + "\"";
    for (const std::string &n : schemeNotes)
      *note += "\nklvt-convert: " + path + ": " + n;
  } catch (const BadInput &e) {
    *error = path + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " +
             e.what() + "; the file is unchanged";
    return false;
  }
  if (composed == text)
    return true;
  std::string why;
  if (exists && !WriteFileAtomically(path + "~", text, &why, true, &st)) {
    *error = path + "~: not written: " + why + "; " + path + " is unchanged";
    return false;
  }
  if (!WriteFileAtomically(path, composed, &why, true,
                           exists ? &st : nullptr)) {
    *error = path + ": not written: " + why;
    return false;
  }
  return true;
}
