#pragma once
// The persistent key-value store of booleans (settings that survive a restart).
//
// Values live in memory and are written by `flush()` to one small XML file, by default
// "UserDefault.xml" in the writable directory: an XML declaration, a root <userDefaultRoot> and
// one element per key, the key as tag and "true" / "false" as text. Every flush is atomic
// (FileUtils::writeFileAtomically: new file, sync, rename), so a crash leaves either the old or
// the new file, never a damaged one; a temporary file left by a crash is ignored.
//
// The file is read on first use. A missing file is an empty store; an unreadable one is
// reported with one log line and read as empty. A damaged file (not well-formed, or without the
// root) is kept aside as "<file>.damaged-<UTC time>" and at once replaced by a sound file of every
// complete key element that still reads in it (both writes atomic); one log line names the
// damage, the copy kept aside and every recovered key with its value.
// Elements of other values (written by other tools) are kept and written back as they were.
//
// Keys must be identifiers ([A-Za-z_][A-Za-z0-9_]*, at most 128 characters), since they become
// tag names; any other key is refused with a log line (a getter then returns its default).
// Main thread only.
#include <functional>
#include <map>
#include <string>

namespace mew {

class UserDefault {
 public:
  static UserDefault& shared();

  bool getBoolForKey(const std::string& key, bool defaultValue = false);
  void setBoolForKey(const std::string& key, bool value);
  // True if the key is stored (with any value).
  bool hasKey(const std::string& key);
  void deleteValueForKey(const std::string& key);

  // Writes the store if anything changed since the last successful flush. False when the write
  // failed (the changes stay pending and the next flush tries again).
  bool flush();

  // Uses another file ("" = the default in the writable directory); the next access reads it.
  // Unflushed changes to the previous file are dropped.
  void setFile(const std::string& path);
  // The file in use (the default is resolved on first use).
  std::string getFilePath();

  // Called after every successful set (the automation trace writes "store <key> <value>").
  using WriteObserver = std::function<void(const std::string& key, bool value)>;
  void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  static bool isValidKey(const std::string& key);

 private:
  UserDefault() = default;
  void ensureLoaded();
  // Reads what still parses of the damaged `text` of `path` and moves the file aside.
  void recoverDamaged(const std::string& path, const std::string& text, const char* why);
  bool checkKey(const std::string& key) const;
  std::string serialize() const;

  std::string file_;  // "" = default
  std::string resolved_;
  bool loaded_ = false;
  bool dirty_ = false;
  std::map<std::string, std::string> values_;
  WriteObserver observer_;
};

}  // namespace mew
