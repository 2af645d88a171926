// The mewlington executable run headless with scripts, as CI and content checks run it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// An exit code lies between 0 and 255, so the starting -1 can't match a status that a test
// expects.
struct RunResult {
  int status = -1;
  std::string err;
};

// Runs of one test share its temporary directory, and each run overwrites stdout.txt and
// stderr.txt there. Output that a test needs must be read before the next run. The counter and the
// directory start anew for each test, since gtest builds a new fixture object every time.
class ExecutableTest : public ::testing::Test {
 protected:
  // Runs mewlington with `args` (already shell-quoted where needed), stderr captured.
  RunResult run(const std::string& args) {
    std::string errFile = dir_.file("stderr.txt");
    std::string cmd = std::string("'") + MEW_BINARY_DIR + "/mewlington' " + args + " >" +
                      dir_.file("stdout.txt") + " 2>" + errFile;
    // The line goes through the shell, which is what makes the redirections work. Only the path of
    // the binary is quoted here, so a space inside an argument would split it in two.
    int raw = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status and not the exit code itself. On Linux an exit with 2
    // comes back as 512, which WEXITSTATUS turns into 2 again.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = mew::test::readTextFile(errFile);
    return r;
  }
  // Each script gets its own file, so that several can be prepared before running.
  std::string script(const std::string& text) {
    std::string file = dir_.file("script" + std::to_string(++scripts_) + ".txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a run opens it.
    std::ofstream(file) << text;
    return file;
  }
  // The seed is fixed and saved data stays inside the test's directory. Two headless runs in one
  // test share that data, so the second one does not start as a first run.
  std::string headless(const std::string& more) {
    return "--headless --renderer software --seed 3 --data-dir " + dir_.file("data") + " " + more;
  }

  mew::test::TempDir dir_{"exe"};
  int scripts_ = 0;
};

}  // namespace

TEST_F(ExecutableTest, ScriptTapsDragsShootsAndDumps) {
  std::string shot = dir_.file("shot.png"), dump = dir_.file("dump.json"), trace = dir_.file("trace.txt");
  // The tap is at the centre of the 640 x 1136 picture checked below. The shot and the dump come
  // last, so both show the state after all the input.
  std::string s = script("# a short session\nwait 1\ntap 320 568\ndrag 100 100 500 900 0.5\nwait 0.5\nshot " +
                         shot + "\ndump " + dump + "\n");
  RunResult r = run(headless("--script " + s + " --trace " + trace));
  ASSERT_EQ(r.status, 0) << r.err;

  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 640);
  EXPECT_EQ(image->h, 1136);
  SDL_FreeSurface(image);

  // The expected time is 60 + 2 + 32 + 30 = 124 ticks of 1/60 s, or about 2.067 s. A command that
  // takes one tick more or less misses it by 0.0167, well over the tolerance.
  auto j = nlohmann::json::parse(mew::test::readTextFile(dump));
  // 1 s, a tap (2 ticks), a drag (1 + 30 + 1 ticks), 0.5 s.
  EXPECT_NEAR(j["time"].get<double>(), 1 + 2 / 60.0 + 32 / 60.0 + 0.5, 1e-3);
  EXPECT_FALSE(j["scene"].get<std::string>().empty());
  EXPECT_EQ(j["globals"]["Max_ScaleX"], 1.0);
  EXPECT_EQ(j["globals"]["LVL_Value"].size(), 50u);
  EXPECT_TRUE(j["globals"].contains("Unlock_Item"));
  // This has to stop the test when the list is empty, because the checks below index the first
  // node.
  ASSERT_FALSE(j["nodes"].empty());
  EXPECT_EQ(j["nodes"][0]["depth"], 0);
  for (const char* key :
       {"type", "name", "tag", "visible", "opacity", "position", "scale", "rotation", "z", "box", "actions"})
    EXPECT_TRUE(j["nodes"][0].contains(key)) << key;

  std::string t = mew::test::readTextFile(trace);
  EXPECT_NE(t.find("0.000 music play MainBgSound.mp3\n"), std::string::npos) << t.substr(0, 2000);
  // The name comes from the dump made at the end, so this also requires that the session never
  // left the scene it started in.
  EXPECT_NE(t.find("0.000 scene run " + j["scene"].get<std::string>() + " 0\n"), std::string::npos);
  EXPECT_NE(t.find(" store First_Time true\n"), std::string::npos);
  // If the quit line were missing, rfind would give npos, and npos + 6 wraps round to 5. A trace
  // of at least 6 characters therefore can't pass the last check by accident.
  ASSERT_GE(t.size(), 6u);
  EXPECT_NE(t.rfind(" quit\n"), std::string::npos);
  EXPECT_EQ(t.rfind(" quit\n") + 6, t.size()) << "quit is the last line";
}

TEST_F(ExecutableTest, SameSeedSameTrace) {
  std::string s = script("wait 2\ntap 320 568\nwait 1\n");
  ASSERT_EQ(run(headless("--script " + s + " --trace " + dir_.file("a.txt"))).status, 0);
  std::string first = mew::test::readTextFile(dir_.file("a.txt"));
  // A fresh data directory, so that the second run is a first run as well.
  std::string again = "--headless --renderer software --seed 3 --data-dir " + dir_.file("data2") +
                      " --script " + s + " --trace " + dir_.file("b.txt");
  ASSERT_EQ(run(again).status, 0);
  // The whole text is compared, time stamps included, so nothing that differs between two runs,
  // such as a path or the wall clock, may be written to the trace.
  EXPECT_EQ(mew::test::readTextFile(dir_.file("b.txt")), first);
}

TEST_F(ExecutableTest, SizeDecidesTheScaleGlobals) {
  std::string dump = dir_.file("d.json");
  ASSERT_EQ(run(headless("--size 1080x2340 --script " + script("dump " + dump + "\n"))).status, 0);
  auto j = nlohmann::json::parse(mew::test::readTextFile(dump));
  // The figures follow from the 640 x 1136 design size. A width of 1080 gives 1080 / 640 = 1.6875
  // pixels per point, so 2340 pixels are 1386.67 points high. Then 1136 / 1386.67 = 0.8192, and
  // half of the 250.67 points left over is 125.33.
  EXPECT_NEAR(j["globals"]["Max_ScaleY"].get<double>(), 0.8192, 1e-4);
  EXPECT_NEAR(j["globals"]["Max_Gap_HEIGHT"].get<double>(), 125.3, 0.05);
  EXPECT_EQ(j["globals"]["Device_SIZE"][0], 1080);
}

// Status 1 stands for a script that was accepted but failed while running, here a wrong scene.
// Status 2 stands for input that is refused: a bad option, a line that does not parse or a file
// that can't be read.
TEST_F(ExecutableTest, FailuresGiveTheirStatusAndName) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {headless("--script " + script("wait 0.1\nexpect-scene NoSuchView\n")), 1,
       "line 2: expected scene NoSuchView"},
      {headless("--script " + script("wait 1\nwiggle 3\n")), 2, "line 2: unknown command"},
      {headless("--script " + dir_.file("missing.txt")), 2, "missing.txt"},
      {"--size 12", 2, "--size"},
      {"--seed -4", 2, "--seed"},
      {"--bogus", 2, "unknown option --bogus"},
      {"--pose idle --at 1", 2, "--check-asset"},
      {"--atlas rig.atlas", 2, "--atlas goes with --check-asset"},
      {headless("--host-config " + dir_.file("nope.cfg") + " --script " + script("wait 0\n")), 2, "nope.cfg"},
  };
  for (const auto& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  EXPECT_EQ(run("--help").status, 0);
  // The help text has to be read here, as the --version run below overwrites stdout.txt.
  EXPECT_NE(mew::test::readTextFile(dir_.file("stdout.txt")).find("--headless"), std::string::npos);
  EXPECT_EQ(run("--version").status, 0);
}

namespace {

// The search goes on one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa". The needle must not be empty, since that matches at every position.
size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Dumps before and after a burst of scripted rewards, compared on what a reward could change.
void expectUnchanged(nlohmann::json before, nlohmann::json after) {
  EXPECT_EQ(after["scene"], before["scene"]);
  // Both dumps were passed by value, so erasing the key leaves the caller's objects alone.
  for (auto* j : {&before, &after}) (*j)["globals"].erase("Second_CNT");  // the play clock runs on
  EXPECT_EQ(after["globals"], before["globals"]);
  EXPECT_EQ(after["state"], before["state"]);
  // Equal globals would also be found if the item had been unlocked before the burst, so the value
  // itself is checked too.
  EXPECT_FALSE(after["globals"]["Unlock_Item"].get<bool>());
}

}  // namespace

TEST_F(ExecutableTest, ScriptedRewardsWithNobodyListeningChangeNothing) {
  // A reward arrives twice, then a failure, with no listener (the loading screen), and the same
  // after a level has ended and removed its listener (level 9's script to its popup).
  const std::string burst = "host reward earned\nhost reward earned\nhost reward failed\nwait 0.5\n";
  std::string level9 = mew::test::placeScriptOutputs(
      mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level9.txt"), dir_.file("out/"));
  // With an empty text the second case would fire its rewards on the opening screen and prove
  // nothing about a level that has ended.
  ASSERT_FALSE(level9.empty());
  mkdir(dir_.file("out").c_str(), 0755);
  struct Case {
    const char* name;
    std::string before;
  } cases[] = {{"no listener yet", "wait 1\n"}, {"after the level removed its listener", level9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string a = dir_.file("a.json"), b = dir_.file("b.json"), trace = dir_.file("rewards.txt");
    // One script does it all: reach the state, dump, fire the burst, dump again. The wait that
    // ends the burst leaves half a second for the deliveries to show up before the second dump.
    RunResult r =
        run(headless("--script " + script(c.before + "dump " + a + "\n" + burst + "dump " + b + "\n") +
                     " --trace " + trace));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string t = mew::test::readTextFile(trace);
    EXPECT_EQ(occurrences(t, "log host: reward callback \"earned\" delivered"), 2u)
        << "fired from the script";
    EXPECT_EQ(occurrences(t, "log host: reward callback \"failed\" delivered"), 1u);
    EXPECT_EQ(occurrences(t, "host RewardVideoAD"), 0u) << "no ad was asked for";
    expectUnchanged(nlohmann::json::parse(mew::test::readTextFile(a)),
                    nlohmann::json::parse(mew::test::readTextFile(b)));
  }
}

TEST_F(ExecutableTest, AdPlaceholdersAreDrawnOnlyWhenAskedFor) {
  struct Case {
    const char* name;
    std::string options, config;
    bool shown;
  } cases[] = {
      {"by default", "", "", false},
      {"--show-ads", "--show-ads", "", true},
      {"show_ads=true in the host config", "--host-config " + dir_.file("ads.cfg"), "show_ads=true\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is written in all cases, but only the last one names it on the command line.
    ASSERT_TRUE(mew::test::writeTextFile(dir_.file("ads.cfg"), c.config));
    std::string dump = dir_.file("ads.json");
    RunResult r = run(headless(c.options + " --script " + script("wait 0.5\ndump " + dump + "\n")));
    ASSERT_EQ(r.status, 0) << r.err;
    auto j = nlohmann::json::parse(mew::test::readTextFile(dump));
    int found = 0;
    for (const auto& n : j["nodes"]) {
      if (n["name"] != "AdPlaceholders") continue;
      ++found;
      EXPECT_EQ(n["visible"], c.shown);
    }
    // The loop would pass without checking anything if no node had this name, so the count makes
    // sure that the node exists even when it is hidden.
    EXPECT_EQ(found, 1);
  }
}

// The first size is 2^32 + 1, which would become a valid 1 if it were cut to 32 bits. The second
// is just one above the limit.
TEST_F(ExecutableTest, NonsenseOptionsAreRefusedWithOneErrorBeforeAnythingStarts) {
  const std::string folder = dir_.file("a_folder");
  ASSERT_TRUE(mew::test::writeTextFile(folder + "/inside.txt", "x"));
  const std::string data = dir_.file("untouched");
  const std::string trace = dir_.file("trace.txt");
  struct Case {
    std::string args, message;
  } cases[] = {
      {"--size 4294967297x10", "--size takes WxH, each side a whole number from 1 to 16384"},
      {"--size 16385x10", "--size takes WxH"},
      {"--size 10x-4", "--size takes WxH"},
      {"--host-config " + folder, "--host-config " + folder + ": a directory, not a file"},
      {"--assets " + dir_.file("no_such_folder"),
       "--assets " + dir_.file("no_such_folder") + ": no such folder"},
      {"--script " + script("wait 1e9\n"), "line 1: wait takes one time, from 0 to 86400 seconds"},
      {"--script " + script("tap 1 1\ndrag 0 0 9 9 1e7\n"),
       "line 2: drag takes X1 Y1 X2 Y2 S, S from 0 to 86400 seconds"},
      {"--script " + folder, folder + ": not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The cases share one trace path and one data directory, so a file left behind by an earlier
    // case would also fail the later ones.
    RunResult r = run("--headless --data-dir " + data + " --trace " + trace + " " + c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    // Without a line break find gives npos, and substr then takes the whole text.
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(first.rfind("mewlington: ", 0), 0u) << r.err;
    EXPECT_NE(first.find(c.message), std::string::npos) << "the first line gives the error:\n" << r.err;
    // The search starts at 1 to step over the prefix at position 0, so a hit means a second
    // message.
    EXPECT_EQ(r.err.find("mewlington:", 1), std::string::npos) << "one error only:\n" << r.err;
    EXPECT_FALSE(mew::test::fileHasContent(trace)) << "nothing started";
    EXPECT_FALSE(mew::test::fileHasContent(data + "/UserDefault.xml")) << "nothing started";
  }
}
