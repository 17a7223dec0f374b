// The run-time's file services at the length of their path buffers: a
// name that fits is used whole, one that does not is refused as DOS
// refuses a path it cannot use (error 3), never cut to another name, and
// a replacement whose directory leaves no room for its temporary name is
// refused before anything is created.
#include "program.h"
#include "temp_folder.h"

#include "runtime/runtime.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
    TempFolder folder("klvt-runtime-files");
    size_t slash = c.name.rfind('/');
    bool inFolder = slash != std::string::npos;
    std::string sub = inFolder ? c.name.substr(0, slash) : "";
    if (inFolder) {
      ASSERT_EQ(mkdir(folder.Path(sub).c_str(), 0700), 0);
    }
    Machine pc;
    pc.directory = folder.dir;
    Name = c.name;
    RunBody(pc, Create);
    EXPECT_EQ(Result, c.created) << c.name.size();
    std::set<std::string> expect;
    if (c.created == 0)
      expect.insert(inFolder ? c.name.substr(slash + 1) : c.name);
    EXPECT_EQ(folder.Names(sub), expect) << c.name.size();
  }
}

TEST(RuntimeFiles, AnOverlongNameOpensNoShorterOne) {
  TempFolder folder("klvt-runtime-files");
  folder.Put(std::string(79, 'a'), "");
  Machine pc;
  pc.directory = folder.dir;
  Name = std::string(79, 'a');
  RunBody(pc, Open);
  EXPECT_EQ(Result, 0);
  Name = std::string(80, 'a');
  RunBody(pc, Open);
  EXPECT_EQ(Result, 3);
}

// DOS can refuse to close a file it has written (a disk that fails at the
// last moment): the run ends with the error, the old file stays as it was
// and no temporary file is left.
TEST(RuntimeFiles, AFailedCloseLeavesTheOldFileAndNoTemporary) {
  TempFolder folder("klvt-runtime-files");
  folder.Put("abc.pl", "old");
  Machine pc;
  pc.directory = folder.dir;
  pc.onDosCall = [&pc](uint8_t function) {
    if (function != 0x3E || pc.files.empty())
      return;
    close(pc.files.begin()->second);
    pc.files.clear(); // the handle is gone: DOS answers error 6
  };
  Name = "abc.pl";
  EXPECT_EQ(RunBody(pc, Create), 6);
  EXPECT_EQ(folder.Names(), std::set<std::string>{"abc.pl"});
  EXPECT_EQ(folder.Get("abc.pl"), "old");
}

// A read that DOS refuses after the file was opened ends the run at once
// with the run-time's message and the error's number.
TEST(RuntimeFiles, AFailedReadEndsTheRunWithItsError) {
  TempFolder folder("klvt-runtime-files");
  folder.Put("abc.pl", "abc@");
  Machine pc;
  pc.directory = folder.dir;
  pc.onDosCall = [&pc](uint8_t function) {
    if (function != 0x3F || pc.files.empty())
      return;
    close(pc.files.begin()->second);
    pc.files.clear();
  };
  Name = "abc.pl";
  EXPECT_EQ(RunBody(pc,
                    [] {
                      Result = OpenFileForReading(NameSpan());
                      ReadFileByte();
                      Result = 99; // not reached
                    }),
            6);
  EXPECT_EQ(Result, 0);
  EXPECT_NE(ScreenText(pc).find("Runtime error 6."), std::string::npos);
}
