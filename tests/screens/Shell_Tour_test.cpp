// The real executable, headless, through a script: start-up, loading, the main screen, the
// settings popup with both toggles and the exit popup, with screenshots along the way. The
// store and the trace must show the toggles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

using mew::test::fileHasContent;
using mew::test::readTextFile;
using mew::test::runProcess;

namespace {

TEST(Shell_Tour, ScriptThroughTheExecutableTogglesTheStoredSettings) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(fileHasContent(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("tour");
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "interstitial=NO\n"));
  // Screenshots land in the working directory of the run: copy the script's names there.
  std::string script = readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/screens/shell_tour.script");
  ASSERT_FALSE(script.empty());
  ASSERT_TRUE(
      mew::test::writeTextFile(dir.file("tour.script"), mew::test::placeScriptOutputs(script, dir.path())));

  int status = runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--host-config",
                           dir.file("host.cfg"), "--script", dir.file("tour.script"), "--trace",
                           dir.file("trace.txt")});
  ASSERT_EQ(status, 0) << readTextFile(dir.file("trace.txt"));

  const std::string trace = readTextFile(dir.file("trace.txt"));
  for (const char* expected : {"scene run Loading_Screen", "host firebaseEvent Above60",
                               "scene replace MainScreen 1", "store SoundOn false", "volume effects 0.001",
                               "store MusicOn false", "volume music 0", "sound play PanelOut.mp3", "quit"}) {
    EXPECT_NE(trace.find(expected), std::string::npos) << expected;
  }
  const std::string store = readTextFile(dir.file("data/UserDefault.xml"));
  EXPECT_NE(store.find("<SoundOn>false</SoundOn>"), std::string::npos) << store;
  EXPECT_NE(store.find("<MusicOn>false</MusicOn>"), std::string::npos) << store;
  for (const char* shot :
       {"loading_0.png", "loading_50.png", "loading_100.png", "main.png", "settings_popup.png",
        "settings_toggled.png", "exit_popup.png", "main_after.png"}) {
    EXPECT_TRUE(fileHasContent(dir.file(shot))) << shot;
  }
  const std::string dump = readTextFile(dir.file("settings.json"));
  EXPECT_NE(dump.find("\"scene\": \"MainScreen\""), std::string::npos);
}

}  // namespace
