// What klvt says when the environment cannot show the desktop.
#include "terminal_abilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
// Sets (or, for nullptr, unsets) an environment variable for one test and
// puts the old value back afterwards.
class Environment {
public:
  Environment(const char *name, const char *value) : name_(name) {
    const char *old = getenv(name);
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Environment() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char *name_;
  bool had_;
  std::string old_;
};
} // namespace

// The locale variables are read in the order LC_ALL, LC_CTYPE, LANG
// (locale(7)): the message names the one that decided, since setting a
// later one changes nothing while an earlier one is set.
TEST(TerminalAbilities, TheLocaleRefusalNamesTheVariableThatDecides) {
  const struct {
    const char *lcAll, *lcCtype, *lang;
    const char *says;
  } cases[] = {
      {"C", nullptr, "C.UTF-8", "(LC_ALL is C): set LC_ALL to"},
      {"POSIX", "C.UTF-8", nullptr, "(LC_ALL is POSIX): set LC_ALL to"},
      {"", "en_US.ISO-8859-1", "C.UTF-8",
       "(LC_CTYPE is en_US.ISO-8859-1): set LC_CTYPE to"},
      {nullptr, nullptr, "de_DE", "(LANG is de_DE): set LANG to"},
      {nullptr, nullptr, nullptr, "(LANG is not set): set LANG to"},
      {"", "", "", "(LANG is not set): set LANG to"},
  };
  Environment term("TERM", "xterm");
  for (const auto &k : cases) {
    Environment all("LC_ALL", k.lcAll), ctype("LC_CTYPE", k.lcCtype),
        lang("LANG", k.lang);
    std::string refusal = DesktopRefusal();
    EXPECT_EQ(refusal.rfind("the desktop draws with UTF-8 characters, and "
                            "this locale is not UTF-8 ",
                            0),
              0u)
        << refusal;
    EXPECT_NE(refusal.find(k.says), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("a UTF-8 locale such as C.UTF-8"), std::string::npos)
        << refusal;
  }
}

TEST(TerminalAbilities, AUtf8LocaleIsNoRefusal) {
  Environment term("TERM", "xterm"), all("LC_ALL", nullptr),
      ctype("LC_CTYPE", "C.UTF-8"), lang("LANG", "C");
  EXPECT_EQ(DesktopRefusal(), "");
}
