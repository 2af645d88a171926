// The window mode where no display answers (a plain remote shell): one clear message that names
// SDL's reason and points to --headless, and a non-zero exit instead of an invisible game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempDir.h"

TEST(NoDisplay, WindowModeSaysWhyAndPointsToHeadless) {
  mew::test::TempDir dir("nodisplay");
  const std::string err = dir.file("stderr.txt");
  // `timeout` turns an endless run (the old behaviour) into a failure instead of a hung test.
  const std::string cmd =
      "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + dir.path() + " timeout 30 '" +
      MEW_BINARY_DIR + "/mewlington' --data-dir " + dir.file("data") + " >/dev/null 2>" + err;
  int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  const int status = WEXITSTATUS(raw);
  const std::string text = mew::test::readTextFile(err);
  EXPECT_NE(status, 124) << "the game ran on without a window";
  EXPECT_NE(status, 0) << text;
  EXPECT_NE(text.find("cannot open a window: no display ("), std::string::npos) << text;
  EXPECT_NE(text.find("not available"), std::string::npos) << "SDL's own reason is shown: " << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}
