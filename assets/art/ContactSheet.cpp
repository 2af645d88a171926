// Lays out every PNG of the asset folder on one sheet, each labelled with its name and size, on
// a checkerboard so that transparency shows. A look at all the art at once; the sheet is not
// one of the game's files. Skips the work when the sheet is newer than every image and the
// list of images (kept in the --stamp file) is unchanged.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/common/Canvas.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"

namespace fs = std::filesystem;
using namespace mew::art;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ASSET_DIR SHEET.png [--stamp FILE] [--force]\n", argv[0]);
    return 2;
  }
  fs::path dir = argv[1], sheet = argv[2], stamp;
  bool force = false;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--force") force = true;
    // The value after --stamp is consumed here, so it is not read as an option itself; a --stamp
    // with nothing after it is ignored.
    if (std::string(argv[i]) == "--stamp" && i + 1 < argc) stamp = argv[++i];
  }
  std::vector<fs::path> images;
  std::error_code ec;
  fs::file_time_type newest = fs::file_time_type::min();
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    // The sheet may lie inside the asset folder. It is matched as a file, not by spelling, so that
    // it does not become a tile of itself.
    if (fs::equivalent(entry.path(), sheet, ec)) continue;
    images.push_back(entry.path());
    newest = std::max(newest, entry.last_write_time());
  }
  // Directory order is unspecified; without the sort the same images could give a different list
  // and a needless redraw.
  std::sort(images.begin(), images.end());
  std::string list;
  for (const auto& p : images) list += p.filename().string() + "\n";
  std::string previous;
  if (!stamp.empty()) {
    std::ifstream in(stamp);
    previous.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The list catches what the times cannot, such as a deleted image. Without --stamp the sheet is
  // drawn on every run.
  if (!force && !stamp.empty() && previous == list && fs::exists(sheet) &&
      fs::last_write_time(sheet) >= newest)
    return 0;

  const int tile = 250, pad = 12, label = 44, cols = 10;
  // Rounds up, so 21 images take 3 rows; an empty folder still gets one row, which keeps the
  // canvas height above zero.
  int rows = std::max<int>(1, (static_cast<int>(images.size()) + cols - 1) / cols);
  Canvas canvas(cols * tile, rows * (tile + label));
  cairo_t* cr = canvas.cr();
  setColour(cr, pal::White);
  cairo_paint(cr);
  for (size_t i = 0; i < images.size(); ++i) {
    double x = (i % cols) * tile, y = (i / cols) * (tile + label);
    Box area{x + pad, y + pad, double(tile - 2 * pad), double(tile - 2 * pad)};
    // Checkerboard behind the image.
    for (int cy = 0; cy < area.h; cy += 16)
      for (int cx = 0; cx < area.w; cx += 16) {
        // The area is 226 wide, 14 squares of 16 and 2 left over, so the last square of each row
        // and column is cut to fit.
        cairo_rectangle(cr, area.x + cx, area.y + cy, std::min(16.0, area.w - cx),
                        std::min(16.0, area.h - cy));
        setColour(cr, ((cx + cy) / 16) % 2 ? hex(0xE8E8EE) : hex(0xF8F8FA));
        cairo_fill(cr);
      }
    cairo_surface_t* img = cairo_image_surface_create_from_png(images[i].string().c_str());
    int w = 0, h = 0;
    // A PNG that cannot be read keeps its tile, with an empty checkerboard and the label "0 x 0".
    if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
      w = cairo_image_surface_get_width(img);
      h = cairo_image_surface_get_height(img);
      // One factor for both directions keeps the proportions. Small images are enlarged: 60 x 50
      // is scaled by 226 / 60, about 3.8.
      double s = std::min(area.w / w, area.h / h);
      cairo_save(cr);
      cairo_translate(cr, area.cx() - w * s / 2, area.cy() - h * s / 2);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(img);
    TextStyle t;
    t.size = 17;
    t.fill = pal::Outline;
    t.maxWidth = tile - 8;
    drawText(cr, images[i].filename().string(), x + tile / 2.0, y + tile + 8, t);
    t.size = 14;
    t.fill = pal::Slate;
    drawText(cr, std::to_string(w) + " x " + std::to_string(h), x + tile / 2.0, y + tile + 30, t);
  }
  if (!canvas.writePng(sheet.string())) return 1;
  // Written after the sheet is saved, so a failed save does not record the new list.
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << list;
  std::printf("contact sheet: %zu images -> %s\n", images.size(), sheet.string().c_str());
  return 0;
}
