// klvt-keytables: writes the copies of the PC's key words and the US
// keyboard's layout (lib/codes/pc_keys.cpp) that the page's keys.js and
// the tmux walk's klvt_walk.py carry, since JavaScript and Python cannot
// link the C++ table. Each copy stands between two marker lines of its
// file; --check says whether every copy is the table's, --update writes
// them anew.
//
//   klvt-keytables --check|--update FILE.js|FILE.py ...
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pc_keys.h"

namespace {
struct Language {
  const char *ending;
  const char *comment;
  std::string (*table)();
};

std::string Hex(unsigned value, int digits) {
  char text[8];
  snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// A string literal that JavaScript and Python both read as the text.
std::string Quoted(const char *text) {
  std::string out = "\"";
  for (; *text; text++) {
    if (*text == '\\' || *text == '"')
      out += '\\';
    out += *text;
  }
  return out + "\"";
}

std::string ScriptTable() {
  std::string out = "const PcKeyWords = {\n";
  for (int i = 0; i < NamedKeyCount; i++)
    out += "  " + std::string(NamedKeys[i].name) + ": " +
           Hex(NamedKeys[i].word, 4) + ",\n";
  out += "};\nconst UsKeyRows = [\n";
  for (const UsKeyRow &row : UsKeyRows)
    out += "  [" + Hex(row.firstScan, 2) + ", " + Quoted(row.plain) + ", " +
           Quoted(row.shifted) + "],\n";
  return out + "];\nconst UsSpaceScan = " + Hex(UsSpaceScan, 2) + ";\n";
}

std::string PythonTable() {
  std::string out = "US_KEY_ROWS = [\n";
  for (const UsKeyRow &row : UsKeyRows)
    out += "    (" + Hex(row.firstScan, 2) + ", " + Quoted(row.plain) + ", " +
           Quoted(row.shifted) + "),\n";
  return out + "]\nUS_SPACE_SCAN = " + Hex(UsSpaceScan, 2) + "\n";
}

const Language Languages[] = {{".js", "//", ScriptTable},
                              {".py", "#", PythonTable}};

const Language *LanguageOf(const std::string &path) {
  for (const Language &l : Languages) {
    std::string ending = l.ending;
    if (path.size() > ending.size() &&
        path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
      return &l;
  }
  return nullptr;
}

std::string BeginLine(const Language &l) {
  return std::string(l.comment) +
         " Written by klvt-keytables from lib/codes/pc_keys.cpp.\n";
}

std::string EndLine(const Language &l) {
  return std::string(l.comment) + " End of what klvt-keytables writes.\n";
}

bool ReadFile(const std::string &path, std::string *text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return bool(in);
}

// Checks or updates one file's copy; false, with a message, where the
// copy is missing or, on a check, differs.
bool Copy(const std::string &path, bool update) {
  const Language *l = LanguageOf(path);
  std::string text;
  if (!l) {
    fprintf(stderr, "klvt-keytables: %s: not a .js or .py file\n",
            path.c_str());
    return false;
  }
  if (!ReadFile(path, &text)) {
    fprintf(stderr, "klvt-keytables: cannot read %s\n", path.c_str());
    return false;
  }
  size_t begin = text.find(BeginLine(*l));
  size_t end = text.find(EndLine(*l));
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    fprintf(stderr, "klvt-keytables: %s has no marker lines for the table\n",
            path.c_str());
    return false;
  }
  begin += BeginLine(*l).size();
  std::string table = l->table();
  if (text.compare(begin, end - begin, table) == 0)
    return true;
  if (!update) {
    fprintf(stderr,
            "klvt-keytables: %s's key table is not lib/codes/pc_keys.cpp's:"
            " klvt-keytables --update %s writes it\n",
            path.c_str(), path.c_str());
    return false;
  }
  text.replace(begin, end - begin, table);
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    fprintf(stderr, "klvt-keytables: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
} // namespace

int main(int argc, char **argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (mode != "--check" && mode != "--update")) {
    fprintf(stderr, "usage: klvt-keytables --check|--update FILE.js|FILE.py"
                    " ...\n");
    return 2;
  }
  bool fine = true;
  for (int i = 2; i < argc; i++)
    fine = Copy(argv[i], mode == "--update") && fine;
  return fine ? 0 : 1;
}
