// The real executable, headless, through a script: start-up, loading, the main screen, the
// settings popup with both toggles and the exit popup, with screenshots along the way. The
// store and the trace must show the toggles.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool exists(const std::string& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 && st.st_size > 0;
}

TEST(Shell_Tour, ScriptThroughTheExecutableTogglesTheStoredSettings) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(exists(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("tour");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  // Screenshots land in the working directory of the run: copy the script's names there.
  std::string script = read(std::string(MEW_SOURCE_DIR) + "/tests/screens/shell_tour.script");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shot ", 0) == 0) line = "shot " + dir.file(line.substr(5));
    if (line.rfind("dump ", 0) == 0) line = "dump " + dir.file(line.substr(5));
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("tour.script"), rewritten));

  int status =
      run({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--host-config",
           dir.file("host.cfg"), "--script", dir.file("tour.script"), "--trace", dir.file("trace.txt")});
  ASSERT_EQ(status, 0) << read(dir.file("trace.txt"));

  const std::string trace = read(dir.file("trace.txt"));
  for (const char* expected : {"scene run Loading_Screen", "host firebaseEvent Above60",
                               "scene replace MainScreen 1", "store SoundOn false", "volume effects 0.001",
                               "store MusicOn false", "volume music 0", "sound play PanelOut.mp3", "quit"}) {
    EXPECT_NE(trace.find(expected), std::string::npos) << expected;
  }
  const std::string store = read(dir.file("data/UserDefault.xml"));
  EXPECT_NE(store.find("<SoundOn>false</SoundOn>"), std::string::npos) << store;
  EXPECT_NE(store.find("<MusicOn>false</MusicOn>"), std::string::npos) << store;
  for (const char* shot :
       {"loading_0.png", "loading_50.png", "loading_100.png", "main.png", "settings_popup.png",
        "settings_toggled.png", "exit_popup.png", "main_after.png"}) {
    EXPECT_TRUE(exists(dir.file(shot))) << shot;
  }
  const std::string dump = read(dir.file("settings.json"));
  EXPECT_NE(dump.find("\"scene\": \"MainScreen\""), std::string::npos);
}

}  // namespace
