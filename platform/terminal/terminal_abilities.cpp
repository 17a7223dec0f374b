// Reading TERM and the locale.
#include "terminal_abilities.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

bool TermIsDumb(const char *term) {
  return term == nullptr || *term == 0 || strcmp(term, "dumb") == 0;
}

static bool Set(const char *s) {
  return s != nullptr && *s != 0;
}

bool LocaleIsUtf8(const char *lcAll, const char *lcCtype, const char *lang) {
  const char *name = Set(lcAll) ? lcAll : Set(lcCtype) ? lcCtype : lang;
  return Set(name) && (strcasestr(name, "UTF-8") != nullptr ||
                       strcasestr(name, "UTF8") != nullptr);
}

std::string DesktopRefusal() {
  const char *term = getenv("TERM");
  if (TermIsDumb(term))
    return std::string("the desktop needs a terminal that moves its cursor "
                       "and shows colours, and TERM ") +
           (Set(term) ? "is " + std::string(term) : std::string("is not set"));
  if (!LocaleIsUtf8(getenv("LC_ALL"), getenv("LC_CTYPE"), getenv("LANG")))
    return "the desktop draws with UTF-8 characters, and this locale is not "
           "UTF-8: set LANG to a UTF-8 locale such as C.UTF-8";
  return "";
}
