// Reading TERM and the locale.
#include "terminal_abilities.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

bool TermIsDumb(const char *term) {
  return term == nullptr || *term == 0 || strcmp(term, "dumb") == 0;
}

// An empty variable counts as unset, so that it falls through to the next one.
static bool Set(const char *s) {
  return s != nullptr && *s != 0;
}

bool LocaleIsUtf8(const char *lcAll, const char *lcCtype, const char *lang) {
  // The first one set decides even when it is not UTF-8: LC_ALL=C with LANG=en_US.UTF-8 gives
  // false.
  const char *name = Set(lcAll) ? lcAll : Set(lcCtype) ? lcCtype : lang;
  // LANG is taken without a test above, so name may still be null here. Both spellings occur in
  // locale names, in either case, as in "en_US.utf8".
  return Set(name) && (strcasestr(name, "UTF-8") != nullptr ||
                       strcasestr(name, "UTF8") != nullptr);
}

std::string DesktopRefusal() {
  const char *term = getenv("TERM");
  // TERM is judged first: the locale is reported only once the terminal will do.
  if (TermIsDumb(term))
    return std::string("the desktop needs a terminal that moves its cursor "
                       "and shows colours, and TERM ") +
           (Set(term) ? "is " + std::string(term) : std::string("is not set"));
  const char *lcAll = getenv("LC_ALL"), *lcCtype = getenv("LC_CTYPE"),
             *lang = getenv("LANG");
  if (LocaleIsUtf8(lcAll, lcCtype, lang))
    return "";
  // Setting LANG cannot help while LC_ALL or LC_CTYPE is set: name the one
  // that decides.
  const char *name = Set(lcAll) ? "LC_ALL" : Set(lcCtype) ? "LC_CTYPE" : "LANG";
  // These two choices must keep the order used in LocaleIsUtf8, or the message would blame the
  // wrong variable. An empty LANG is reported as not set.
  const char *value = Set(lcAll) ? lcAll : Set(lcCtype) ? lcCtype : lang;
  return std::string("the desktop draws with UTF-8 characters, and this "
                     "locale is not UTF-8 (") +
         name + (Set(value) ? " is " + std::string(value) : " is not set") +
         "): set " + name + " to a UTF-8 locale such as C.UTF-8";
}
