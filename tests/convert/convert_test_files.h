// What the converter's tests share: a file's bytes, a sample's, a colour
// as the "rrggbb" the tests compare, and a text's lines.
#pragma once
#include "palette.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The whole file; empty where there is none.
inline std::string FileText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file of tests/convert/samples.
inline std::string Sample(const std::string &name) {
  return FileText(std::string(KLVT_CONVERT_SAMPLES) + "/" + name);
}

inline std::string Hex(const Color &c) {
  char s[8];
  snprintf(s, sizeof s, "%02x%02x%02x", c.red, c.green, c.blue);
  return s;
}

// The lines as getline splits them: a CR before the LF stays.
inline std::vector<std::string> LinesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}
