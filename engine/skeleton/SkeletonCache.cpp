/*
 * Reads an atlas and a skeleton file, joins them into one SkeletonData and keeps it under a key
 * made of both names and the scale. On a miss, get loads the atlas first because the skeleton
 * parser binds attachments to its regions. A failure at any step returns null with a reason that
 * names the file.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {

bool readNamed(const std::string& file, size_t maxBytes, std::string& out, std::string& error) {
  FileUtils& fu = FileUtils::shared();
  std::string path = fu.fullPathForFilename(file);
  if (path.empty()) {
    error = "\"" + file + "\" not found";
    return false;
  }
  if (!fu.readFile(path, out)) {
    error = "\"" + file + "\" could not be read";
    return false;
  }
  // The limit is checked once the whole file has been read; it keeps oversized text from the
  // parsers.
  if (out.size() > maxBytes) {
    error = "\"" + file + "\" is too large";
    return false;
  }
  return true;
}

}  // namespace

SkeletonCache& SkeletonCache::shared() {
  static SkeletonCache cache;
  return cache;
}

std::shared_ptr<Atlas> SkeletonCache::loadAtlas(const std::string& atlasFile, std::string& error) {
  std::string text;
  if (!readNamed(atlasFile, Atlas::kMaxTextBytes, text, error)) return nullptr;
  std::string why;
  auto atlas = Atlas::parse(text, why);
  if (!atlas) {
    error = "\"" + atlasFile + "\": " + why;
    return nullptr;
  }
  size_t slash = atlasFile.rfind('/');
  // The directory keeps its slash: "ui/hero.atlas" gives "ui/", and a bare name gives an empty
  // string.
  std::string dir = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
  if (!atlas->loadTextures(dir, why)) {
    error = "\"" + atlasFile + "\": " + why;
    return nullptr;
  }
  return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonCache::get(const std::string& jsonFile,
                                                       const std::string& atlasFile, float scale,
                                                       std::string& error) {
  std::string key = jsonFile + "\n" + atlasFile + "\n" + std::to_string(scale);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  auto atlas = loadAtlas(atlasFile, error);
  if (!atlas) return nullptr;
  std::string text;
  if (!readNamed(jsonFile, SkeletonJson::kMaxTextBytes, text, error)) return nullptr;
  std::string why;
  auto data = SkeletonJson::parse(text, atlas, scale, why);
  if (!data) {
    error = "\"" + jsonFile + "\": " + why;
    return nullptr;
  }
  // Reached only on success, so a failed load is tried again on the next call.
  cache_[key] = data;
  return data;
}

// The pointers are borrowed, and a texture used by several entries can appear more than once.
void SkeletonCache::collectTextures(std::vector<Texture*>& out) const {
  for (const auto& [key, data] : cache_)
    if (data && data->atlas)
      for (const auto& page : data->atlas->pages())
        if (page.texture) out.push_back(page.texture.get());
}

}  // namespace mew
