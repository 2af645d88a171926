/*
 * Turns a skeleton into page images, a text atlas and a JSON file. The writer first checks bones
 * and attachment names, then packs the pictures, claims the page names and draws the pages in
 * parallel; the two text files follow only when every page has succeeded. Packing, atlas and JSON
 * take their sizes from the same rounding step, so a region and its attachment agree to the pixel.
 */
#include "assets/kitten/SkeletonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "assets/common/Canvas.h"

namespace mew::kitten {

namespace {

using json = nlohmann::ordered_json;
constexpr int kPage = 2048;
// Keeps linear filtering at a region's edge from blending in its neighbour.
constexpr int kPad = 2;

double r2(double v) { return std::round(v * 100.0) / 100.0; }

// The pixel size of an attachment's picture, and its box snapped to that size.
struct Sized {
  int w, h;
  WorldBox box;
};
// Rounds up to whole pixels, at least 1, holding the lower left corner: a box 10.2 wide from x = 5
// becomes 11 wide and ends at 16.
Sized sizeOf(const Attachment& a) {
  const int w = std::max(1, static_cast<int>(std::ceil(a.box.w())));
  const int h = std::max(1, static_cast<int>(std::ceil(a.box.h())));
  return {w, h, {a.box.x0, a.box.y0, a.box.x0 + w, a.box.y0 + h}};
}

// The attachment pointer borrows from the skeleton, which must stay unchanged while its pages are
// drawn.
struct Placed {
  const Attachment* attachment;
  Sized size;
  int page = 0, x = 0, y = 0;
};

// Shelf packing, tallest first: rows across the page, a new page when one is full.
std::vector<Placed> pack(std::vector<Placed> items, int& pages) {
  // A stable sort keeps equal heights in slot order, so the same skeleton packs the same way each
  // time.
  std::stable_sort(items.begin(), items.end(),
                   [](const Placed& a, const Placed& b) { return a.size.h > b.size.h; });
  int page = 0, x = kPad, y = kPad, rowH = 0;
  for (Placed& p : items) {
    // At x = 2000 a picture 60 wide needs 2062 with its padding, so it starts a new row. A picture
    // fits a page only up to 2044 pixels a side.
    if (x + p.size.w + kPad > kPage) {
      x = kPad;
      y += rowH + kPad;
      rowH = 0;
    }
    if (y + p.size.h + kPad > kPage) {
      ++page;
      x = kPad;
      y = kPad;
      rowH = 0;
    }
    p.page = page;
    p.x = x;
    p.y = y;
    x += p.size.w + kPad;
    rowH = std::max(rowH, p.size.h);
  }
  pages = items.empty() ? 0 : page + 1;
  return items;
}

// Page 0 of "Kitty" is Kitty.png and page 1 is Kitty_2.png.
std::string pageName(const std::string& stem, int page) {
  return page == 0 ? stem + ".png" : stem + "_" + std::to_string(page + 1) + ".png";
}

const Bone* findBone(const Skeleton& k, const std::string& name) {
  for (const Bone& b : k.bones)
    if (b.name == name) return &b;
  return nullptr;
}

}  // namespace

json SkeletonWriter::skeletonJson(const Skeleton& k, const json& animations) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Slot& s : k.slots)
    for (const Attachment& a : s.attachments)
      if (a.name == s.setup) {
        x0 = std::min(x0, a.box.x0);
        y0 = std::min(y0, a.box.y0);
        x1 = std::max(x1, a.box.x1);
        y1 = std::max(y1, a.box.y1);
      }
  json j;
  j["skeleton"] = {{"hash", k.name + "-generated"},
                   {"spine", "3.8.99"},
                   {"x", r2(x0)},
                   {"y", r2(y0)},
                   {"width", r2(x1 - x0)},
                   {"height", r2(y1 - y0)},
                   {"fps", 30},
                   {"images", "./"},
                   {"audio", ""}};
  json bones = json::array();
  for (const Bone& b : k.bones) {
    json bj;
    bj["name"] = b.name;
    // Bones are stored relative to their parent: the neck at y = 580 on the body at 290 gets y =
    // 290, and its zero x is left out. The parent must be in the bone list.
    Vec local = b.world;
    if (!b.parent.empty()) {
      bj["parent"] = b.parent;
      const Bone* p = findBone(k, b.parent);
      local = {b.world.x - p->world.x, b.world.y - p->world.y};
    }
    if (b.length > 0) bj["length"] = r2(b.length);
    if (local.x != 0) bj["x"] = r2(local.x);
    if (local.y != 0) bj["y"] = r2(local.y);
    bones.push_back(bj);
  }
  j["bones"] = bones;
  json slots = json::array();
  json skin = json::object();
  for (const Slot& s : k.slots) {
    json sj;
    sj["name"] = s.name;
    sj["bone"] = s.bone;
    if (!s.setup.empty()) sj["attachment"] = s.setup;
    slots.push_back(sj);
    const Bone* b = findBone(k, s.bone);
    json entries = json::object();
    for (const Attachment& a : s.attachments) {
      const Sized sz = sizeOf(a);
      entries[a.name] = {{"x", r2(sz.box.cx() - b->world.x)},
                         {"y", r2(sz.box.cy() - b->world.y)},
                         {"width", sz.w},
                         {"height", sz.h}};
    }
    if (!entries.empty()) skin[s.name] = entries;
  }
  j["slots"] = slots;
  j["skins"] = json::array({{{"name", "default"}, {"attachments", skin}}});
  j["animations"] = animations;
  return j;
}

bool SkeletonWriter::write(const Skeleton& k, const json& animations, art::OutputFolder& out) {
  std::vector<Placed> items;
  std::map<std::string, int> seen;
  for (const Slot& s : k.slots) {
    // Must come before skeletonJson, which reads the slot's bone without checking it.
    if (!findBone(k, s.bone)) {
      std::fprintf(stderr, "%s: slot %s is on unknown bone %s\n", k.name.c_str(), s.name.c_str(),
                   s.bone.c_str());
      return false;
    }
    for (const Attachment& a : s.attachments) {
      // Attachment names are also the atlas region names, so they must be unique across all slots
      // and not just within one.
      if (seen[a.name]++) {
        std::fprintf(stderr, "%s: attachment %s is defined twice\n", k.name.c_str(), a.name.c_str());
        return false;
      }
      items.push_back({&a, sizeOf(a)});
    }
  }
  int pages = 0;
  items = pack(items, pages);

  // Each page is drawn and written on its own thread: PNG compression dominates.
  std::vector<std::string> names;
  for (int p = 0; p < pages; ++p) {
    names.push_back(pageName(k.name, p));
    if (!out.claim(names.back())) return false;
  }
  // Plain ints rather than vector<bool>, whose packed bits several threads could not set
  // independently.
  std::vector<int> ok(pages, 0);
  std::vector<std::thread> workers;
  for (int p = 0; p < pages; ++p) {
    // The page number is captured by value because the loop moves on; the rest is by reference and
    // outlives the threads, which are joined below.
    workers.emplace_back([&, p] {
      // Pages are only as tall as their content needs.
      int height = 1;
      for (const Placed& it : items)
        if (it.page == p) height = std::max(height, it.y + it.size.h + kPad);
      art::Canvas page(kPage, height);
      for (const Placed& it : items) {
        if (it.page != p) continue;
        cairo_t* cr = page.cr();
        cairo_save(cr);
        cairo_rectangle(cr, it.x, it.y, it.size.w, it.size.h);
        cairo_clip(cr);
        // Skeleton space (y up) onto the region: its box's top-left lands on the region's.
        cairo_translate(cr, it.x - it.size.box.x0, it.y + it.size.box.y1);
        // With a region at (2, 2) and a box from (0, 0) to (10, 20), the point (0, 20) lands on
        // (2, 2) and (0, 0) on (2, 22).
        cairo_scale(cr, 1, -1);
        it.attachment->draw(cr);
        cairo_restore(cr);
      }
      // A cairo error sticks to its context, so one check after the drawing catches any earlier
      // failure.
      ok[p] =
          cairo_status(page.cr()) == CAIRO_STATUS_SUCCESS && page.writePng((out.dir() / names[p]).string());
      if (!ok[p]) std::fprintf(stderr, "%s: drawing page %d failed\n", k.name.c_str(), p + 1);
    });
  }
  for (std::thread& t : workers) t.join();
  for (int v : ok)
    if (!v) return false;

  std::ostringstream atlas;
  for (int p = 0; p < pages; ++p) {
    // Has to match the height the worker gave the image.
    int height = 1;
    for (const Placed& it : items)
      if (it.page == p) height = std::max(height, it.y + it.size.h + kPad);
    atlas << "\n"
          << names[p] << "\nsize: " << kPage << "," << height
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Placed& it : items) {
      if (it.page != p) continue;
      atlas << it.attachment->name << "\n  rotate: false\n  xy: " << it.x << ", " << it.y
            << "\n  size: " << it.size.w << ", " << it.size.h << "\n  orig: " << it.size.w << ", "
            << it.size.h << "\n  offset: 0, 0\n  index: -1\n";
    }
  }
  return out.writeText(k.name + ".atlas", atlas.str()) &&
         out.writeText(k.name + ".json", skeletonJson(k, animations).dump(1) + "\n");
}

}  // namespace mew::kitten
