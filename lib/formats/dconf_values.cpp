// Reading and writing GVariant's text form, as far as dconf's key files
// of terminal settings use it.
#include "dconf_values.h"

#include "format.h"
#include "text_lines.h"

// The string literal that starts at *at, its end put in *at.
static std::string Literal(const std::string &s, size_t *at, int line) {
  // Callers check with Quote first that s[*at] opens a string. Only the same character closes it,
  // so "it's" in double quotes keeps its apostrophe.
  char quote = s[*at];
  std::string out;
  for (size_t i = *at + 1; i < s.size(); i++) {
    if (s[i] == quote) {
      *at = i + 1;
      return out;
    }
    // The escaped character is consumed here, so \' never reaches the closing test. A backslash
    // that ends the input is kept as it is, and the loop then runs out and throws.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  throw BadValue("a string without its closing " + std::string(1, quote), line);
}

static bool Quote(char c) {
  return c == '\'' || c == '"';
}

std::string DconfString(const std::string &value, int line) {
  std::string s = Trim(value);
  size_t at = 0;
  if (s.empty() || !Quote(s[0]))
    throw BadValue("expected a string in quotes, not " + Quoted(s), line);
  std::string out = Literal(s, &at, line);
  // Literal stops at the first unescaped closing quote, so 'a' 'b' leaves at = 3 of 7 and is
  // refused.
  if (at != s.size())
    throw BadValue("more after the string: " + Quoted(s.substr(at)), line);
  return out;
}

std::vector<std::string> DconfStrings(const std::string &value, int line) {
  std::string s = Trim(value);
  // GVariant puts the type before an empty list, as in "@as []", since no element shows it.
  if (StartsWith(s, "@as "))
    s = Trim(s.substr(4));
  // The final ']' also bounds the parsing below: outside a literal, at cannot pass it, so s[at]
  // stays in range.
  if (s.size() < 2 || s[0] != '[' || s.back() != ']')
    throw BadValue("expected a list ['...', ...], not " + Quoted(s), line);
  std::vector<std::string> items;
  size_t at = 1;
  auto blanks = [&] {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t'))
      at++;
  };
  blanks();
  if (s[at] == ']')
    return items;
  for (;;) {
    blanks();
    // This also refuses a trailing comma, as in ['a', ].
    if (!Quote(s[at]))
      throw BadValue("a list of strings holds " + Quoted(s.substr(at)), line);
    items.push_back(Literal(s, &at, line));
    blanks();
    if (s[at] == ']' && at + 1 == s.size())
      return items;
    if (s[at] != ',')
      throw BadValue(
          "expected ',' or ']' in the list, not " + Quoted(s.substr(at)), line);
    at++;
  }
}

bool DconfBool(const std::string &value, int line) {
  std::string s = Trim(value);
  if (s == "true" || s == "false")
    return s == "true";
  throw BadValue("expected true or false, not " + Quoted(s), line);
}

std::string DconfQuoted(const std::string &s) {
  std::string out = "'";
  for (char c : s) {
    // Literal drops these backslashes again, so DconfString returns the original text.
    if (c == '\'' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "'";
}
