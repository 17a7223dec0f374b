// The bytes a DOS name may hold, one at a time: the FAT file system keeps
// the control codes 01h to 1Fh out of a name (00h ends it), and takes DEL
// (7Fh), the bytes 80h to FFh and the signs of the DOS manual's list as
// characters like letters and digits.
#include "machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {
std::string NameWith(int byte) {
  return std::string("a") + char(byte) + "b.pl";
}

// The name's byte in hex, for a message.
std::string Hex(int byte) {
  char s[8];
  snprintf(s, sizeof s, "%02Xh", byte);
  return s;
}

class DosNameBytes : public ::testing::Test {
protected:
  Machine pc;
  char dir[40] = "/tmp/klvt-name-bytes-XXXXXX";
  void SetUp() override {
    ASSERT_TRUE(mkdtemp(dir));
    pc.directory = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // INT 21h function 3Ch on the name, and 3Eh on the handle it gives.
  Regs Create(const std::string &name) {
    memcpy(&pc.memory[0x30000], name.c_str(), name.size() + 1);
    Regs r;
    r.ax = 0x3C00;
    r.ds = 0x3000;
    Interrupt21(pc, r);
    if (!r.carry) {
      Regs close;
      close.ax = 0x3E00;
      close.bx = r.ax;
      Interrupt21(pc, close);
    }
    return r;
  }
};
} // namespace

TEST_F(DosNameBytes, EveryControlCodeNamesNoFile) {
  for (int byte = 0x01; byte <= 0x1F; byte++) {
    EXPECT_FALSE(DosTakesName(NameWith(byte))) << Hex(byte);
    Regs r = Create(NameWith(byte));
    EXPECT_TRUE(r.carry) << Hex(byte);
    EXPECT_EQ(r.ax, 3) << Hex(byte) << ": path not found";
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(DosNameBytes, DelAndTheBytesFrom80hAreCharacters) {
  std::vector<int> bytes = {0x7F};
  for (int byte = 0x80; byte <= 0xFF; byte++)
    bytes.push_back(byte);
  for (int byte : bytes) {
    EXPECT_TRUE(DosTakesName(NameWith(byte))) << Hex(byte);
    EXPECT_FALSE(Create(NameWith(byte)).carry) << Hex(byte);
  }
  EXPECT_TRUE(std::filesystem::exists(std::string(dir) + "/" + NameWith(0x7F)))
      << "DEL stays itself on the host";
}

TEST(DosNameSigns, TheManualsSignsAreCharacters) {
  for (char sign : std::string("_^$~!#%&-{}()@'`"))
    EXPECT_TRUE(DosTakesName(NameWith(sign))) << sign;
  for (int byte = 0; byte < 26; byte++) {
    EXPECT_TRUE(DosTakesName(NameWith('A' + byte)));
    EXPECT_TRUE(DosTakesName(NameWith('a' + byte)));
  }
  for (int byte = '0'; byte <= '9'; byte++)
    EXPECT_TRUE(DosTakesName(NameWith(byte)));
}
