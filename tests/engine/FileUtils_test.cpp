/*
 * Checks how the shared FileUtils finds, reads, removes and atomically replaces files, working on
 * real files in a temporary directory. The object under test is one instance for the whole
 * process, so the fixture clears its search paths and redirects its writable path before each
 * test, then puts its settings back. Plain names are looked up in the search directories in order,
 * while the reading and writing tests pass full paths.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {
using test::LogCapture;
using test::TempDir;
using test::writeTextFile;

// Restores the shared instance's directories after each test.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the clear. TearDown adds the paths back in the same order, because order
    // decides which directory wins.
    saved_ = fu().getSearchPaths();
    fu().clearSearchPaths();
    fu().setWritablePath(dir_.file("data"));
  }
  void TearDown() override {
    fu().clearSearchPaths();
    for (const auto& p : saved_) fu().addSearchPath(p);
    fu().setWritablePath("");
    // A hook left in place would go on deleting temporary files and make later atomic writes fail.
    fu().setBeforeRenameHookForTest({});
  }
  static FileUtils& fu() { return FileUtils::shared(); }
  TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathFindsPlainNamesInOrder) {
  ASSERT_TRUE(writeTextFile(dir_.file("a/Only_A.png"), "a"));
  ASSERT_TRUE(writeTextFile(dir_.file("a/Both.png"), "a"));
  ASSERT_TRUE(writeTextFile(dir_.file("b/Both.png"), "b"));
  ASSERT_TRUE(writeTextFile(dir_.file("b/fonts/Sub.ttf"), "b"));
  fu().setAssetPath(dir_.file("a"));  // no trailing slash on purpose
  fu().addSearchPath(dir_.file("b/"));
  EXPECT_EQ(fu().fullPathForFilename("Only_A.png"), dir_.file("a/Only_A.png"));
  // Both directories hold this name; a wins because it comes first.
  EXPECT_EQ(fu().fullPathForFilename("Both.png"), dir_.file("a/Both.png"));
  EXPECT_EQ(fu().fullPathForFilename("fonts/Sub.ttf"), dir_.file("b/fonts/Sub.ttf"));
  EXPECT_EQ(fu().fullPathForFilename("Missing.png"), "");
  EXPECT_EQ(fu().fullPathForFilename("fonts"), "") << "directories are not files";
  fu().addSearchPath(dir_.file("b"), /*front=*/true);
  // This name resolved to a just above, so the new front directory must also win over an answer
  // given earlier.
  EXPECT_EQ(fu().fullPathForFilename("Both.png"), dir_.file("b/Both.png"));
  EXPECT_TRUE(fu().isFileExist("Only_A.png"));
  EXPECT_FALSE(fu().isFileExist("Missing.png"));
}

TEST_F(FileUtilsTest, RefusesNamesThatCouldLeaveTheAssetDirectories) {
  ASSERT_TRUE(writeTextFile(dir_.file("a/Ok.png"), "a"));
  ASSERT_TRUE(writeTextFile(dir_.file("secret.txt"), "s"));
  fu().setAssetPath(dir_.file("a"));
  LogCapture logs;
  // Some of these, such as "./Ok.png", would lead to an existing file and are refused for their
  // form alone. The name with an embedded NUL is given its length of 8, since as a plain literal
  // it would end at "Ok.png" and be valid.
  for (const std::string& bad :
       std::vector<std::string>{"../secret.txt", "sub/../../secret.txt", "./Ok.png", "a//Ok.png",
                                "..\\secret.txt", std::string("Ok.png\0x", 8), dir_.file("secret.txt"),
                                "/etc/passwd", dir_.file("a/../secret.txt")}) {
    // Cleared for each name, so the check below counts one message per refusal.
    logs.clear();
    EXPECT_EQ(fu().fullPathForFilename(bad), "") << bad;
    EXPECT_EQ(logs.lines().size(), 1u) << bad;
  }
  // Absolute paths inside a known directory are fine.
  EXPECT_EQ(fu().fullPathForFilename(dir_.file("a/Ok.png")), dir_.file("a/Ok.png"));
  ASSERT_TRUE(writeTextFile(fu().getWritablePath() + "Shot_1.png", "w"));
  // The writable directory counts as a known one although it was never added as a search path.
  EXPECT_EQ(fu().fullPathForFilename(fu().getWritablePath() + "Shot_1.png"),
            fu().getWritablePath() + "Shot_1.png");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedOnDemandAndEndsWithSlash) {
  // SetUp only sets the path; this call is what creates the directory that stat finds below.
  std::string w = fu().getWritablePath();
  EXPECT_EQ(w, dir_.file("data/"));
  struct stat st;
  ASSERT_EQ(::stat(w.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because later setenv calls may invalidate the pointers returned by getenv.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  fu().setWritablePath("");
  ::setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
  EXPECT_EQ(fu().getWritablePath(), dir_.file("xdg/mewlington/"));
  fu().setWritablePath("");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", dir_.file("home").c_str(), 1);
  // A relative XDG_DATA_HOME is ignored, so the path falls back to .local/share under HOME.
  EXPECT_EQ(fu().getWritablePath(), dir_.file("home/.local/share/mewlington/"));
  fu().setWritablePath("");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fu().getWritablePath(), dir_.file("home/.local/share/mewlington/"));
  // The variable is unset by now, so it needs restoring only if it had a value. HOME was set by
  // this test and has to be unset if it was absent before.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST_F(FileUtilsTest, ReadAndRemoveFiles) {
  std::string p = dir_.file("bytes.bin");
  // The explicit length keeps the bytes after the NUL, which a plain literal would lose.
  std::string data("a\0b\xff", 4);
  ASSERT_TRUE(writeTextFile(p, data));
  EXPECT_EQ(fu().readTextFile(p), data);
  EXPECT_EQ(fu().readFile(p), (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
  std::string empty;
  ASSERT_TRUE(writeTextFile(dir_.file("empty"), ""));
  // An empty file is a successful read, which is why success is reported separately from the
  // content.
  EXPECT_TRUE(fu().readFile(dir_.file("empty"), empty));
  EXPECT_FALSE(fu().readFile(dir_.file("nope"), empty));
  EXPECT_FALSE(fu().readFile(dir_.path(), empty)) << "a directory is not readable as a file";

  EXPECT_TRUE(fu().isFileExist(p));
  EXPECT_TRUE(fu().removeFile(p));
  EXPECT_FALSE(fu().isFileExist(p));
  EXPECT_FALSE(fu().removeFile(p)) << "already gone";
  LogCapture logs;
  EXPECT_FALSE(fu().removeFile(dir_.path()));
  // Returns true for a directory that already exists, so it serves here as an existence check.
  EXPECT_TRUE(FileUtils::createDirectories(dir_.path())) << "directory still there";
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileOrLeavesTheOldOne) {
  // Neither deep nor deep/new exists yet; the write has to create both.
  std::string p = dir_.file("deep/new/file.txt");
  ASSERT_TRUE(fu().writeFileAtomically(p, "first"));
  EXPECT_EQ(fu().readTextFile(p), "first");
  EXPECT_FALSE(fu().isFileExist(p + ".tmp"));

  // A failure between sync and rename (here: the temp file vanishes) keeps the old content.
  fu().setBeforeRenameHookForTest([](const std::string& temp) { std::remove(temp.c_str()); });
  LogCapture logs;
  EXPECT_FALSE(fu().writeFileAtomically(p, "second"));
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_EQ(fu().readTextFile(p), "first");

  // Writing where no file can be created fails cleanly.
  ASSERT_TRUE(writeTextFile(dir_.file("plainfile"), "x"));
  // The parent is a regular file, so neither the directory nor the temporary file can be made.
  EXPECT_FALSE(fu().writeFileAtomically(dir_.file("plainfile/child.txt"), "y"));
}

}  // namespace
}  // namespace mew
