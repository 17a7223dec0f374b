// The pieces of --keep that need no terminal: keys set in INI-style files
// with every other byte kept, the undo record's round trip, and a keep's
// plan applied all or nothing.
#include "ini_keys.h"
#include "keep_plan.h"
#include "keep_undo.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row of the table: WithIniKeys gets before, section, keys and style, and its whole result
// must equal after, so a single stray byte anywhere fails the row. The section is a path from the
// outer name to the inner one, and an empty path means keys outside any section. The what text
// only labels a failure.
struct IniCase {
  const char *what;
  std::string before;
  std::vector<std::string> section;
  std::vector<IniKey> keys;
  IniStyle style;
  std::string after;
};

// The indent counts once per level of the path: with {"profiles", "default"} an added [[default]]
// stands two spaces in, and its keys four.
IniStyle Nested() {
  IniStyle s;
  s.separator = " = ";
  s.nestedIndent = "  ";
  return s;
}
// Used with an empty section path, so only the text between name and value differs from the
// default style.
IniStyle Resources() {
  IniStyle s;
  s.separator = ": ";
  return s;
}

// The layouts of the terminals' own files: xfce4-terminal's terminalrc
// and LXTerminal's lxterminal.conf (GLib key files), Terminator's config
// (ConfigObj), ~/.Xresources, mlterm's main (no sections).
const IniCase IniCases[] = {
    {"a key replaced in place, comments and order kept",
     "# mine\n[Configuration]\nFontName=Mono 9\nColorForeground=#ffffff\n"
     "MiscBell=TRUE\n",
     {"Configuration"},
     {{"ColorForeground", "#aaaaaa"}},
     IniStyle(),
     "# mine\n[Configuration]\nFontName=Mono 9\nColorForeground=#aaaaaa\n"
     "MiscBell=TRUE\n"},
    {"a key added after the section's last, before its blank lines",
     "[general]\nfontname=Mono 10\n\n[shortcut]\nnew_tab_accel=<CTRL>t\n",
     {"general"},
     {{"bgcolor", "#000000"}},
     IniStyle(),
     "[general]\nfontname=Mono 10\nbgcolor=#000000\n\n[shortcut]\n"
     "new_tab_accel=<CTRL>t\n"},
    {"the same key in another section left alone",
     "[a]\nk=1\n[b]\nk=2\n",
     {"b"},
     {{"k", "3"}},
     IniStyle(),
     "[a]\nk=1\n[b]\nk=3\n"},
    {"a key twice in its section: both lines take the value",
     "[s]\nk=1\nj=0\nk=2\n",
     {"s"},
     {{"k", "9"}},
     IniStyle(),
     "[s]\nk=9\nj=0\nk=9\n"},
    {"a section not there added at the end, after a blank line",
     "[other]\nx=1",
     {"Configuration"},
     {{"ColorPalette", "#000000;#aa0000"}},
     IniStyle(),
     "[other]\nx=1\n\n[Configuration]\nColorPalette=#000000;#aa0000\n"},
    {"an empty file",
     "",
     {"General"},
     {{"colorScheme", "KLVT"}},
     IniStyle(),
     "[General]\ncolorScheme=KLVT\n"},
    {"CR LF line ends kept, and used for the lines added",
     "[s]\r\na=1\r\n",
     {"s"},
     {{"a", "2"}, {"b", "3"}},
     IniStyle(),
     "[s]\r\na=2\r\nb=3\r\n"},
    {"a nested section's keys before its own subsections",
     "[global_config]\n  borderless = True\n[profiles]\n  [[default]]\n"
     "    show_titlebar = False\n    palette = \"#000000\"\n[layouts]\n",
     {"profiles", "default"},
     {{"palette", "\"#111111\""}, {"use_theme_colors", "False"}},
     Nested(),
     "[global_config]\n  borderless = True\n[profiles]\n  [[default]]\n"
     "    show_titlebar = False\n    palette = \"#111111\"\n"
     "    use_theme_colors = False\n[layouts]\n"},
    {"a nested section added inside its parent, not after the next",
     "[profiles]\n  [[other]]\n    x = 1\n[layouts]\n  [[default]]\n",
     {"profiles", "default"},
     {{"palette", "\"#111111\""}},
     Nested(),
     "[profiles]\n  [[other]]\n    x = 1\n  [[default]]\n"
     "    palette = \"#111111\"\n[layouts]\n  [[default]]\n"},
    {"X resources: the line of the name replaced, comments kept",
     "! mine\nXTerm*background: white\nXTerm*scrollBar: false\n",
     {},
     {{"XTerm*background", "#000000"}, {"XTerm*foreground", "#aaaaaa"}},
     Resources(),
     "! mine\nXTerm*background: #000000\nXTerm*scrollBar: false\n"
     "XTerm*foreground: #aaaaaa\n"},
    {"a commented-out key is no key",
     "# fg_color=black\nscrollbar_mode=none\n",
     {},
     {{"fg_color", "#aaaaaa"}},
     IniStyle(),
     "# fg_color=black\nscrollbar_mode=none\nfg_color=#aaaaaa\n"},
};

// EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
TEST(IniKeys, EachCase) {
  for (const IniCase &c : IniCases)
    EXPECT_EQ(WithIniKeys(c.before, c.section, c.keys, c.style), c.after)
        << c.what;
}

// The key stands in both sections with different values: a lookup that ignored the section would
// give "x", the first one.
TEST(IniKeys, ValueOfAKeyInItsSection) {
  std::string rc = "[General]\nDefaultProfile=x\n[Desktop Entry]\n"
                   "DefaultProfile=Mine.profile\n";
  // Left without a value on purpose of the check below: IniValue has to set it on both outcomes,
  // since it is read after each call.
  bool found;
  EXPECT_EQ(IniValue(rc, {"Desktop Entry"}, "DefaultProfile", &found),
            "Mine.profile");
  EXPECT_TRUE(found);
  // ColorScheme is in neither section, and the flag is still true from the call before, so it must
  // be cleared and not just left alone.
  IniValue(rc, {"Desktop Entry"}, "ColorScheme", &found);
  EXPECT_FALSE(found);
}

// TempFolder is a base so that the tests can call Path, Put, Get and Names directly. GoogleTest
// builds a new fixture object for each test, so no test sees another's files through it.
class Keep : public ::testing::Test, protected TempFolder {
protected:
  Keep() : TempFolder("klvt-convert-keep") {}
};

TEST_F(Keep, UndoRecordComesBackByteForByte) {
  UndoRecord r;
  // The length 15 is needed: built from the literal alone, the string would end at the zero byte
  // and hold just "x". The bytes also hold a line shaped like the record's own "file" lines, so a
  // reader that looked for such lines inside the contents would go wrong.
  r.files.push_back({Path("a"), true, std::string("x\0y\nfile 1 2 3\n", 15)});
  r.files.push_back({Path("b c"), false, ""});
  // A value with a line end inside it, which a reader taking one line per value would cut after
  // the comma.
  r.settings.push_back(
      {"org.x:/p/", "palette", "['#000000',\n'#ffffff']", false});
  r.settings.push_back({"org.x:/p/", "use-theme-colors", "true", true});
  r.folders = {Path("new"), Path("new/er")};
  std::string error;
  std::vector<std::string> made;
  ASSERT_TRUE(SaveUndo(Path("state/keep/t.undo"), r, &error, &made)) << error;
  // The folders SaveUndo had to make are handed back, the outer before the inner.
  EXPECT_EQ(made,
            (std::vector<std::string>{Path("state"), Path("state/keep")}));
  struct stat st;
  ASSERT_EQ(stat(Path("state/keep/t.undo").c_str(), &st), 0);
  // The mask 077 covers the group's and others' bits: mode 0600 gives 0, while 0644 would give
  // 044.
  EXPECT_EQ(st.st_mode & 077, 0u) << "the record is the user's alone";
  UndoRecord back;
  bool exists;
  ASSERT_TRUE(LoadUndo(Path("state/keep/t.undo"), &back, &exists, &error));
  ASSERT_TRUE(exists);
  // ASSERT here, as the lines below index the vector and must not run on a shorter one.
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].bytes, r.files[0].bytes);
  EXPECT_TRUE(back.files[0].exists);
  EXPECT_EQ(back.files[1].path, Path("b c"));
  EXPECT_FALSE(back.files[1].exists);
  ASSERT_EQ(back.settings.size(), 2u);
  EXPECT_EQ(back.settings[0].value, r.settings[0].value);
  EXPECT_TRUE(back.settings[1].isDefault);
  EXPECT_EQ(back.folders, r.folders);
}

// The first text ends three bytes after its "file" line, the second has one number fewer on that
// line, and the third starts with another first line. All must give the same message.
TEST_F(Keep, ARecordCutShortOrNotOursIsRefused) {
  for (const std::string &text :
       {std::string("klvt-convert keep undo 1\nfile 1 3 5\nabc"),
        std::string("klvt-convert keep undo 1\nfile 1 3\nabc\n"),
        std::string("some other file\n")}) {
    Put("bad.undo", text);
    UndoRecord r;
    bool exists;
    std::string error;
    EXPECT_FALSE(LoadUndo(Path("bad.undo"), &r, &exists, &error)) << text;
    EXPECT_NE(error.find("not a record klvt-convert wrote"), std::string::npos);
  }
}

TEST_F(Keep, SecondKeepRecordsOnlyWhatTheFirstDidNotTouch) {
  Put("one", "the user's\n");
  KeepPlan first;
  std::string error;
  auto same = [](const std::string &t) { return t + "kept\n"; };
  ASSERT_TRUE(PlanFile(&first, Path("one"), same, &error));
  UndoRecord r;
  RecordBefore(first, &r);
  // Stands in for applying the first plan: the text is what the edit makes of the file, so the
  // second plan finds "one" already changed.
  Put("one", "the user's\nkept\n");
  KeepPlan second;
  ASSERT_TRUE(PlanFile(&second, Path("one"), same, &error));
  ASSERT_TRUE(PlanFile(&second, Path("two"), same, &error));
  // The record has an entry for "one" by now, which must stay as it is. Overwriting it would store
  // "the user's\nkept\n", and the user's own text could no longer be put back.
  RecordBefore(second, &r);
  // Two and not three: "one" from the first keep, and "two", which does not exist yet and is
  // recorded as absent.
  ASSERT_EQ(r.files.size(), 2u);
  EXPECT_EQ(r.files[0].bytes, "the user's\n");
  EXPECT_FALSE(r.files[1].exists);
}

// Refused before anything is written: a link, a read-only file, an
// unreadable one, one that is no UTF-8 text, a folder.
TEST_F(Keep, FilesItMustNotReplaceAreRefused) {
  Put("target", "x=1\n");
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  Put("readonly", "x=1\n");
  chmod(Path("readonly").c_str(), 0444);
  Put("unreadable", "x=1\n");
  // Write permission alone, so that it is the reading that fails.
  chmod(Path("unreadable").c_str(), 0200);
  // The length keeps the two zero bytes. FFh occurs nowhere in UTF-8.
  Put("binary", std::string("\xff\xfe\0\0", 4));
  mkdir(Path("folder").c_str(), 0755);
  struct Case {
    const char *name, *why;
  } cases[] = {{"link", "symbolic link"},
               {"readonly", "read-only"},
               {"unreadable", "not readable"},
               {"binary", "UTF-8"},
               {"folder", "directory"}};
  for (const Case &c : cases) {
    // root reads and writes whatever the mode says.
    if (getuid() == 0 && (std::string(c.name) == "readonly" ||
                          std::string(c.name) == "unreadable"))
      continue;
    KeepPlan plan;
    std::string error;
    // The edit gives the text back unchanged, so a refusal can only come from the file itself.
    EXPECT_FALSE(PlanFile(
        &plan, Path(c.name), [](const std::string &t) { return t; }, &error))
        << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // The refused link was not written through to its target.
  EXPECT_EQ(Get("target"), "x=1\n");
}

// A step that fails once others are written: those are put back, a new
// file goes again with the folders made for it, and no temporary is left.
TEST_F(Keep, AFailingStepPutsBackWhatWasWritten) {
  // Both folders exist before the plan, so putting back must leave them, unlike c and c/d.
  mkdir(Path("a").c_str(), 0755);
  mkdir(Path("b").c_str(), 0755);
  Put("a/config", "the user's\n");
  // Every temporary name taken: the write fails only once it is tried.
  for (int n = 0; n < 100; n++) {
    // "b/KLVT0000.TMP" takes 14 characters and the closing zero, well within 24.
    char name[24];
    snprintf(name, sizeof name, "b/KLVT%04d.TMP", n);
    Put(name, "");
  }
  KeepPlan plan;
  std::string error;
  auto edit = [](const std::string &t) { return t + "kept\n"; };
  ASSERT_TRUE(PlanFile(&plan, Path("a/config"), edit, &error));
  ASSERT_TRUE(PlanFile(&plan, Path("a/new"), edit, &error));
  ASSERT_TRUE(PlanFile(&plan, Path("c/d/new"), edit, &error));
  // Planned last, so that a changed file, a new file and a new file in new folders come before the
  // step that fails.
  ASSERT_TRUE(PlanFile(&plan, Path("b/config"), edit, &error));
  EXPECT_FALSE(ApplyPlan(&plan, &error));
  EXPECT_NE(error.find("nothing changed"), std::string::npos) << error;
  EXPECT_EQ(Get("a/config"), "the user's\n");
  // The exact set shows both that "new" is gone and that no temporary stayed. In b the names put
  // there above remain, so there only "config" is looked for.
  EXPECT_EQ(Names("a"), std::set<std::string>{"config"});
  EXPECT_EQ(Names("b").count("config"), 0u);
  EXPECT_EQ(Names().count("c"), 0u);
}

} // namespace
