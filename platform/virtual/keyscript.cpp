// Key scripts: a line of key names that stands for what a person types,
// one step every KeyStepTime on the machine's clock. Names: Up Down Left
// Right Home End PgUp PgDn Ins Del Tab Enter Esc Backspace Space F1..F9;
// Alt (a tap: down for AltTapTime, then up) and F10, which is that tap as
// in klvt's terminals and the web page, so that a script of what a person
// types there means the same here; AltDown and AltUp (hold and release),
// Break (Ctrl-Break); "text" types each character, one a step
// (a character in UTF-8 as its code page 437 code); Key:HHHH gives a raw
// BIOS key word (scan code and character code in hexadecimal).
#include "cp437.h"
#include "machine.h"
#include "pc_keys.h"

#include <cstdlib>
#include <cstring>

static bool Word(const std::string &w, std::deque<KeyEvent> *out,
                 std::string *error) {
  // Before the key words: F10 is a tap of Alt here, not the PC's F10.
  static const struct {
    const char *name;
    KeyEvent::Kind kind;
  } Events[] = {{"Alt", KeyEvent::AltTap},
                {"F10", KeyEvent::AltTap},
                {"AltDown", KeyEvent::AltDown},
                {"AltUp", KeyEvent::AltUp},
                {"Break", KeyEvent::Break}};
  for (const auto &e : Events)
    if (w == e.name) {
      out->push_back({e.kind, 0, KeyStepTime});
      return true;
    }
  for (int i = 0; i < NamedKeyCount; i++)
    if (w == NamedKeys[i].name) {
      out->push_back({KeyEvent::Key, NamedKeys[i].word, KeyStepTime});
      return true;
    }
  if (w == "Space") {
    out->push_back({KeyEvent::Key, UsCharacterKey(' '), KeyStepTime});
    return true;
  }
  if (w.compare(0, 4, "Key:") == 0 && w.size() == 8) {
    char *end;
    unsigned long v = strtoul(w.c_str() + 4, &end, 16);
    if (*end == 0) {
      out->push_back({KeyEvent::Key, uint16_t(v), KeyStepTime});
      return true;
    }
  }
  *error = "unknown key name: " + w;
  return false;
}

bool ParseKeyScript(const std::string &text, std::deque<KeyEvent> *out,
                    std::string *error) {
  size_t i = 0;
  while (i < text.size()) {
    if (isspace(uint8_t(text[i]))) {
      i++;
      continue;
    }
    if (text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        *error = "a quoted text has no closing quote";
        return false;
      }
      for (size_t k = i + 1; k < close; k++) {
        // A character written in UTF-8 is typed as the PC's keyboard
        // types it, its code page 437 code; other bytes as they are.
        size_t length;
        long cp = Utf8CharacterAt(text, k, &length);
        uint8_t code = cp < 0x80 ? uint8_t(text[k]) : Cp437Of(uint32_t(cp));
        if (cp >= 0x80 && !code) {
          *error = "code page 437 has no " + text.substr(k, length);
          return false;
        }
        out->push_back({KeyEvent::Key, code, KeyStepTime});
        k += length - 1;
      }
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !isspace(uint8_t(text[end])))
      end++;
    if (!Word(text.substr(i, end - i), out, error))
      return false;
    i = end;
  }
  return true;
}
