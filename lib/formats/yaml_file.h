// YAML files through yaml-cpp, with its errors as BadInput on their line.
#pragma once
#include <string>
#include <yaml-cpp/yaml.h>

YAML::Node LoadYaml(const std::string &text);
// The 1-based line a node starts on.
int LineOf(const YAML::Node &node);
// map[key], found by walking the map: an undefined node when map is no
// map or has no such key (yaml-cpp's own lookup throws on some nodes).
YAML::Node ChildOf(const YAML::Node &map, const std::string &key);
// The text of map[key] and its line: empty with *found false when the key
// is missing; a BadInput when it is there but no text.
std::string ScalarOf(const YAML::Node &map, const std::string &key, bool *found,
                     int *line = nullptr);
