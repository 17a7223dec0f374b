// The run-time's file services at the length of their path buffers: a
// name that fits is used whole, one that does not is refused as DOS
// refuses a path it cannot use (error 3), never cut to another name, and
// a replacement whose directory leaves no room for its temporary name is
// refused before anything is created.
#include "program.h"

#include "runtime/runtime.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
std::string Name;
u16 Result;

Span NameSpan() {
  return Span(Name.c_str(), u8(Name.size()));
}

void Create() {
  Result = CreateFileReplacing(NameSpan());
  if (Result == 0) {
    WriteFileBytes("x");
    Result = CloseFileReplacing();
  }
}

void Open() {
  Result = OpenFileForReading(NameSpan());
  if (Result == 0)
    CloseReadFile();
}

std::vector<std::string> Files(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.')
        names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}
} // namespace

TEST(RuntimeFiles, NamesAtTheEndOfThePathBuffer) {
  // The buffers hold 79 characters and the terminating zero; the
  // temporary name KLVTnnnn.TMP (12 characters) goes where the name's
  // directory ends.
  const struct {
    std::string name;
    u16 created;
  } cases[] = {
      {std::string(79, 'a'), 0},        {std::string(80, 'a'), 3},
      {std::string(200, 'a'), 3},       {"d/" + std::string(77, 'a'), 0},
      {std::string(66, 'd') + "/x", 0}, {std::string(67, 'd') + "/x", 3},
  };
  for (const auto &c : cases) {
    char dir[] = "/tmp/klvt-runtime-files-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    size_t slash = c.name.rfind('/');
    bool inFolder = slash != std::string::npos;
    std::string where = dir;
    if (inFolder) {
      where += "/" + c.name.substr(0, slash);
      ASSERT_EQ(mkdir(where.c_str(), 0700), 0);
    }
    Machine pc;
    pc.directory = dir;
    Name = c.name;
    RunBody(pc, Create);
    EXPECT_EQ(Result, c.created) << c.name.size();
    std::vector<std::string> expect;
    if (c.created == 0)
      expect.push_back(inFolder ? c.name.substr(slash + 1) : c.name);
    EXPECT_EQ(Files(where), expect) << c.name.size();
    ASSERT_EQ(system(("rm -rf " + std::string(dir)).c_str()), 0);
  }
}

TEST(RuntimeFiles, AnOverlongNameOpensNoShorterOne) {
  char dir[] = "/tmp/klvt-runtime-files-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string kept = std::string(dir) + "/" + std::string(79, 'a');
  FILE *f = fopen(kept.c_str(), "w");
  ASSERT_TRUE(f);
  fclose(f);
  Machine pc;
  pc.directory = dir;
  Name = std::string(79, 'a');
  RunBody(pc, Open);
  EXPECT_EQ(Result, 0);
  Name = std::string(80, 'a');
  RunBody(pc, Open);
  EXPECT_EQ(Result, 3);
  ASSERT_EQ(system(("rm -rf " + std::string(dir)).c_str()), 0);
}
