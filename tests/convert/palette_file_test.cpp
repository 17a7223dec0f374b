// Files written through a temporary file and a rename: the temporary takes
// the editor's name for it, KLVT0000.TMP in the target's directory or the
// next number where that is taken, up to KLVT0099.TMP, and whatever
// happens the directory holds the old file or the whole new one and no
// temporary.
#include "palette_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

class AtomicWrite : public ::testing::Test, protected TempFolder {
protected:
  AtomicWrite() : TempFolder("klvt-convert-write") {}
  // KLVT0000.TMP to the one before `end`, each holding its own name.
  std::set<std::string> Take(int end, const std::string &sub = "") {
    std::set<std::string> taken;
    for (int n = 0; n < end; n++) {
      char name[24];
      snprintf(name, sizeof name, "KLVT%04d.TMP", n);
      Put(sub + name, name);
      taken.insert(name);
    }
    return taken;
  }
};

TEST_F(AtomicWrite, NewFileWithTheUsualPermissionsAndNoTemporaryLeft) {
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(Path("abc.pl"), "abc@", &error)) << error;
  EXPECT_EQ(Get("abc.pl"), "abc@");
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
  mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(Path("abc.pl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Names that are taken stay as they are, whoever made them; with all but
// the last taken the write still goes through, with all of them taken it
// is refused, and saying why.
TEST_F(AtomicWrite, TakenTemporaryNamesAreCountedPastUpToTheLast) {
  const struct {
    int taken;
    bool written;
  } cases[] = {{1, true}, {TempTries - 1, true}, {TempTries, false}};
  for (const auto &k : cases) {
    SCOPED_TRACE(k.taken);
    ASSERT_EQ(system(("rm -f " + Path("*")).c_str()), 0);
    Put("abc.pl", "old");
    std::set<std::string> names = Take(k.taken);
    names.insert("abc.pl");
    std::string error;
    EXPECT_EQ(WriteFileAtomically(Path("abc.pl"), "new", &error), k.written);
    EXPECT_EQ(Get("abc.pl"), k.written ? "new" : "old");
    EXPECT_EQ(Names(), names) << "nothing more, nothing less";
    EXPECT_EQ(Get("KLVT0000.TMP"), "KLVT0000.TMP");
    if (!k.written) {
      EXPECT_EQ(error, "cannot create a file beside it: KLVT0000.TMP to "
                       "KLVT0099.TMP are all taken");
    }
  }
}

// The temporary goes beside the target, where the rename cannot cross
// file systems: names taken elsewhere do not count.
TEST_F(AtomicWrite, TheTemporaryLivesInTheTargetsDirectory) {
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0777), 0);
  Take(TempTries);
  std::string error;
  EXPECT_TRUE(WriteFileAtomically(Path("sub/abc.pl"), "new", &error)) << error;
  EXPECT_EQ(Names("sub"), std::set<std::string>{"abc.pl"});
  Take(TempTries, "sub/");
  EXPECT_FALSE(WriteFileAtomically(Path("sub/abc.pl"), "newer", &error));
  EXPECT_EQ(Get("sub/abc.pl"), "new");
}

// A directory that is not there is no name taken: the first try says so.
TEST_F(AtomicWrite, OtherErrorsEndTheCountAtOnce) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("none/abc.pl"), "new", &error));
  EXPECT_EQ(error, "cannot create a file beside it: No such file or directory");
  EXPECT_EQ(Names(), std::set<std::string>{});
}

// Without replace an existing file stays, and so does nothing new.
TEST_F(AtomicWrite, AnExistingFileIsReplacedOnlyWhenAsked) {
  Put("abc.pl", "old");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(Path("abc.pl"), "new", &error, false));
  EXPECT_EQ(error, "it exists (--force replaces it)");
  EXPECT_EQ(Get("abc.pl"), "old");
  EXPECT_EQ(Names(), std::set<std::string>{"abc.pl"});
}

} // namespace
