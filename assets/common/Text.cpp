/*
 * Draws and measures single lines of text with cairo, using faces that FreeType loads from fixed
 * file paths. Drawing and measuring both go through selectFont, which fetches the cached face,
 * sets the rendering options and shrinks the size to the style's width limit. Both wrap it in save
 * and restore, so the caller's font settings survive. If a face cannot be loaded, drawText returns
 * false and measureText reports 0 by 0.
 */
#include "assets/common/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>

#include "assets/common/Shapes.h"
#include FT_FREETYPE_H

#include <cstdio>
#include <map>

namespace mew::art {

const char* fontFile(Font font) {
  switch (font) {
    case Font::Rounded:
      return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
    case Font::Poster:
      return "/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf";
    case Font::Digital:
      return "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf";
  }
  return "";
}

namespace {

// Loads each font file once and keeps its cairo face for the life of the process.
class FontBook {
 public:
  // Created on first use and destroyed at program exit. The map changes without a lock, so calls
  // should come from one thread at a time.
  static FontBook& instance() {
    static FontBook book;
    return book;
  }

  cairo_font_face_t* face(Font font) {
    auto it = faces_.find(font);
    // A failed load is stored as null and found here too, so it is reported once and not tried
    // again.
    if (it != faces_.end()) return it->second;
    cairo_font_face_t* result = nullptr;
    FT_Face ft = nullptr;
    if (library_ && FT_New_Face(library_, fontFile(font), 0, &ft) == 0) {
      result = cairo_ft_font_face_create_for_ft_face(ft, 0);
      static const cairo_user_data_key_t key{};
      // Cairo does not own the FT_Face, so its release is tied to the end of the cairo face. The
      // key is recognised by its address, hence the static.
      cairo_font_face_set_user_data(result, &key, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    } else {
      std::fprintf(stderr, "cannot load font %s\n", fontFile(font));
    }
    faces_[font] = result;
    return result;
  }

 private:
  FontBook() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FontBook() {
    // These references go before the library closes, because closing it also discards the faces
    // opened from it.
    for (auto& entry : faces_)
      if (entry.second) cairo_font_face_destroy(entry.second);
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
  }

  FT_Library library_ = nullptr;
  std::map<Font, cairo_font_face_t*> faces_;
};

bool selectFont(cairo_t* cr, const TextStyle& style, const std::string& text) {
  cairo_font_face_t* face = FontBook::instance().face(style.font);
  if (!face) return false;
  cairo_set_font_face(cr, face);
  // No hinting: glyph shapes do not depend on the machine's font configuration.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  double size = style.size;
  cairo_set_font_size(cr, size);
  if (style.maxWidth > 0) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double needed = ext.width + 2 * style.outlineWidth;
    if (needed > style.maxWidth && needed > 0) {
      // Scales in one step from the measured width: without an outline, size 48 measuring 200
      // against a limit of 150 becomes 36. A limit of 0 or less turns fitting off.
      size *= style.maxWidth / needed;
      cairo_set_font_size(cr, size);
    }
  }
  return true;
}

}  // namespace

void measureText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double& w, double& h) {
  w = h = 0;
  cairo_save(cr);
  if (selectFont(cr, style, utf8)) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // This is the ink size after any shrinking, without the outline.
    w = ext.width;
    h = ext.height;
  }
  cairo_restore(cr);
}

bool drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style) {
  cairo_save(cr);
  if (!selectFont(cr, style, utf8)) {
    cairo_restore(cr);
    return false;
  }
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  // The bearings lead from the text origin to the ink box, so removing them centres the visible
  // ink. With x_bearing 2, width 40 and cx 100, x is 78 and the ink spans 80 to 120.
  double x = cx - ext.x_bearing - ext.width / 2;
  double y = cy - ext.y_bearing - ext.height / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8.c_str());
  if (style.outlineWidth > 0) {
    setColour(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The whole line is outlined before any glyph is filled, so one letter's outline cannot cover
    // its neighbour.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace mew::art
