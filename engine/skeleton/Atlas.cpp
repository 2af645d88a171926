/*
 * Turns atlas text into pages and named regions, then attaches textures to the pages. The parser
 * goes line by line with two flags as its state: a line without a colon names a page or, inside
 * one, a region, and a keyed line fills in whichever was named last. Texture coordinates are
 * computed when a page closes, or in loadTextures if the text gave no page size. The first error
 * ends parsing and discards the atlas.
 */
#include "engine/skeleton/Atlas.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {

// Strips \r as well, so text with CRLF line ends parses the same.
std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

// "key: a, b, c" → key and trimmed values. False when the line has no ':'.
bool splitEntry(const std::string& line, std::string& key, std::vector<std::string>& values) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  key = trim(line.substr(0, colon));
  values.clear();
  std::string rest = line.substr(colon + 1);
  size_t start = 0;
  // Reads at most 8 values and ignores the rest of the line. Even an empty value is stored, so
  // values[0] exists after a successful call.
  while (values.size() < 8) {
    size_t comma = rest.find(',', start);
    values.push_back(
        trim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole string must be a number, so "12px" fails. The finite check and the 1e7 limit keep
  // NaN and huge values away from the int casts made later.
  if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > 1e7)
    return false;
  out = static_cast<float>(v);
  return true;
}

bool toInt(const std::string& s, int& out, int lo, int hi) {
  float f = 0;
  if (!toFloat(s, f) || f < lo || f > hi) return false;
  out = static_cast<int>(f);
  return true;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, std::string& error) {
  if (text.size() > kMaxTextBytes) {
    error = "atlas too large";
    return nullptr;
  }
  if (text.find('\0') != std::string::npos) {
    error = "atlas is not text";
    return nullptr;
  }
  auto atlas = std::make_shared<Atlas>();
  bool inPage = false;
  bool haveRegion = false;
  int lineNo = 0;
  std::string key;
  std::vector<std::string> values;
  auto fail = [&](const std::string& why) {
    error = "atlas line " + std::to_string(lineNo) + ": " + why;
    return nullptr;
  };
  size_t pos = 0;
  // The <= lets text that ends in a newline yield one last empty line. When no newline is left,
  // pos becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::string line = trim(raw);
    if (line.empty()) {  // a blank line ends the page
      if (inPage) atlas->computeUVs(atlas->pages_.size() - 1);
      inPage = false;
      haveRegion = false;
      continue;
    }
    if (!splitEntry(line, key, values)) {
      if (!inPage) {
        if (atlas->pages_.size() >= kMaxPages) return fail("too many pages");
        Page page;
        page.name = line;
        atlas->pages_.push_back(std::move(page));
        inPage = true;
      } else {
        if (atlas->regions_.size() >= kMaxRegions) return fail("too many regions");
        Region region;
        region.name = line;
        region.page = static_cast<int>(atlas->pages_.size() - 1);
        region.originalWidth = -1;  // "not given" until the end of the page
        atlas->regions_.push_back(std::move(region));
        haveRegion = true;
      }
      continue;
    }
    if (!inPage) return fail("\"" + key + "\" outside a page");
    auto nums = [&](size_t n, float* out) {
      if (values.size() < n) return false;
      for (size_t i = 0; i < n; ++i)
        if (!toFloat(values[i], out[i])) return false;
      return true;
    };
    float f[4] = {0, 0, 0, 0};
    // Until the first region name, keys belong to the page, so "size" means the whole image here
    // and the packed rectangle further down.
    if (!haveRegion) {
      Page& page = atlas->pages_.back();
      if (key == "size") {
        if (!nums(2, f) || f[0] < 1 || f[1] < 1 || f[0] > kMaxPixels || f[1] > kMaxPixels)
          return fail("bad page size");
        page.width = static_cast<int>(f[0]);
        page.height = static_cast<int>(f[1]);
      } else if (key == "pma") {
        page.pma = values[0] == "true";
      } else if (key == "scale") {
        if (!nums(1, f) || f[0] <= 0) return fail("bad page scale");
        page.scale = f[0];
      }
      // format, filter, repeat and unknown keys do not change how regions are drawn here.
      continue;
    }
    Region& r = atlas->regions_.back();
    // Bounds the values before they are cast to int. Negative ones pass, so the keys that hold a
    // width and height test for those themselves.
    auto pixels = [&](size_t n) {
      if (!nums(n, f)) return false;
      for (size_t i = 0; i < n; ++i)
        if (f[i] < -kMaxPixels || f[i] > kMaxPixels) return false;
      return true;
    };
    // Whole angles from -360 to 360 are stored, but only 90 makes rotated() true and swaps the
    // spans in computeUVs.
    if (key == "rotate") {
      if (values[0] == "true")
        r.degrees = 90;
      else if (values[0] == "false")
        r.degrees = 0;
      else if (!toInt(values[0], r.degrees, -360, 360))
        return fail("bad rotate");
    } else if (key == "xy") {
      if (!pixels(2)) return fail("bad xy");
      r.x = static_cast<int>(f[0]);
      r.y = static_cast<int>(f[1]);
    } else if (key == "size") {
      if (!pixels(2) || f[0] < 0 || f[1] < 0) return fail("bad region size");
      r.width = static_cast<int>(f[0]);
      r.height = static_cast<int>(f[1]);
    } else if (key == "bounds") {
      if (!pixels(4) || f[2] < 0 || f[3] < 0) return fail("bad bounds");
      r.x = static_cast<int>(f[0]);
      r.y = static_cast<int>(f[1]);
      r.width = static_cast<int>(f[2]);
      r.height = static_cast<int>(f[3]);
    } else if (key == "orig") {
      if (!pixels(2) || f[0] < 0 || f[1] < 0) return fail("bad orig");
      r.originalWidth = f[0];
      r.originalHeight = f[1];
    } else if (key == "offset") {
      if (!pixels(2)) return fail("bad offset");
      r.offsetX = f[0];
      r.offsetY = f[1];
    } else if (key == "offsets") {
      if (!pixels(4) || f[2] < 0 || f[3] < 0) return fail("bad offsets");
      r.offsetX = f[0];
      r.offsetY = f[1];
      r.originalWidth = f[2];
      r.originalHeight = f[3];
    } else if (key == "index") {
      if (!toInt(values[0], r.index, -1, 1 << 20)) return fail("bad index");
    }
    // split, pad and custom keys carry nothing this runtime draws with.
  }
  if (atlas->pages_.empty()) {
    error = "atlas has no page";
    return nullptr;
  }
  if (inPage) atlas->computeUVs(atlas->pages_.size() - 1);
  // Indices are added in file order, so findRegion returns the earliest of several regions that
  // share a name.
  for (size_t i = 0; i < atlas->regions_.size(); ++i)
    atlas->byName_[atlas->regions_[i].name].push_back(static_cast<int>(i));
  return atlas;
}

// May run twice for a page: when it closes, and again once loadTextures learns its size. On a 256
// x 128 page, a rotated region at (64, 32) sized 40 x 20 spans 20 x 40, giving u = 0.25, v = 0.25,
// u2 = 84 / 256 = 0.328 and v2 = 72 / 128 = 0.5625.
void Atlas::computeUVs(size_t pageIndex) {
  const Page& page = pages_[pageIndex];
  for (Region& r : regions_) {
    if (r.page != static_cast<int>(pageIndex)) continue;
    // A region with no original size counts as untrimmed. This comes before the page size test so
    // that it holds even when the UVs must wait.
    if (r.originalWidth < 0) {
      r.originalWidth = static_cast<float>(r.width);
      r.originalHeight = static_cast<float>(r.height);
    }
    if (page.width <= 0 || page.height <= 0) continue;  // known once the texture is loaded
    float w = static_cast<float>(page.width), h = static_cast<float>(page.height);
    int spanX = r.rotated() ? r.height : r.width;
    int spanY = r.rotated() ? r.width : r.height;
    r.u = r.x / w;
    r.v = r.y / h;
    r.u2 = (r.x + spanX) / w;
    r.v2 = (r.y + spanY) / h;
  }
}

const Atlas::Region* Atlas::findRegion(const std::string& name, int index) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (int i : it->second)
    if (index < 0 || regions_[i].index == index) return &regions_[i];
  return nullptr;
}

bool Atlas::loadTextures(const std::string& dir, std::string& error) {
  FileUtils& files = FileUtils::shared();
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    // The name comes from the atlas text, so it is checked before it is joined with dir.
    if (!FileUtils::isSafeRelativeName(page.name)) {
      error = "atlas page image \"" + page.name + "\" has an unsafe name";
      return false;
    }
    std::string file = dir + page.name;
    // The file under dir comes first; the plain name is used only when dir is empty or holds no
    // such file.
    if (dir.empty() || files.fullPathForFilename(file).empty()) file = page.name;
    if (files.fullPathForFilename(file).empty()) {
      error = "atlas page image \"" + page.name + "\" not found";
      return false;
    }
    page.texture = TextureCache::shared().get(file);
    if (!page.texture) {
      error = "atlas page image \"" + page.name + "\" could not be loaded";
      return false;
    }
    // A size given in the text is kept even if the texture differs: UVs are fractions of the
    // declared size, so they still fit a scaled copy of the image.
    if (page.width <= 0 || page.height <= 0) {
      page.width = page.texture->width();
      page.height = page.texture->height();
      if (page.width <= 0 || page.height <= 0) {
        error = "atlas page image \"" + page.name + "\" has no size";
        return false;
      }
      computeUVs(i);
    }
  }
  return true;
}

}  // namespace mew
