#pragma once
// A scratch directory for one test: created empty under the build tree, removed with the object.
#include <string>

namespace mew::test {

class TempDir {
 public:
  // `tag` distinguishes directories of one test binary; the current test's name is added.
  explicit TempDir(const std::string& tag = "tmp");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending with '/'.
  const std::string& path() const { return path_; }
  // path() + name.
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Writes `data` to `path` exactly (creating parent directories); false on failure.
bool writeTextFile(const std::string& path, const std::string& data);
// The whole contents of `path`, byte for byte; empty when it cannot be read.
std::string readTextFile(const std::string& path);
// True when `path` exists and is not empty.
bool fileHasContent(const std::string& path);

}  // namespace mew::test
