// A real kill during the first run: the seeding runs in a child process that is traced system
// call by system call and killed with SIGKILL at every stop in turn (entry and exit of each call:
// open, write, fsync, rename ...), so every state the file system can be left in is seen. After
// each kill the store holds all first-run keys or none, and a restart seeds it completely.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "app/AppDelegate.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace {

// Every key of a complete first run, with its value.
std::map<std::string, bool> firstRunKeys() {
  std::map<std::string, bool> keys{{"First_Time", true}, {"SoundOn", true}, {"MusicOn", true}};
  char buf[64];
  for (int c = 1; c <= 6; ++c)
    for (int i = 1; i <= 10; ++i) {
      std::snprintf(buf, sizeof buf, "Dress_Item_Lock_%d_%d", c, i);
      keys[buf] = i == 2 || i % 2 == 1;
    }
  return keys;
}

// How many of the first-run keys `path` holds with their first-run value (a fresh read, as the
// next process would do it).
int keysStored(const std::string& path, std::string& missing) {
  auto& store = mew::UserDefault::shared();
  store.setFile(path);
  int n = 0;
  missing.clear();
  for (const auto& [key, value] : firstRunKeys()) {
    if (store.hasKey(key) && store.getBoolForKey(key) == value)
      ++n;
    else
      missing += " " + key;
  }
  return n;
}

enum class Outcome { Killed, Finished, Failed };

// Runs the first-run seeding on `path` in a traced child and kills it at system-call stop
// `killAt` (1-based); Finished when the child got through before that stop.
Outcome seedInChild(const std::string& path, int killAt) {
  pid_t child = fork();
  if (child < 0) return Outcome::Failed;
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
    mew::UserDefault::shared().setFile(path);
    raise(SIGSTOP);
    AppDelegate::Seed_Stored_Settings();
    _exit(0);  // no exit handlers: the child ends as abruptly as it would be killed
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return Outcome::Failed;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int stops = 0, forward = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, child, nullptr, forward) != 0) return Outcome::Failed;
    forward = 0;
    if (waitpid(child, &status, 0) != child) return Outcome::Failed;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
    if (WIFSIGNALED(status)) return Outcome::Failed;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      forward = WSTOPSIG(status);  // a signal of the child's own: hand it on
      continue;
    }
    if (++stops == killAt) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return Outcome::Killed;
    }
  }
}

}  // namespace

TEST(FirstRunKill, EveryKillLeavesAllFirstRunKeysOrNoneAndARestartSeedsThemAll) {
  const int all = static_cast<int>(firstRunKeys().size());
  int kills = 0;
  for (int killAt = 1;; ++killAt) {
    mew::test::TempDir dir("kill" + std::to_string(killAt));
    const std::string path = dir.file("UserDefault.xml");
    Outcome outcome = seedInChild(path, killAt);
    ASSERT_NE(outcome, Outcome::Failed) << "the traced child failed at stop " << killAt;
    SCOPED_TRACE("killed at system-call stop " + std::to_string(killAt));
    std::string missing;
    int stored = keysStored(path, missing);
    if (outcome == Outcome::Finished) {
      EXPECT_EQ(stored, all) << "missing:" << missing;
      break;
    }
    ++kills;
    ASSERT_TRUE(stored == 0 || stored == all)
        << stored << " of " << all << " keys stored; missing:" << missing;

    // The next start: "First_Time" decides, and the result is a complete first run.
    AppDelegate::Seed_Stored_Settings();
    EXPECT_EQ(keysStored(path, missing), all) << "after a restart, missing:" << missing;
    if (killAt > 5000) FAIL() << "the seeding never finished";
  }
  EXPECT_GT(kills, 4) << "the seeding makes system calls that a kill can interrupt";
  mew::UserDefault::shared().setFile("");
}
