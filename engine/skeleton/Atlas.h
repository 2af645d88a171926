#pragma once
// A texture atlas read from the text ".atlas" format: one or more page images, each holding
// named rectangular regions. Both the older syntax (xy/size/orig/offset, "rotate: true") and the
// newer one (bounds/offsets, "rotate: 90", unindented fields, pma/scale page keys) are read by key,
// so missing optional lines, tabs and unknown keys are tolerated.
//
// Parsing is pure (no files, no textures); `loadTextures` then resolves every page image through
// the TextureCache. An atlas is immutable once loaded and shared by every skeleton that uses it.
// Bad input (no page name, a region before any page, non-numeric or absurd values, too many pages
// or regions) fails with a message and no atlas.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace mew {

class Atlas {
 public:
  struct Page {
    std::string name;           // image file name, relative to the atlas file's folder
    int width = 0, height = 0;  // from "size"; 0 until known (then taken from the texture)
    bool pma = false;           // premultiplied alpha
    float scale = 1;
    RefPtr<Texture> texture;  // set by loadTextures
  };

  struct Region {
    std::string name;
    int page = 0;               // index into pages()
    int x = 0, y = 0;           // top-left of the packed rectangle in page pixels (y down)
    int width = 0, height = 0;  // packed size in its unrotated orientation
    int degrees = 0;            // 90 when stored turned counter-clockwise in the page
    bool rotated() const { return degrees == 90; }
    float offsetX = 0, offsetY = 0;  // packed image inside the original (x left, y bottom)
    float originalWidth = 0, originalHeight = 0;
    int index = -1;
    float u = 0, v = 0, u2 = 0, v2 = 0;  // v measured from the top of the page image
  };

  // Limits that keep hostile files bounded.
  static constexpr size_t kMaxTextBytes = 8u << 20;
  static constexpr size_t kMaxPages = 256;
  static constexpr size_t kMaxRegions = 65536;
  static constexpr int kMaxPixels = 1 << 15;  // per side of a page or region

  // Parses atlas text. Null (and `error` set) when the text is not a usable atlas.
  static std::shared_ptr<Atlas> parse(const std::string& text, std::string& error);

  // Loads every page image as "<dir><page name>" (dir empty or ending with '/') through the
  // TextureCache, falling back to the plain page name on the asset search path. Pages with no
  // "size" take the texture's size. False (and `error` naming the image) when one is missing or
  // has an unsafe name.
  bool loadTextures(const std::string& dir, std::string& error);

  const std::vector<Page>& pages() const { return pages_; }
  const std::vector<Region>& regions() const { return regions_; }
  // The first region of that name (and index, when index >= 0); null when absent.
  const Region* findRegion(const std::string& name, int index = -1) const;

 private:
  void computeUVs(size_t page);

  std::vector<Page> pages_;
  std::vector<Region> regions_;
  std::unordered_map<std::string, std::vector<int>> byName_;
};

}  // namespace mew
