/*
 * Finds assets by name in an ordered directory list, resolves the writable directory, and reads
 * and writes whole files through streams and POSIX calls. A relative lookup goes through
 * fullPathForFilename, which checks the text of the name before touching the disk and then takes
 * the first directory holding a regular file. Stored directories end with a slash, so paths are
 * joined by plain concatenation and prefixes match at component boundaries. Changing the writable
 * path only resets a flag; the next getWritablePath call creates the directory.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace mew {
namespace fs = std::filesystem;

namespace {

// Leaves "" as it is instead of turning it into "/", so an unset directory stays recognisable as
// unset.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True when no component of `path` is "", "." or ".." (a leading '/' aside) and it holds no
// backslash or NUL.
bool hasOnlyPlainComponents(const std::string& path, bool allowLeadingSlash) {
  if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
    return false;
  size_t start = 0;
  if (path[0] == '/') {
    if (!allowLeadingSlash) return false;
    start = 1;
  }
  // The bound is <= so that a trailing slash yields a last, empty part and is refused: for "a/"
  // start becomes 2, equal to the size, and the part is "". For "a/b" start becomes 4 and the loop
  // ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // A write may take fewer bytes than asked, so the loop advances by n; an interrupted call
    // wrote nothing and is simply repeated.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

FileUtils& FileUtils::shared() {
  static FileUtils instance;
  return instance;
}

bool FileUtils::isFileExist(const std::string& path) const {
  if (path.empty()) return false;
  if (path[0] == '/') return isRegularFile(path);
  return !fullPathForFilename(path).empty();
}

bool FileUtils::removeFile(const std::string& path) {
  struct stat st;
  // lstat looks at a symbolic link itself, so a link to a directory is unlinked as a link and its
  // target stays.
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    log("FileUtils: not removing directory %s", path.c_str());
    return false;
  }
  if (::unlink(path.c_str()) != 0) {
    log("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

std::string FileUtils::defaultWritablePath() const {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return withSlash(xdg) + "mewlington/";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    home = pw->pw_dir;
  }
  if (home.empty()) return "./mewlington/";
  return withSlash(home) + ".local/share/mewlington/";
}

std::string FileUtils::getWritablePath() {
  if (writablePath_.empty()) writablePath_ = defaultWritablePath();
  // A failed creation leaves the flag false, so the next call tries again; the path is returned
  // either way and the caller meets the failure when it writes.
  if (!writableCreated_) {
    writableCreated_ = createDirectories(writablePath_);
    if (!writableCreated_) log("FileUtils: cannot create writable directory %s", writablePath_.c_str());
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
  writablePath_ = withSlash(dir);
  writableCreated_ = false;
}

void FileUtils::setAssetPath(const std::string& dir) {
  searchPaths_.clear();
  addSearchPath(dir);
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
  if (dir.empty()) return;
  std::string d = withSlash(dir);
  if (front)
    searchPaths_.insert(searchPaths_.begin(), d);
  else
    searchPaths_.push_back(d);
}

bool FileUtils::isSafeRelativeName(const std::string& name) { return hasOnlyPlainComponents(name, false); }

bool FileUtils::isInsideKnownDirectory(const std::string& path) const {
  auto under = [&](const std::string& dir) {
    // The trailing slash in dir keeps "/a/assets2/x" from matching "/a/assets/", and the strict
    // size test excludes the directory itself. This compares text only, so the caller must already
    // have refused ".." components.
    return !dir.empty() && dir[0] == '/' && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0;
  };
  for (const auto& dir : searchPaths_)
    if (under(dir)) return true;
  return under(writablePath_.empty() ? defaultWritablePath() : writablePath_);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (name[0] == '/') {
    // The component check has to come first: "/assets/../x" starts with "/assets/" and would pass
    // the prefix test alone.
    if (hasOnlyPlainComponents(name, true) && isInsideKnownDirectory(name))
      return isRegularFile(name) ? name : "";
    log("FileUtils: refusing path outside the asset and writable directories: %s", name.c_str());
    return "";
  }
  if (!isSafeRelativeName(name)) {
    log("FileUtils: refusing unsafe file name: %s", name.c_str());
    return "";
  }
  for (const auto& dir : searchPaths_) {
    std::string full = dir + name;
    if (isRegularFile(full)) return full;
  }
  return "";
}

bool FileUtils::readFile(const std::string& path, std::string& out) const {
  out.clear();
  if (path.empty() || !isRegularFile(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    out.clear();
    return false;
  }
  return true;
}

bool FileUtils::readFile(const std::string& path, std::vector<uint8_t>& out) const {
  std::string text;
  bool ok = readFile(path, text);
  // After a failed read text is empty, so this also clears whatever out held before.
  out.assign(text.begin(), text.end());
  return ok;
}

std::vector<uint8_t> FileUtils::readFile(const std::string& path) const {
  std::vector<uint8_t> out;
  readFile(path, out);
  return out;
}

std::string FileUtils::readTextFile(const std::string& path) const {
  std::string out;
  readFile(path, out);
  return out;
}

bool FileUtils::createDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories returns false for a directory that already exists, so success is judged by
  // what is there afterwards.
  return fs::is_directory(dir, ec);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
  fs::path target(path);
  std::string parent = target.parent_path().string();
  if (!parent.empty() && !createDirectories(parent)) {
    log("FileUtils: cannot create directory %s", parent.c_str());
    return false;
  }
  // The temporary file sits beside the target because rename replaces a file atomically only
  // within one file system.
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log("FileUtils: cannot write %s: %s", temp.c_str(), std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename; otherwise a power loss could leave the new
  // name on incomplete contents.
  bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  // Saved now because close and later calls may overwrite errno before it is logged.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && beforeRename_) beforeRename_(temp);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(err));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dirFd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the directory is best effort: the new file is already in place, so a failure here does
  // not change the result.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace mew
