// Reading YAML.
#include "yaml_file.h"

#include "format.h"

// Loads a YAML document that must be a mapping, then looks up keys by walking its entries.
// yaml-cpp counts lines from 0 and marks a missing position as negative, so LineOf and the handler
// here add 1 or give 0.
YAML::Node LoadYaml(const std::string &text) {
  try {
    YAML::Node root = YAML::Load(text);
    if (!root.IsMap())
      throw BadInput("the YAML document is no mapping of keys to values",
                     root.IsDefined() ? LineOf(root) : 0);
    return root;
  } catch (const YAML::Exception &e) {
    throw BadInput(e.msg, e.mark.line >= 0 ? e.mark.line + 1 : 0);
  }
}

int LineOf(const YAML::Node &node) {
  return node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
}

YAML::Node ChildOf(const YAML::Node &map, const std::string &key) {
  // The walk stops at the first match, so of duplicate keys the first counts, as in ScalarOf.
  if (map.IsMap())
    for (const auto &entry : map)
      if (entry.first.IsScalar() && entry.first.Scalar() == key)
        return entry.second;
  return YAML::Node(YAML::NodeType::Undefined);
}

std::string ScalarOf(const YAML::Node &map, const std::string &key, bool *found,
                     int *line) {
  *found = false;
  if (!map.IsMap())
    return "";
  for (const auto &entry : map) {
    if (!entry.first.IsScalar() || entry.first.Scalar() != key)
      continue;
    // A key with nothing after its colon holds a null, which is no scalar, and is refused here
    // too.
    if (!entry.second.IsScalar())
      throw BadValue(key + " must be a text", LineOf(entry.second));
    *found = true;
    if (line)
      *line = LineOf(entry.second);
    return entry.second.Scalar();
  }
  return "";
}
