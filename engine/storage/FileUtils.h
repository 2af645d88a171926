#pragma once
// Files of the engine: the asset search path, the writable directory and plain file access.
//
// Assets are found by name ("CRV_TowelThumb.png", or "sub/name.png") in an ordered list of
// directories. Names come from game code and from content files (atlas pages, particle
// textures), so a name that could leave the asset directories (".." or "." components, empty
// components, backslashes, NUL) is refused with a log line; an absolute path is accepted only when
// it lies inside an asset directory or the writable directory.
//
// The writable directory (store, removable files) defaults to $XDG_DATA_HOME/mewlington/, or
// ~/.local/share/mewlington/ when the variable is unset or not absolute; it is created on demand
// and always ends with '/'. Writes through `writeFileAtomically` never leave a half-written file
// under the target name: data goes to "<path>.tmp", is synced, then renamed over the target.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mew {

class FileUtils {
 public:
  static FileUtils& shared();

  // True if `path` names a regular file. A relative name is looked up in the asset search path.
  bool isFileExist(const std::string& path) const;
  // Removes one regular file. False when it did not exist (silently) or could not be removed
  // (with a log line). Directories are never removed.
  bool removeFile(const std::string& path);

  // The writable directory, created if missing, ending with '/'.
  std::string getWritablePath();
  // Sets the writable directory (a trailing '/' is added); "" returns to the default.
  void setWritablePath(const std::string& dir);

  // Replaces the asset search path by one directory.
  void setAssetPath(const std::string& dir);
  // Appends (or, with front, prepends) one directory to the asset search path.
  void addSearchPath(const std::string& dir, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  void clearSearchPaths() { searchPaths_.clear(); }

  // Full path of the first existing file of that name in the search path; "" when absent or when
  // the name is refused (see above; refusals are logged).
  std::string fullPathForFilename(const std::string& name) const;
  // True for a relative name that cannot leave the directory it is looked up in.
  static bool isSafeRelativeName(const std::string& name);

  // The whole file at exactly `path`. False (and `out` empty) when it cannot be read; no log.
  bool readFile(const std::string& path, std::vector<uint8_t>& out) const;
  bool readFile(const std::string& path, std::string& out) const;
  // Convenience forms: empty when the file cannot be read.
  std::vector<uint8_t> readFile(const std::string& path) const;
  std::string readTextFile(const std::string& path) const;

  // Writes `data` to "<path>.tmp", syncs it, renames it over `path` and syncs the directory.
  // Creates missing parent directories. On failure logs one line, removes the temporary file and
  // leaves the old file untouched.
  bool writeFileAtomically(const std::string& path, const std::string& data);

  // Fault injection for tests: called after the temporary file is synced, before the rename.
  void setBeforeRenameHookForTest(std::function<void(const std::string& tempPath)> hook) {
    beforeRename_ = std::move(hook);
  }

  // Creates `dir` and its parents; true if it exists afterwards.
  static bool createDirectories(const std::string& dir);

 private:
  FileUtils() = default;
  std::string defaultWritablePath() const;
  bool isInsideKnownDirectory(const std::string& absolutePath) const;

  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  bool writableCreated_ = false;
  std::function<void(const std::string&)> beforeRename_;
};

}  // namespace mew
