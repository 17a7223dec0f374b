// A folder of a test's own under /tmp, made when the test begins and
// removed with all it holds when it ends, and the file operations the
// tests of palette files use on it.
#pragma once
#include <dirent.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

class TempFolder {
public:
  explicit TempFolder(const std::string &stem) {
    std::string name = "/tmp/" + stem + "-XXXXXX";
    name.copy(dir, sizeof dir - 1);
    dir[name.size() < sizeof dir ? name.size() : sizeof dir - 1] = 0;
    if (!mkdtemp(dir))
      abort();
  }
  ~TempFolder() {
    std::string cmd = std::string("rm -rf ") + dir;
    if (system(cmd.c_str()) != 0)
      abort();
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  char dir[64];

  std::string Path(const std::string &name) const {
    return std::string(dir) + "/" + name;
  }
  void Put(const std::string &name, const std::string &bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string &name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // What the folder, or its folder sub, holds besides "." and "..".
  std::set<std::string> Names(const std::string &sub = "") const {
    std::set<std::string> names;
    if (DIR *d = opendir(Path(sub).c_str())) {
      while (dirent *e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
          names.insert(e->d_name);
      closedir(d);
    }
    return names;
  }
};
