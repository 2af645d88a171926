/*
 * Paints colour emoji from a bitmap font through cairo, as they are, as a flat silhouette, or as a
 * sticker with a white border and an outline. A process-wide cache decodes a code point on first
 * request, and the painters fit the visible ink, not the whole bitmap, to the caller's box. The
 * sticker renders the silhouette to a mask, turns it into a distance field, cuts that at two radii
 * and paints the emoji on top. A glyph that can't be loaded makes the drawing functions return
 * false.
 */
#include "assets/common/Emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace mew::art {

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct Glyph {
  cairo_surface_t* image = nullptr;  // premultiplied ARGB, owned
  Box ink;                           // opaque part, in image pixels
};

// The colour emoji font's bitmaps, loaded on first use and kept for the process.
class EmojiBook {
 public:
  static EmojiBook& instance() {
    static EmojiBook book;
    return book;
  }

  const Glyph* glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    // An entry with a null image records an earlier failure, so the font isn't searched again and
    // the message isn't repeated.
    if (it != glyphs_.end()) return it->second.image ? &it->second : nullptr;
    // Inserted before loading so that failures are remembered too. Map nodes don't move, so
    // pointers handed out earlier survive later insertions.
    Glyph& g = glyphs_[cp];
    if (!face_) return nullptr;
    FT_UInt index = FT_Get_Char_Index(face_, cp);
    // Index 0 means the font lacks the character. The BGRA check matters because the copy below
    // assumes four bytes per pixel.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0 ||
        face_->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
      std::fprintf(stderr, "no colour emoji for U+%04X\n", static_cast<unsigned>(cp));
      return nullptr;
    }
    const FT_Bitmap& bm = face_->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // FreeType's BGRA is premultiplied, byte order B, G, R, A: cairo's ARGB32 on little-endian.
    g.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(g.image);
    unsigned char* dst = cairo_image_surface_get_data(g.image);
    int stride = cairo_image_surface_get_stride(g.image);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
      const unsigned char* src = bm.buffer + y * bm.pitch;
      // Copied row by row because FreeType's pitch and cairo's stride may differ.
      std::memcpy(dst + y * stride, src, static_cast<size_t>(w) * 4);
      for (int x = 0; x < w; ++x) {
        // Alpha of 24 or less doesn't count as ink, so a faint fringe can't enlarge the box.
        if (src[x * 4 + 3] > 24) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
      }
    }
    cairo_surface_mark_dirty(g.image);
    // maxX is still -1 when no pixel passed the threshold; the whole bitmap then serves as ink,
    // avoiding a negative size. Otherwise both ends are inclusive: columns 10 to 19 give width 10.
    if (maxX < 0)
      g.ink = Box{0, 0, double(w), double(h)};
    else
      g.ink = Box{double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
    return &g;
  }

 private:
  EmojiBook() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      return;
    }
    if (FT_New_Face(library_, kEmojiFont, 0, &face_) != 0) {
      std::fprintf(stderr, "cannot load emoji font %s\n", kEmojiFont);
      // A null face makes later lookups return null, so a missing font doesn't stop the program.
      face_ = nullptr;
      return;
    }
    if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
  }
  ~EmojiBook() {
    for (auto& entry : glyphs_)
      if (entry.second.image) cairo_surface_destroy(entry.second.image);
    // The face must go before the library, which would otherwise free it first.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::map<char32_t, Glyph> glyphs_;
};

// Sets up the transform that maps the glyph's ink onto the box; returns the glyph or null.
const Glyph* place(cairo_t* cr, char32_t cp, const Box& box, double rotationDeg) {
  const Glyph* g = EmojiBook::instance().glyph(cp);
  if (!g) return nullptr;
  // The smaller ratio keeps the proportions: ink of 100 by 50 in a 50 by 50 box scales by 0.5 to
  // 50 by 25.
  double s = std::min(box.w / g->ink.w, box.h / g->ink.h);
  // Cairo applies the last call to points first: the ink's centre moves to the origin, is scaled
  // and rotated there, then lands on the box centre. The caller must save and restore cr around
  // this.
  cairo_translate(cr, box.cx(), box.cy());
  cairo_rotate(cr, rotationDeg * 3.14159265358979323846 / 180.0);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -(g->ink.x + g->ink.w / 2), -(g->ink.y + g->ink.h / 2));
  return g;
}

// The filter belongs to the current source pattern, so this must follow setting the source.
void smoothSource(cairo_t* cr) { cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST); }

}  // namespace

bool drawEmoji(cairo_t* cr, char32_t cp, const Box& box, double rotationDeg, double alpha) {
  cairo_save(cr);
  const Glyph* g = place(cr, cp, box, rotationDeg);
  if (g) {
    cairo_set_source_surface(cr, g->image, 0, 0);
    smoothSource(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  return g != nullptr;
}

bool drawEmoji(cairo_t* cr, char32_t cp, double cx, double cy, double size, double rotationDeg,
               double alpha) {
  return drawEmoji(cr, cp, Box{cx - size / 2, cy - size / 2, size, size}, rotationDeg, alpha);
}

bool drawEmojiSilhouette(cairo_t* cr, char32_t cp, const Box& box, Rgba colour, double rotationDeg) {
  cairo_save(cr);
  const Glyph* g = place(cr, cp, box, rotationDeg);
  if (g) {
    setColour(cr, colour);
    cairo_pattern_t* mask = cairo_pattern_create_for_surface(g->image);
    cairo_pattern_set_filter(mask, CAIRO_FILTER_BEST);
    // Only the glyph's alpha is used here; the colour comes from the source set above.
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
  }
  cairo_restore(cr);
  return g != nullptr;
}

namespace {

// 1-D squared distance transform (Felzenszwalb and Huttenlocher) of f into d.
void distance1d(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
                std::vector<double>& z) {
  const int n = static_cast<int>(f.size());
  const double inf = 1e20;
  int k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  // v[0..k] holds the positions of the parabolas forming the lower envelope, and v[i] is lowest
  // between z[i] and z[i + 1].
  for (int q = 1; q < n; ++q) {
    double sdist = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    // A crossing at or left of the last one means the previous parabola is hidden, so it is
    // dropped. With f from 0 to 1e20, crossings stay above z[0], so k can't fall below 0. For f =
    // {0, 1e20, 0}, the middle entry is removed and d becomes {0, 1, 0}.
    while (sdist <= z[k]) {
      --k;
      sdist = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0 * q - 2.0 * v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = sdist;
    z[k + 1] = inf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
  }
}

// Euclidean distance (in pixels) from every pixel to the nearest pixel of the A8 mask whose
// coverage is at least one half.
std::vector<double> distanceField(cairo_surface_t* mask) {
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const unsigned char* a = cairo_image_surface_get_data(mask);
  std::vector<double> grid(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grid[y * w + x] = a[y * stride + x] >= 128 ? 0 : 1e20;
  int n = std::max(w, h);
  // z needs one extra slot for the bound after the last parabola.
  std::vector<double> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  // Columns first, giving squared vertical distances, to which the row pass adds squared
  // horizontal ones. A mask pixel 4 rows and 3 columns away gives 16, then 25. The root is taken
  // only at the end, here 5.
  for (int x = 0; x < w; ++x) {
    // distance1d takes its length from f, so f must match the current side, not the longer one.
    f.resize(h);
    d.resize(h);
    for (int y = 0; y < h; ++y) f[y] = grid[y * w + x];
    distance1d(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[y * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    f.assign(grid.begin() + y * w, grid.begin() + (y + 1) * w);
    d.resize(w);
    distance1d(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[y * w + x] = std::sqrt(d[x]);
  }
  return grid;
}

// An A8 image covering the pixels within `radius` of the mask, with a one-pixel soft edge.
cairo_surface_t* grown(const std::vector<double>& dist, int w, int h, double radius) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_flush(out);
  unsigned char* o = cairo_image_surface_get_data(out);
  int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // For radius 10, distance 9.5 gives full coverage, 10 gives half and 10.5 none.
      double c = std::clamp(radius + 0.5 - dist[y * w + x], 0.0, 1.0);
      o[y * stride + x] = static_cast<unsigned char>(std::lround(c * 255));
    }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace

bool drawEmojiSticker(cairo_t* cr, char32_t cp, const Box& box, double border, double outline,
                      double rotationDeg) {
  if (!EmojiBook::instance().glyph(cp)) return false;
  // The glyph's silhouette is rasterised in device space (so any transform on cr is honoured),
  // grown by distance: first border + outline (outline colour), then border (white).
  double x1 = box.x, y1 = box.y, x2 = box.x + box.w, y2 = box.y + box.h;
  // All four corners are transformed, since under a rotation any of them may be the extreme one.
  double corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (auto& c : corners) {
    cairo_user_to_device(cr, &c[0], &c[1]);
    minX = std::min(minX, c[0]);
    maxX = std::max(maxX, c[0]);
    minY = std::min(minY, c[1]);
    maxY = std::max(maxY, c[1]);
  }
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(cr, &sx, &sy);
  // Length of a transformed unit x step, used for both axes. At scale 2, border 8 and outline 5
  // grow by 26 pixels.
  double devScale = std::hypot(sx, sy);
  double grow = (border + outline) * devScale;
  // Rounded outward with 2 spare pixels, leaving room for the soft edge.
  int ox = static_cast<int>(std::floor(minX - grow - 2)), oy = static_cast<int>(std::floor(minY - grow - 2));
  int mw = static_cast<int>(std::ceil(maxX + grow + 2)) - ox;
  int mh = static_cast<int>(std::ceil(maxY + grow + 2)) - oy;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
  cairo_t* mcr = cairo_create(mask);
  // Mask pixel (0, 0) is device pixel (ox, oy). The shift is set before cr's matrix is added, so
  // it acts in device pixels.
  cairo_translate(mcr, -ox, -oy);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_transform(mcr, &m);
  // The mask stores alpha only, so the hue doesn't matter.
  drawEmojiSilhouette(mcr, cp, box, pal::White, rotationDeg);
  cairo_destroy(mcr);
  cairo_surface_flush(mask);
  std::vector<double> dist = distanceField(mask);
  cairo_surface_destroy(mask);
  cairo_surface_t* outer = grown(dist, mw, mh, grow);
  cairo_surface_t* inner = grown(dist, mw, mh, border * devScale);
  cairo_save(cr);
  // The masks are already in device pixels, so cr's transform must not apply again. The larger
  // goes first; white then covers its middle and leaves a ring of the outline's width.
  cairo_identity_matrix(cr);
  setColour(cr, pal::Outline);
  cairo_mask_surface(cr, outer, ox, oy);
  setColour(cr, pal::White);
  cairo_mask_surface(cr, inner, ox, oy);
  cairo_restore(cr);
  cairo_surface_destroy(outer);
  cairo_surface_destroy(inner);
  return drawEmoji(cr, cp, box, rotationDeg);
}

bool emojiInk(char32_t cp, Box& ink) {
  const Glyph* g = EmojiBook::instance().glyph(cp);
  if (!g) return false;
  double w = cairo_image_surface_get_width(g->image), h = cairo_image_surface_get_height(g->image);
  // Fractions of the bitmap, independent of its resolution: ink starting at 10 and 80 wide in a
  // 100-pixel image gives 0.1 and 0.8. On failure ink is left untouched.
  ink = Box{g->ink.x / w, g->ink.y / h, g->ink.w / w, g->ink.h / h};
  return true;
}

}  // namespace mew::art
