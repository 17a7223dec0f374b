// Palette-file bytes for the tests that read and write .pl files: a file's
// bytes from a list of values, and the 48 colour values a file gives.
#pragma once
#include <string>
#include <vector>

inline std::string Bytes(const std::vector<int> &values) {
  std::string s;
  for (int v : values)
    s += char(v);
  return s;
}

// 48 colour values counting up from `from`.
inline std::vector<int> Counting(int from) {
  std::vector<int> v;
  for (int i = 0; i < 48; i++)
    v.push_back(from + i);
  return v;
}

// These values first, then 26 for every byte the file does not have.
inline std::vector<int> ThenEnd(std::vector<int> v) {
  v.resize(48, 26);
  return v;
}
