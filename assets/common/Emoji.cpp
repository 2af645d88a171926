#include "assets/common/Emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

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
    if (it != glyphs_.end()) return it->second.image ? &it->second : nullptr;
    Glyph& g = glyphs_[cp];
    if (!face_) return nullptr;
    FT_UInt index = FT_Get_Char_Index(face_, cp);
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
      std::memcpy(dst + y * stride, src, static_cast<size_t>(w) * 4);
      for (int x = 0; x < w; ++x) {
        if (src[x * 4 + 3] > 24) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
      }
    }
    cairo_surface_mark_dirty(g.image);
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
      face_ = nullptr;
      return;
    }
    if (face_->num_fixed_sizes > 0) FT_Select_Size(face_, 0);
  }
  ~EmojiBook() {
    for (auto& entry : glyphs_)
      if (entry.second.image) cairo_surface_destroy(entry.second.image);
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
  double s = std::min(box.w / g->ink.w, box.h / g->ink.h);
  cairo_translate(cr, box.cx(), box.cy());
  cairo_rotate(cr, rotationDeg * 3.14159265358979323846 / 180.0);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -(g->ink.x + g->ink.w / 2), -(g->ink.y + g->ink.h / 2));
  return g;
}

void smoothSource(cairo_t* cr) {
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
}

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
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
  }
  cairo_restore(cr);
  return g != nullptr;
}

bool drawEmojiSticker(cairo_t* cr, char32_t cp, const Box& box, double border, double outline,
                      double rotationDeg) {
  if (!EmojiBook::instance().glyph(cp)) return false;
  // The silhouette is drawn once into a mask image, then stamped around rings of growing
  // radius: the union is the silhouette grown by that radius.
  double grow = border + outline;
  int mw = static_cast<int>(std::ceil(box.w + 2 * grow + 4));
  int mh = static_cast<int>(std::ceil(box.h + 2 * grow + 4));
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
  cairo_t* mcr = cairo_create(mask);
  double ox = grow + 2, oy = grow + 2;
  drawEmojiSilhouette(mcr, cp, Box{ox, oy, box.w, box.h}, pal::White, rotationDeg);
  cairo_destroy(mcr);
  auto ring = [&](double radius, Rgba colour) {
    cairo_save(cr);
    setColour(cr, colour);
    for (double r = 1.0; r <= radius + 0.01; r += 1.0) {
      int steps = std::max(8, static_cast<int>(r * 2.2));
      for (int i = 0; i < steps; ++i) {
        double a = 2 * 3.14159265358979323846 * i / steps;
        cairo_mask_surface(cr, mask, box.x - ox + r * std::cos(a), box.y - oy + r * std::sin(a));
      }
    }
    cairo_restore(cr);
  };
  ring(grow, pal::Outline);
  ring(border, pal::White);
  cairo_surface_destroy(mask);
  return drawEmoji(cr, cp, box, rotationDeg);
}

bool emojiInk(char32_t cp, Box& ink) {
  const Glyph* g = EmojiBook::instance().glyph(cp);
  if (!g) return false;
  double w = cairo_image_surface_get_width(g->image), h = cairo_image_surface_get_height(g->image);
  ink = Box{g->ink.x / w, g->ink.y / h, g->ink.w / w, g->ink.h / h};
  return true;
}

}  // namespace mew::art
