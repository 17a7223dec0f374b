// Konsole's colour schemes as klvt writes them: the entries Konsole reads
// (its own schemes in /usr/share/konsole have the same layout), and the
// two names in turn, so that Konsole reads each change.
#include "konsole_scheme.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {
KonsoleScheme Sample() {
  KonsoleScheme s;
  for (int c = 0; c < 16; c++)
    for (int k = 0; k < 3; k++)
      s.rgb[c][k] = uint8_t(c * 16 + k);
  const uint8_t fg[3] = {252, 252, 252}, bg[3] = {35, 38, 39};
  memcpy(s.foreground, fg, 3);
  memcpy(s.background, bg, 3);
  s.session = ":1.0/Sessions/1";
  return s;
}

// A scratch data folder and a Konsole session of the test's own.
class KonsoleFolder : public testing::Test {
protected:
  std::string folder;
  void SetUp() override {
    char name[] = "/tmp/klvt-konsole-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("KONSOLE_DBUS_SERVICE", ":1.0", 1);
    setenv("KONSOLE_DBUS_SESSION", "/Sessions/1", 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("KONSOLE_DBUS_SERVICE");
    unsetenv("KONSOLE_DBUS_SESSION");
    std::string rm = "rm -rf '" + folder + "'";
    EXPECT_EQ(system(rm.c_str()), 0);
  }
  std::string Read(const std::string &name) {
    std::ifstream in(folder + "/konsole/" + name + ".colorscheme");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};
} // namespace

TEST(KonsoleScheme, EntriesAsKonsoleReadsThem) {
  std::string text = KonsoleSchemeText(Sample());
  // ANSI 1 is [Color1], ANSI 9 its intense form; 8-bit "r,g,b".
  EXPECT_NE(text.find("[Color1]\nColor=16,17,18\n"), std::string::npos);
  EXPECT_NE(text.find("[Color1Intense]\nColor=144,145,146\n"),
            std::string::npos);
  EXPECT_NE(text.find("[Color7Intense]\nColor=240,241,242\n"),
            std::string::npos);
  EXPECT_NE(text.find("[Background]\nColor=35,38,39\n"), std::string::npos);
  EXPECT_NE(text.find("[Foreground]\nColor=252,252,252\n"), std::string::npos);
  EXPECT_EQ(text.find("[Color8]"), std::string::npos);

  KonsoleScheme back;
  ASSERT_TRUE(ParseKonsoleScheme(text, &back));
  EXPECT_EQ(KonsoleSchemeText(back), text);
  EXPECT_EQ(back.session, ":1.0/Sessions/1");
}

TEST(KonsoleScheme, OnlyWholeSchemesAreRead) {
  std::string text = KonsoleSchemeText(Sample());
  KonsoleScheme s;
  std::string cut = text.substr(0, text.find("[Color5Intense]")) +
                    text.substr(text.find("[General]"));
  EXPECT_FALSE(ParseKonsoleScheme(cut, &s)) << "an entry missing";
  std::string bad = text;
  bad.replace(bad.find("Color=16,17,18"), 14, "Color=16,17,300");
  EXPECT_FALSE(ParseKonsoleScheme(bad, &s)) << "out of range";
}

TEST_F(KonsoleFolder, TwoNamesInTurnEachShownOnce) {
  KonsoleScheme s = Sample(), now;
  EXPECT_FALSE(CurrentKonsoleScheme(&now)) << "the profile's colours";
  std::string why;
  EXPECT_EQ(ShowKonsoleScheme(s, &why), "\033]50;ColorScheme=klvt-a\a");
  EXPECT_EQ(why, "");
  s.rgb[1][0] = 255;
  EXPECT_EQ(ShowKonsoleScheme(s, &why), "\033]50;ColorScheme=klvt-b\a");
  ASSERT_TRUE(CurrentKonsoleScheme(&now));
  EXPECT_EQ(now.rgb[1][0], 255);
  EXPECT_EQ(ShowKonsoleScheme(s, &why), "\033]50;ColorScheme=klvt-a\a");
  EXPECT_NE(Read("klvt-a").find("[Color1]\nColor=255,17,18"),
            std::string::npos);

  // Another window's schemes are not this one's colours, and this window
  // takes the name that it does not show.
  setenv("KONSOLE_DBUS_SESSION", "/Sessions/2", 1);
  EXPECT_FALSE(CurrentKonsoleScheme(&now));
  EXPECT_EQ(ShowKonsoleScheme(s, &why), "\033]50;ColorScheme=klvt-b\a");
  setenv("KONSOLE_DBUS_SESSION", "/Sessions/1", 1);
  ASSERT_TRUE(CurrentKonsoleScheme(&now)) << "klvt-a is still session 1's";
  EXPECT_EQ(ShowKonsoleScheme(s, &why), "\033]50;ColorScheme=klvt-b\a");
}

TEST_F(KonsoleFolder, AFolderThatCannotBeWrittenIsSaid) {
  std::string file = folder + "/konsole";
  std::ofstream(file) << "not a folder";
  std::string why;
  EXPECT_EQ(ShowKonsoleScheme(Sample(), &why), "");
  EXPECT_NE(why.find("could not be written"), std::string::npos) << why;
}

// Konsole's own profile shows Breeze; a default profile of the user's
// names its scheme. The values are those of Konsole's scheme files.
TEST_F(KonsoleFolder, TheProfilesColoursComeFromItsSchemeFile) {
  KonsoleScheme s;
  ASSERT_TRUE(ProfileKonsoleScheme(&s));
  EXPECT_EQ(std::vector<int>(s.rgb[1], s.rgb[1] + 3),
            (std::vector<int>{237, 21, 21}));
  EXPECT_EQ(std::vector<int>(s.background, s.background + 3),
            (std::vector<int>{35, 38, 39}));
  EXPECT_EQ(s.session, "");

  std::ofstream(folder + "/konsolerc")
      << "[Desktop Entry]\nDefaultProfile=Mine.profile\n";
  ASSERT_EQ(system(("mkdir -p '" + folder + "/konsole'").c_str()), 0);
  std::ofstream(folder + "/konsole/Mine.profile")
      << "[Appearance]\nColorScheme=Linux\n\n[General]\nName=Mine\n";
  ASSERT_TRUE(ProfileKonsoleScheme(&s));
  EXPECT_EQ(std::vector<int>(s.rgb[1], s.rgb[1] + 3),
            (std::vector<int>{178, 24, 24}));
  EXPECT_EQ(std::vector<int>(s.rgb[9], s.rgb[9] + 3),
            (std::vector<int>{255, 84, 84}));
}
