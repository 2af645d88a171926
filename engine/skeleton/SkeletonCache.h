#pragma once
// Loads skeleton files with their atlases once and keeps them by file name (and scale), so every
// SkeletonAnimation of the same files shares one immutable SkeletonData. File names are found
// through FileUtils' asset search path; atlas page images are found beside the atlas (or by their
// plain names on the search path) and loaded through the TextureCache. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace mew {

class SkeletonCache {
 public:
  static SkeletonCache& shared();

  // The data, or null with the reason in `error` (a missing or malformed file, a missing image).
  // Failures are not cached. Nothing is logged here; callers log.
  std::shared_ptr<const SkeletonData> get(const std::string& jsonFile, const std::string& atlasFile,
                                          float scale, std::string& error);
  // Loads just an atlas file with its page images.
  static std::shared_ptr<Atlas> loadAtlas(const std::string& atlasFile, std::string& error);
  void clear() { cache_.clear(); }
  // Appends the page textures of every cached skeleton's atlas (held for the whole run).
  void collectTextures(std::vector<Texture*>& out) const;

 private:
  std::map<std::string, std::shared_ptr<const SkeletonData>> cache_;
};

}  // namespace mew
