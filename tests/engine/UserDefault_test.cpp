/*
 * Checks the shared key-value store against real files in a temporary directory. Most tests set
 * values, flush them to disk and name the file again, which makes the store forget its memory and
 * read the file as a new process would. Others write the file by hand, damage it or kill a process
 * in the middle of a flush, then check which values come back and what is logged. The store is one
 * object for the whole process, so the fixture gives each test its own file and resets the store
 * afterwards.
 */
#include "engine/storage/UserDefault.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {
using test::LogCapture;
using test::TempDir;
using test::writeTextFile;

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override { ud().setFile(file()); }
  // The store and FileUtils outlive the test, while an observer may hold references to the test's
  // local variables. Observer, hook and paths are therefore all reset here, before the next test
  // uses the same objects.
  void TearDown() override {
    ud().setWriteObserver({});
    ud().setFile("");
    FileUtils::shared().setBeforeRenameHookForTest({});
    FileUtils::shared().setWritablePath("");
  }
  static UserDefault& ud() { return UserDefault::shared(); }
  std::string file() const { return dir_.file("UserDefault.xml"); }
  // Reads the file again as a fresh process would.
  void reopen() { ud().setFile(file()); }
  TempDir dir_;
};

// Where a stored value is read back, the default is chosen to differ from it: MusicOn is stored as
// false and read with default true, so a lost key would fail the check.
TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload) {
  EXPECT_FALSE(ud().getBoolForKey("SoundOn"));
  EXPECT_TRUE(ud().getBoolForKey("SoundOn", true)) << "missing key gives the caller's default";
  ud().setBoolForKey("SoundOn", true);
  ud().setBoolForKey("MusicOn", false);
  ud().setBoolForKey("Dress_Item_Lock_3_10", true);
  EXPECT_TRUE(ud().getBoolForKey("SoundOn"));
  EXPECT_TRUE(ud().flush());
  reopen();
  EXPECT_TRUE(ud().getBoolForKey("SoundOn"));
  EXPECT_FALSE(ud().getBoolForKey("MusicOn", true));
  EXPECT_TRUE(ud().getBoolForKey("Dress_Item_Lock_3_10"));
  EXPECT_TRUE(ud().hasKey("MusicOn"));
  ud().deleteValueForKey("MusicOn");
  // A deletion is a change like any other and needs its own flush to reach the file.
  ud().flush();
  reopen();
  EXPECT_FALSE(ud().hasKey("MusicOn"));
  EXPECT_TRUE(ud().getBoolForKey("SoundOn"));
}

TEST_F(UserDefaultTest, UnflushedChangesAreNotOnDisk) {
  ud().setBoolForKey("First_Time", true);
  // Naming the file again discards pending changes; it does not write them first.
  reopen();
  EXPECT_FALSE(ud().hasKey("First_Time"));
}

TEST_F(UserDefaultTest, FileIsTheClassicXmlLayout) {
  ud().setBoolForKey("SoundOn", true);
  ud().setBoolForKey("MusicOn", false);
  ud().flush();
  std::string text = FileUtils::shared().readTextFile(file());
  EXPECT_NE(text.find("<?xml version=\"1.0\""), std::string::npos) << text;
  EXPECT_NE(text.find("<userDefaultRoot>"), std::string::npos) << text;
  EXPECT_NE(text.find("<SoundOn>true</SoundOn>"), std::string::npos) << text;
  EXPECT_NE(text.find("<MusicOn>false</MusicOn>"), std::string::npos) << text;
}

TEST_F(UserDefaultTest, ReadsFilesWrittenByOthersAndKeepsTheirOtherValues) {
  ASSERT_TRUE(
      writeTextFile(file(),
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<userDefaultRoot>"
                    "<A>true</A><B>TRUE</B><C>1</C><coins>120</coins><!-- note --></userDefaultRoot>"));
  // No reopen is needed here. SetUp named the file before it existed, and the store reads it when
  // a value is first asked for, not when the file is named.
  EXPECT_TRUE(ud().getBoolForKey("A"));
  // The key exists, so the caller's default of true plays no part: any text other than true reads
  // as false.
  EXPECT_FALSE(ud().getBoolForKey("B", true)) << "only the exact text true is true";
  EXPECT_FALSE(ud().getBoolForKey("C", true));
  // Changing A makes the flush rewrite the file. The coins value, which is not a bool, must be
  // carried over unchanged.
  ud().setBoolForKey("A", false);
  ud().flush();
  EXPECT_NE(FileUtils::shared().readTextFile(file()).find("<coins>120</coins>"), std::string::npos);
}

// The refused keys are an empty one, one with a space, one starting with a digit, ones with markup
// or a slash, one with a non-ASCII letter, and one of 129 characters.
TEST_F(UserDefaultTest, InvalidKeysAreRefusedWithALogLine) {
  LogCapture logs;
  for (const std::string& bad :
       std::vector<std::string>{"", "two words", "1st", "a<b", "x/y", "caf\xc3\xa9", std::string(129, 'k')}) {
    logs.clear();
    ud().setBoolForKey(bad, true);
    EXPECT_TRUE(ud().getBoolForKey(bad, true)) << bad;
    EXPECT_FALSE(ud().getBoolForKey(bad, false)) << bad;
    // One line each for the set and the two gets. Both gets returned the caller's default, so the
    // refused set stored nothing.
    EXPECT_EQ(logs.count("invalid key"), 3) << bad;
  }
  EXPECT_TRUE(ud().flush());
  reopen();
  EXPECT_TRUE(ud().getBoolForKey("_ok_9", true));
}

TEST_F(UserDefaultTest, WriteObserverSeesEverySet) {
  LogCapture logs;
  std::vector<std::string> seen;
  ud().setWriteObserver([&](const std::string& k, bool v) { seen.push_back(k + (v ? " true" : " false")); });
  ud().setBoolForKey("SoundOn", false);
  ud().setBoolForKey("SoundOn", true);
  ud().setBoolForKey("bad key", true);
  // Both accepted sets are reported in order, and the refused key does not reach the observer.
  EXPECT_EQ(seen, (std::vector<std::string>{"SoundOn false", "SoundOn true"}));
}

TEST_F(UserDefaultTest, DamagedFileIsKeptAsideAndEveryKeyThatStillReadsIsRecovered) {
  // A sound store as the game writes it; the cases damage copies of it.
  for (const char* key : {"Dress_Item_Lock_1_1", "Dress_Item_Lock_1_4", "First_Time", "MusicOn", "SoundOn"})
    ud().setBoolForKey(key, std::string(key) != "Dress_Item_Lock_1_4");
  ASSERT_TRUE(ud().flush());
  const std::string sound = test::readTextFile(file());
  // Gives the sound text up to the first place where the given tag stands. The truncated cases
  // rely on the keys being in the file in the order they were set, so that cutting at SoundOn
  // leaves the other four whole.
  auto cut = [&](const std::string& at) { return sound.substr(0, sound.find(at)); };
  std::string scratched = sound;
  // Overwrites the four characters "rst_" inside the opening tag with four bytes that break the
  // XML. The length stays the same and only First_Time is lost; the keys on both sides must still
  // be found.
  scratched.replace(sound.find("<First_Time>") + 3, 4, "\x01<&\xff");

  using Keys = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::string content;
    Keys recovered;
  } cases[] = {
      {"truncated inside a value", cut("<SoundOn>") + "<SoundOn>tr",
       Keys{{"Dress_Item_Lock_1_1", "true"},
            {"Dress_Item_Lock_1_4", "false"},
            {"First_Time", "true"},
            {"MusicOn", "true"}}},
      {"truncated inside a tag", cut("<MusicOn>") + "<Mus",
       Keys{{"Dress_Item_Lock_1_1", "true"}, {"Dress_Item_Lock_1_4", "false"}, {"First_Time", "true"}}},
      {"scratched in the middle", scratched,
       Keys{{"Dress_Item_Lock_1_1", "true"},
            {"Dress_Item_Lock_1_4", "false"},
            {"MusicOn", "true"},
            {"SoundOn", "true"}}},
      {"wrong root", "<?xml version=\"1.0\"?><other><SoundOn>true</SoundOn></other>",
       Keys{{"SoundOn", "true"}}},
      {"garbage", "<<<not xml", Keys{}},
      {"empty", "", Keys{}},
      {"binary", std::string("\0\x01\xfe\xff", 4), Keys{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeTextFile(file(), c.content));
    reopen();
    LogCapture logs;
    for (const auto& [key, value] : c.recovered)
      EXPECT_EQ(ud().getBoolForKey(key, value != "true"), value == "true") << key;
    // In the cases that recover nothing, the loop above reads nothing, so this call is the one
    // that makes the store read the file.
    EXPECT_EQ(ud().hasKey("SoundOn"), c.recovered.count("SoundOn") == 1);
    // However many keys are read, the damage is logged once.
    ASSERT_EQ(logs.lines().size(), 1u);
    std::string kept;
    // Builds the list as the log prints it, in key order: the wrong root case gives "recovered 1
    // keys: SoundOn=true", and a case without keys ends in "none".
    for (const auto& [key, value] : c.recovered) kept += " " + key + "=" + value;
    EXPECT_NE(logs.lines()[0].find("recovered " + std::to_string(c.recovered.size()) +
                                   " keys:" + (kept.empty() ? " none" : kept)),
              std::string::npos)
        << logs.lines()[0];

    // The damaged bytes are kept aside, named with the time, and named in the log line.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().filename().string().rfind("UserDefault.xml.damaged-", 0) == 0)
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readTextFile(aside[0]), c.content);
    EXPECT_NE(logs.lines()[0].find("kept it as " + aside[0]), std::string::npos) << logs.lines()[0];
    // Removed so that the next case again finds exactly one file set aside.
    std::filesystem::remove(aside[0]);

    // The store file itself already holds the recovered keys, soundly: a fresh read finds no
    // damage and the same keys, even with no flush in between.
    logs.clear();
    reopen();
    for (const auto& [key, value] : c.recovered)
      EXPECT_EQ(ud().getBoolForKey(key, value != "true"), value == "true") << key;
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
  }

  // A directory where the file should be cannot be read nor replaced, and nothing crashes.
  std::filesystem::remove(file());
  // The rename that ends a flush cannot put a plain file over a directory, so the flush below has
  // to fail.
  std::filesystem::create_directories(file());
  reopen();
  LogCapture logs;
  EXPECT_FALSE(ud().getBoolForKey("SoundOn"));
  EXPECT_EQ(logs.lines().size(), 1u);
  ud().setBoolForKey("SoundOn", true);
  EXPECT_FALSE(ud().flush());
  EXPECT_TRUE(ud().getBoolForKey("SoundOn")) << "the change stays pending in memory";
}

// The exit check runs its block in a child process, so the hook and the SoundOn change exist only
// there. Exit code 3 proves that the hook was reached; 0 would mean that the flush came back
// without calling it.
TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameKeepsTheOldStore) {
  ud().setBoolForKey("SoundOn", true);
  ud().setBoolForKey("MusicOn", true);
  ASSERT_TRUE(ud().flush());
  const std::string before = FileUtils::shared().readTextFile(file());

  // The child process dies right after the new file is synced, before it is renamed into place.
  EXPECT_EXIT(
      {
        FileUtils::shared().setBeforeRenameHookForTest([](const std::string&) { ::_exit(3); });
        ud().setBoolForKey("SoundOn", false);
        ud().flush();
        ::_exit(0);
      },
      ::testing::ExitedWithCode(3), "");

  EXPECT_TRUE(FileUtils::shared().isFileExist(file() + ".tmp")) << "the crash left its temporary file";
  // The new content went to the temporary file alone, so the store file still has its old bytes.
  EXPECT_EQ(FileUtils::shared().readTextFile(file()), before);
  reopen();
  LogCapture logs;
  EXPECT_TRUE(ud().getBoolForKey("SoundOn"));
  EXPECT_TRUE(ud().getBoolForKey("MusicOn"));
  EXPECT_TRUE(logs.lines().empty());
  // The next flush overwrites the stale temporary file and succeeds.
  ud().setBoolForKey("MusicOn", false);
  ASSERT_TRUE(ud().flush());
  // A completed flush renames the temporary file into place, so none is left.
  EXPECT_FALSE(FileUtils::shared().isFileExist(file() + ".tmp"));
  reopen();
  EXPECT_FALSE(ud().getBoolForKey("MusicOn", true));
  EXPECT_TRUE(ud().getBoolForKey("SoundOn"));
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableDirectory) {
  // The test does not create the folder w itself; the flush below can only succeed if the code
  // under test does.
  FileUtils::shared().setWritablePath(dir_.file("w"));
  // An empty name selects the default: UserDefault.xml inside the writable path.
  ud().setFile("");
  EXPECT_EQ(ud().getFilePath(), dir_.file("w/UserDefault.xml"));
  ud().setBoolForKey("First_Time", true);
  ASSERT_TRUE(ud().flush());
  EXPECT_TRUE(FileUtils::shared().isFileExist(dir_.file("w/UserDefault.xml")));
}

}  // namespace
}  // namespace mew
