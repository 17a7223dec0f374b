// The formats as the README and the manual page list them: a row or an
// entry for every format of the table, none for a format it lacks, and
// the README's row saying what the table says (the ways, the named
// colours, the line about it), so that a format added or changed cannot
// leave the documents behind.
#include "convert_test_files.h"
#include "format.h"

#include <gtest/gtest.h>
#include <set>

static std::string NamedList(unsigned set) {
  std::string names;
  for (int n = 0; n < NamedColors; n++)
    if (set & Named(NamedColor(n)))
      names += std::string(names.empty() ? "" : ", ") + NamedColorNames[n];
  return names.empty() ? "none" : names;
}

// The README's row of a format, as the table gives it.
static std::string ReadmeRow(const Format &f) {
  return std::string("| `") + f.name + "` | " + Directions(f) + " | " +
         NamedList(f.named) + " | " + f.about + " |";
}

// The rows between the README's marks.
static std::vector<std::string> ReadmeRows() {
  std::vector<std::string> rows;
  bool in = false;
  for (const std::string &line :
       LinesOf(FileText(std::string(KLVT_SOURCE_DIR) + "/README.md"))) {
    if (line.find("<!-- formats begin") == 0)
      in = true;
    else if (line.find("<!-- formats end") == 0)
      in = false;
    else if (in && line.find("| `") == 0)
      rows.push_back(line);
  }
  return rows;
}

TEST(FormatDocs, TheReadmeHasARowForEachFormatAsTheTableHasIt) {
  std::vector<std::string> rows = ReadmeRows(), want;
  for (int i = 0; i < FormatCount; i++)
    want.push_back(ReadmeRow(*Formats[i]));
  std::string table;
  for (const std::string &row : want)
    table += row + "\n";
  EXPECT_EQ(rows, want) << "the README's rows, as the table has them:\n"
                        << table;
}

// The manual's FORMATS section: an entry ".TP" then ".B name" each.
TEST(FormatDocs, TheManualHasAnEntryForEachFormat) {
  std::vector<std::string> lines = LinesOf(
      FileText(std::string(KLVT_SOURCE_DIR) + "/docs/man/klvt-convert.1"));
  std::set<std::string> entries, want;
  bool in = false;
  for (size_t i = 0; i + 1 < lines.size(); i++) {
    if (lines[i].find(".SH") == 0)
      in = lines[i] == ".SH FORMATS";
    if (in && lines[i] == ".TP" && lines[i + 1].find(".B ") == 0)
      entries.insert(lines[i + 1].substr(3));
  }
  for (int i = 0; i < FormatCount; i++)
    want.insert(Formats[i]->name);
  EXPECT_EQ(entries, want);
}
