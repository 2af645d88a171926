/*
 * Runs short scripts through the runner against a fake game that logs each request as a string,
 * then compares the log or the number of steps. Text is first parsed and then run, and an error
 * from either stage comes back through the same string. One step stands for 1/60 s, so the
 * expected logs fix how many ticks a command takes and that every touch or key is posted before
 * its tick. The scene name, the failing dump and the countdown to the end of the game are set up
 * in the fake.
 */
#include "automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace mew::automation;

namespace {

// Records what the runner asks for, one token per call.
class FakeTarget : public ScriptTarget {
 public:
  std::vector<std::string> calls;
  std::string scene = "Care_View";
  // At -1 the game never finishes. A positive number is counted down by step(), and finished()
  // turns true when it reaches 0.
  int stepsUntilFinished = -1;

  void step() override {
    calls.push_back("step");
    if (stepsUntilFinished > 0) --stepsUntilFinished;
  }
  void postTouch(TouchPhase phase, mew::Vec2 p) override {
    std::ostringstream s;
    // A phase other than Began or Moved is logged as "up". Streams print six significant digits,
    // so tiny rounding errors in a position don't show in the log.
    s << (phase == TouchPhase::Began   ? "down"
          : phase == TouchPhase::Moved ? "move"
                                       : "up")
      << " " << p.x << " " << p.y;
    calls.push_back(s.str());
  }
  void postBackKey(bool pressed) override { calls.push_back(pressed ? "back-down" : "back-up"); }
  bool setHostAnswer(const std::string& k, const std::string& v, std::string& error) override {
    // A refused key is not logged, so the log holds just the answers that were accepted.
    if (k == "bogus") {
      error = "unknown host key bogus";
      return false;
    }
    calls.push_back("host " + k + "=" + v);
    return true;
  }
  bool screenshot(const std::string& f, std::string&) override {
    calls.push_back("shot " + f);
    return true;
  }
  // Fails every time, which gives the tests an error that arises while running and not while
  // parsing.
  bool dump(const std::string& f, std::string& error) override {
    error = "cannot write " + f;
    return false;
  }
  std::string sceneClass() override { return scene; }
  bool finished() override { return stepsUntilFinished == 0; }

  int steps() const { return int(std::count(calls.begin(), calls.end(), "step")); }
};

// The runner lives only inside this call, so a test that wants to ask it something afterwards has
// to build its own.
bool runText(FakeTarget& t, const std::string& text, std::string& error) {
  Script s;
  if (!Script::parse(text, s, error)) return false;
  ScriptRunner runner(t);
  return runner.run(s, error);
}

}  // namespace

TEST(ScriptRunner, WaitRunsRoundedTicks) {
  FakeTarget t;
  std::string error;
  ASSERT_TRUE(runText(t, "wait 1\nwait 0.5\nwait 0.004\nwait 0.01\n", error)) << error;
  // Each wait is rounded by itself: 0.004 s is 0.24 ticks and gives none, 0.01 s is 0.6 ticks and
  // gives one.
  EXPECT_EQ(t.steps(), 60 + 30 + 0 + 1);
}

TEST(ScriptRunner, InputCommandsPostThenTick) {
  FakeTarget t;
  std::string error;
  ASSERT_TRUE(runText(t, "tap 10 20\nkey back\ndown 1 2\nmove 3 4\nup 5 6\n", error)) << error;
  std::vector<std::string> want = {"down 10 20", "step",    "up 10 20", "step",     "back-down",
                                   "step",       "back-up", "step",     "down 1 2", "step",
                                   "move 3 4",   "step",    "up 5 6",   "step"};
  EXPECT_EQ(t.calls, want);
}

TEST(ScriptRunner, DragMovesEveryTickAndEndsOnTheLastPoint) {
  FakeTarget t;
  std::string error;
  ASSERT_TRUE(runText(t, "drag 0 0 60 0 0.05\n", error)) << error;  // 3 ticks
  // Three ticks over 60 points make 20 a tick. The press and the release each add a tick of their
  // own, so the drag takes 1 + 3 + 1 = 5 steps.
  std::vector<std::string> want = {"down 0 0", "step",      "move 20 0", "step",    "move 40 0",
                                   "step",     "move 60 0", "step",      "up 60 0", "step"};
  EXPECT_EQ(t.calls, want);
}

TEST(ScriptRunner, PathFollowsThePolylineByLength) {
  FakeTarget t;
  std::string error;
  // Two legs of 30 each, 4 ticks: 15 along the first, the corner, 15 along the second, the end.
  ASSERT_TRUE(runText(t, "path 0.0667 0 0 30 0 30 30\n", error)) << error;
  std::vector<std::string> want = {"down 0 0",   "step", "move 15 0",  "step", "move 30 0", "step",
                                   "move 30 15", "step", "move 30 30", "step", "up 30 30",  "step"};
  EXPECT_EQ(t.calls, want);
}

TEST(ScriptRunner, FailuresNameTheLineAndStop) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 0\nexpect-scene Main\nwait 1\n", "line 2: expected scene Main, running Care_View"},
      {"host bogus 1\nwait 1\n", "line 1: unknown host key bogus"},
      {"\ndump x.json\nwait 1\n", "line 2: dump: cannot write x.json"},
  };
  for (const auto& c : cases) {
    FakeTarget t;
    std::string error;
    EXPECT_FALSE(runText(t, c.script, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(t.steps(), 0) << "commands after a failure must not run";
  }
}

TEST(ScriptRunner, QuitAndFinishedGameStopTheRun) {
  FakeTarget t;
  std::string error;
  Script s;
  // 0.05 s is 3 ticks. The wait after quit would add 600 more, so a count of 3 shows that it was
  // dropped.
  ASSERT_TRUE(Script::parse("wait 0.05\nquit\nwait 10\n", s, error));
  ScriptRunner runner(t);
  EXPECT_TRUE(runner.run(s, error));
  EXPECT_TRUE(runner.quitCommand());
  EXPECT_EQ(t.steps(), 3);

  FakeTarget ending;
  // The game ends after 5 of the 6000 ticks, in the middle of the wait. That counts as a
  // successful run, yet the commands that follow are skipped.
  ending.stepsUntilFinished = 5;
  EXPECT_TRUE(runText(ending, "wait 100\nshot a.png\n", error));
  EXPECT_EQ(ending.steps(), 5);
  EXPECT_EQ(std::count(ending.calls.begin(), ending.calls.end(), "shot a.png"), 0);
}
