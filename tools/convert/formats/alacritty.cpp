// Alacritty's colours: TOML tables [colors.normal] and [colors.bright]
// with black, red, green, yellow, blue, magenta, cyan and white as
// "#rrggbb" or "0xrrggbb". Alacritty's older YAML files (before 0.13)
// hold the same under colors: normal: and bright:; they are read too.
#include "color_text.h"
#include "format.h"
#include "toml_file.h"
#include "yaml_file.h"

static bool IsYaml(const std::string &text) {
  return text.find("[colors") == std::string::npos &&
         text.find("colors:") != std::string::npos;
}

static bool Looks(const std::string &text) {
  if (IsYaml(text))
    return text.find("normal:") != std::string::npos;
  return text.find("[colors.normal]") != std::string::npos ||
         text.find("[colors.bright]") != std::string::npos;
}

static std::string KeyOf(int c) {
  return std::string(c < 8 ? "normal." : "bright.") + AnsiNames[c & 7];
}

static const int Spellings = HashHex | ZeroXHex;

static Palette ReadYaml(const std::string &text) {
  const YAML::Node root = LoadYaml(text);
  const YAML::Node colors = ChildOf(root, "colors");
  Palette p;
  bool set[PaletteColors] = {};
  for (int c = 0; c < PaletteColors; c++) {
    const YAML::Node group = ChildOf(colors, c < 8 ? "normal" : "bright");
    bool found;
    int line;
    std::string value = ScalarOf(group, AnsiNames[c & 7], &found, &line);
    if (found)
      p.ansi[c] = ReadColor(value, Spellings, line), set[c] = true;
  }
  RequireAll(set, [](int c) { return "colors." + KeyOf(c); });
  return p;
}

static Palette Read(const std::string &text, std::vector<std::string> *) {
  if (IsYaml(text))
    return ReadYaml(text);
  toml::table root = LoadToml(text);
  Palette p;
  bool set[PaletteColors] = {};
  for (int c = 0; c < PaletteColors; c++) {
    bool found;
    int line;
    std::string value = TextAt(root, "colors." + KeyOf(c), &found, &line);
    if (found)
      p.ansi[c] = ReadColor(value, Spellings, line), set[c] = true;
  }
  RequireAll(set, [](int c) { return "colors." + KeyOf(c); });
  return p;
}

static std::string Write(const Palette &p) {
  std::string out;
  if (!p.name.empty())
    out += "# " + OneLine(p.name) + "\n";
  for (int c = 0; c < PaletteColors; c++) {
    if (c % 8 == 0)
      out += std::string(c ? "\n" : "") + "[colors." +
             (c < 8 ? "normal" : "bright") + "]\n";
    out +=
        std::string(AnsiNames[c & 7]) + " = \"" + HashColor(p.ansi[c]) + "\"\n";
  }
  return out;
}

extern const Format AlacrittyFormat = {
    "alacritty",
    "alacritty.toml's [colors.normal] and [colors.bright] (and the old YAML)",
    Looks,
    Read,
    Write,
    true};
