#include "engine/render/TextureCache.h"

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace mew {

TextureCache& TextureCache::shared() {
  // Never destroyed: textures may hold backend data whose library is gone by exit time.
  static TextureCache* cache = new TextureCache();
  return *cache;
}

TextureCache::TextureCache() = default;

namespace {
// Width and height from the first bytes of a PNG file; false when it is not one.
bool readPngFileSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  return TextureCache::readPngSize(head, sizeof head, width, height);
}
}  // namespace

std::string TextureCache::oversizeReason(int width, int height) {
  if (width <= kMaxImageSide && height <= kMaxImageSide) return "";
  return std::to_string(width) + " x " + std::to_string(height) + " pixels is above the limit of " +
         std::to_string(kMaxImageSide) + " pixels a side";
}

bool TextureCache::refuse(const std::string& name, int width, int height) {
  std::string why = oversizeReason(width, height);
  if (why.empty()) return false;
  missing_.insert(name);
  log("TextureCache: refusing image %s: %s", name.c_str(), why.c_str());
  return true;
}

RefPtr<Texture> TextureCache::get(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  if (missing_.count(file)) return nullptr;
  std::string path = file.empty() ? std::string() : FileUtils::shared().fullPathForFilename(file);
  if (path.empty()) {
    missing_.insert(file);
    log("TextureCache: missing image %s", file.c_str());
    return nullptr;
  }
  int w = 0, h = 0;
  if (readPngFileSize(path, w, h) && refuse(file, w, h)) return nullptr;
  ++loads_;
  RefPtr<Texture> t = provider_ ? provider_(file, path) : loadPngHeader(file, path);
  if (!t) {
    missing_.insert(file);
    log("TextureCache: cannot load image %s", file.c_str());
    return nullptr;
  }
  textures_[file] = t;
  return t;
}

RefPtr<Texture> TextureCache::getFromMemory(const std::string& name, const unsigned char* data, size_t size) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  RefPtr<Texture> t;
  int w = 0, h = 0;
  if (data && readPngSize(data, size, w, h) && refuse(name, w, h)) return nullptr;
  ++loads_;
  if (memoryProvider_)
    t = memoryProvider_(name, data, size);
  else if (data && readPngSize(data, size, w, h))
    t = make<Texture>(name, w, h);
  if (!t) {
    missing_.insert(name);
    log("TextureCache: cannot load image %s", name.c_str());
    return nullptr;
  }
  textures_[name] = t;
  return t;
}

bool TextureCache::contains(const std::string& file) const { return textures_.count(file) != 0; }

void TextureCache::add(const std::string& name, RefPtr<Texture> texture) {
  missing_.erase(name);
  if (texture) {
    textures_[name] = std::move(texture);
    added_.insert(name);
  } else {
    textures_.erase(name);
    added_.erase(name);
  }
}

void TextureCache::remove(const std::string& name) {
  textures_.erase(name);
  added_.erase(name);
}

size_t TextureCache::releaseUnused() {
  size_t dropped = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->referenceCount() == 1 && !added_.count(it->first)) {
      it = textures_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

std::vector<std::string> TextureCache::names() const {
  std::vector<std::string> out;
  out.reserve(textures_.size());
  for (const auto& [name, texture] : textures_) out.push_back(name);
  return out;
}

void TextureCache::clear() {
  textures_.clear();
  added_.clear();
  missing_.clear();
}

float TextureCache::storageScale(const std::string& name) const {
  if (!storageScale_) return 1.0f;
  float f = storageScale_(name);
  // A rule's bad answer keeps every pixel rather than dropping the image.
  return f > 0.0f && f < 1.0f ? f : 1.0f;
}

void TextureCache::setProvider(Provider provider) {
  provider_ = std::move(provider);
  clear();
}

bool TextureCache::readPngSize(const unsigned char* data, size_t size, int& width, int& height) {
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 24 || std::memcmp(data, kSig, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](size_t at) {
    return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
           uint32_t(data[at + 3]);
  };
  uint32_t len = be32(8), w = be32(16), h = be32(20);
  // The PNG format limits dimensions to 2^31 - 1; zero is invalid.
  if (len != 13 || w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

RefPtr<Texture> TextureCache::loadPngHeader(const std::string& name, const std::string& fullPath) {
  int w = 0, h = 0;
  if (!readPngFileSize(fullPath, w, h)) return nullptr;
  return make<Texture>(name, w, h);
}

}  // namespace mew
