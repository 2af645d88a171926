/*
 * Gives a test a scratch directory keyed by process id, test name and tag, with small file
 * helpers, and passes error codes to the filesystem calls so that their failures do not throw.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace mew::test {
namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
  std::string name = tag;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(info->test_suite_name()) + "." + info->name() + "." + tag;
  // Parameterized tests carry '/' in their names, which would nest directories:
  // Seeds/WasherSeedTest becomes Seeds_WasherSeedTest.
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path base = fs::path(::testing::TempDir()) / ("mew-" + std::to_string(::getpid())) / name;
  std::error_code ec;
  // Leftovers under the same name go first, so a second TempDir with the same tag in one test
  // empties the first one's directory.
  fs::remove_all(base, ec);
  fs::create_directories(base, ec);
  path_ = base.string() + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool writeTextFile(const std::string& path, const std::string& data) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
  return static_cast<bool>(out);
}

std::string readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fileHasContent(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

}  // namespace mew::test
