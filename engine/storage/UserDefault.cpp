/*
 * Keeps a sorted map of strings that mirrors one XML file, with a boolean interface on top.
 * Accessors check the key and then call ensureLoaded, so the file is read on first use; setters
 * change only the map and mark it dirty, and flush writes the whole map through FileUtils. A file
 * that does not parse goes to recoverDamaged, which fills the same map by scanning the text and
 * then rewrites the file. setFile drops the map and both flags, so the next access starts again
 * from the new path.
 */
#include "engine/storage/UserDefault.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {
constexpr const char* kRoot = "userDefaultRoot";
constexpr const char* kFileName = "UserDefault.xml";
constexpr size_t kMaxKeyLength = 128;

// Explicit ranges keep the result independent of the locale and well defined for negative char
// values, unlike isalpha.
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

UserDefault& UserDefault::shared() {
  static UserDefault instance;
  return instance;
}

bool UserDefault::isValidKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyLength || !isIdentStart(key[0])) return false;
  for (char c : key)
    if (!isIdentChar(c)) return false;
  return true;
}

bool UserDefault::checkKey(const std::string& key) const {
  if (isValidKey(key)) return true;
  log("UserDefault: refusing invalid key \"%s\" (letters, digits and '_' only)", key.c_str());
  return false;
}

std::string UserDefault::getFilePath() {
  // The path is cached, so a later change of the writable directory has no effect here until
  // setFile clears it.
  if (resolved_.empty())
    resolved_ = file_.empty() ? FileUtils::shared().getWritablePath() + kFileName : file_;
  return resolved_;
}

void UserDefault::setFile(const std::string& path) {
  file_ = path;
  resolved_.clear();
  loaded_ = false;
  dirty_ = false;
  values_.clear();
}

void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before the read, so a file that cannot be read is not tried and logged again on each
  // access.
  loaded_ = true;
  values_.clear();
  const std::string path = getFilePath();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT)
      log("UserDefault: cannot read %s (%s); starting with empty settings", path.c_str(),
          std::strerror(errno));
    return;
  }
  std::string text;
  if (!S_ISREG(st.st_mode) || !FileUtils::shared().readFile(path, text)) {
    log("UserDefault: cannot read %s; starting with empty settings", path.c_str());
    return;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.child(kRoot);
  // A parse error leads to recovery even when a root was found, since the tree may then hold only
  // part of the file.
  if (!parsed || !root) {
    recoverDamaged(path, text, parsed ? "no userDefaultRoot element" : parsed.description());
    return;
  }
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || !isValidKey(node.name())) continue;
    // The text is stored unconverted, which lets values other than booleans survive a flush. With
    // duplicate elements the last one wins.
    values_[node.name()] = node.text().get();
  }
}

void UserDefault::recoverDamaged(const std::string& path, const std::string& text, const char* why) {
  // Every complete element "<key>value</key>" that still reads, wherever the damage is; each one
  // is parsed on its own, so its value is unescaped exactly as in a sound file.
  std::string kept;
  // For "<a>true</a>" open is 0, nameEnd 2 and valueEnd 7; the fragment is 11 characters long and
  // open moves to 10, so the search resumes just after the element. A rejected tag advances by one
  // character only, so elements nested inside it are still found.
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    size_t nameEnd = open + 1;
    while (nameEnd < text.size() && isIdentChar(text[nameEnd])) ++nameEnd;
    if (nameEnd == open + 1 || nameEnd >= text.size() || text[nameEnd] != '>') continue;
    const std::string key = text.substr(open + 1, nameEnd - open - 1);
    size_t valueEnd = text.find_first_of("<>", nameEnd + 1);
    const std::string close = "</" + key + ">";
    // A value cut off by the end of the text, or followed by anything but its own closing tag, is
    // dropped rather than guessed.
    if (valueEnd == std::string::npos || text.compare(valueEnd, close.size(), close) != 0) continue;
    // An empty root element has the same shape as a key with an empty value, so it is excluded by
    // name.
    if (!isValidKey(key) || key == kRoot) continue;
    pugi::xml_document one;
    const std::string fragment = text.substr(open, valueEnd + close.size() - open);
    if (!one.load_buffer(fragment.data(), fragment.size())) continue;
    values_[key] = one.first_child().text().get();
    open = valueEnd + close.size() - 1;
  }
  for (const auto& [key, value] : values_) kept += " " + key + "=" + value;

  // The damaged bytes are kept aside in a file named with the time, then the recovered keys
  // replace the damaged file, both atomically: a kill at any point leaves either the damaged file
  // (recovered again at the next start) or the recovered one beside its damaged copy.
  char stamp[32] = "unknown-time";
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string aside = path + ".damaged-" + stamp;
  // An atomic write would replace an existing copy, so a second one within the same second gets
  // the suffix "-2", then "-3".
  for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n)
    aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  FileUtils& files = FileUtils::shared();
  const bool copied = files.writeFileAtomically(aside, text);
  // The damaged file is overwritten only once its copy exists; if copying fails, it remains the
  // sole source of its bytes.
  const bool replaced = copied && files.writeFileAtomically(path, serialize());
  const std::string where = !copied ? "cannot keep a copy aside, so it stays as it is"
                            : replaced
                                ? "kept it as " + aside
                                : "kept a copy as " + aside + "; the recovered keys follow at the next flush";
  // Dirty only when the copy exists but the replacement failed, so the next flush retries it.
  // Without a copy the store stays clean, and a flush with no further change leaves the damaged
  // file alone.
  dirty_ = copied && !replaced;
  log("UserDefault: damaged file %s (%s); %s; recovered %zu keys:%s", path.c_str(), why, where.c_str(),
      values_.size(), kept.empty() ? " none" : kept.c_str());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
  if (!checkKey(key)) return defaultValue;
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // The default covers absent keys only: a stored "1" reads as false even when the default is
  // true.
  return it->second == "true";
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  if (!checkKey(key)) return;
  ensureLoaded();
  values_[key] = value ? "true" : "false";
  dirty_ = true;
  // Runs last, so an observer that reads the store already sees the new value.
  if (observer_) observer_(key, value);
}

bool UserDefault::hasKey(const std::string& key) {
  // Uses isValidKey rather than checkKey, so asking about an invalid key logs nothing.
  if (!isValidKey(key)) return false;
  ensureLoaded();
  return values_.count(key) != 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
  if (!checkKey(key)) return;
  ensureLoaded();
  if (values_.erase(key)) dirty_ = true;
}

std::string UserDefault::serialize() const {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(kRoot);
  for (const auto& [key, value] : values_) root.append_child(key.c_str()).text().set(value.c_str());
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default);
  return out.str();
}

bool UserDefault::flush() {
  // Loading comes before the dirty test because recovery during the load can itself leave changes
  // pending.
  ensureLoaded();
  if (!dirty_) return true;
  if (!FileUtils::shared().writeFileAtomically(getFilePath(), serialize())) return false;
  dirty_ = false;
  return true;
}

}  // namespace mew
