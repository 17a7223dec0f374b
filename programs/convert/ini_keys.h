// Keys set in a configuration file of "key=value" lines under "[section]"
// headers (GLib's key files, KConfig, QSettings, ConfigObj's nested
// "[[section]]", X resources' "name: value"): the lines of the keys
// written replaced in place or added to their section, every other byte
// of the file (comments, order, other keys, line ends) kept.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct IniKey {
  std::string key, value;
};

struct IniStyle {
  std::string separator = "=";   // what goes between a new key and its value
  std::string nestedIndent = ""; // per level of "[[...]]", ConfigObj's "  "
};

// The text with each key set in the section at path (outermost first;
// empty: the keys before the first header). A section not there is added
// at the end of its parent. A key standing more than once in its section
// has each of its lines replaced, so that no reader finds the old value.
std::string WithIniKeys(const std::string &text,
                        const std::vector<std::string> &path,
                        const std::vector<IniKey> &keys,
                        const IniStyle &style = IniStyle());
// The value of key in the section at path, or "" with *found false.
std::string IniValue(const std::string &text,
                     const std::vector<std::string> &path,
                     const std::string &key, bool *found = nullptr);
