// Reading TOML.
#include "toml_file.h"

#include "format.h"

#include <cstdio>

// Reads TOML through toml++ and writes strings in its quoting. The nodes of a table from LoadToml
// know their source lines, which LineOf and TextAt report.
toml::table LoadToml(const std::string &text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error &e) {
    throw BadInput(std::string(e.description()), int(e.source().begin.line));
  }
}

int LineOf(const toml::node &node) {
  return int(node.source().begin.line);
}

std::string TextAt(const toml::table &table, const std::string &path,
                   bool *found, int *line) {
  const toml::node *node = table.at_path(path).node();
  *found = node != nullptr;
  // A missing path leaves *line untouched, so callers must look at *found first.
  if (!node)
    return "";
  *line = LineOf(*node);
  if (!node->is_string())
    throw BadValue(path + " must be a string", *line);
  return **node->as_string();
}

std::string TomlString(const std::string &s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04x", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}
