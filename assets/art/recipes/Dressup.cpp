// The dress-up scene (level 4): the dressing room, the light that flashes over the kitten, the
// bottom panel with its six category buttons and arrows, the side panel with its arrows, the
// ten thumbnails of each category, their highlights and the rewarded-ad badge.
//
// Sizes follow the scene's coordinates. The bottom panel (scale 1) holds its buttons at y 62 and
// x 168 / 328 / 488 and its arrows at x 55 and 600, so it is 660 × 150 px. The side panel
// (scale 1) holds its items at x 105, y 102 to 602 (125 apart) and its arrows at y 4 and 698, so
// it is 210 × 740 px. Thumbnails are shown at 0.65: 170 px gives 110 points, leaving a 15-point
// gap between neighbours. The badge and the highlights are children at a thumbnail's centre and
// have the thumbnail's size, the badge drawn in its top-right corner. Thumbnails are drawn by the
// kitten's own wardrobe, so an item looks on the panel as it does when worn.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"
#include "assets/common/Widgets.h"
#include "assets/kitten/Wardrobe.h"

namespace mew::art {
namespace {

constexpr double kThumbScale = 0.65;
constexpr int kThumb = 170;

struct Family {
  const char* thumbPrefix;
  const char* slotPrefix;
  int face;  // the item shown on the category button
  Rgba button;
};
const Family kFamilies[6] = {
    {"DV_Top_Thumb_", "Top_", 4, pal::Pink},       {"DV_Bottom_Thumb_", "Bottom_", 5, pal::Sky},
    {"DV_Shoes_Thumb_", "L_Shoes_", 2, pal::Mint}, {"DV_Goggles_Thumb_", "Specs_", 3, pal::Lilac},
    {"DV_Cap_Thumb_", "Cap_", 1, pal::Orange},     {"DV_Nacklash_Thumb_", "Necklace_", 3, pal::Aqua},
};

// ---- background ----------------------------------------------------------------------------

void bunting(cairo_t* cr, double x0, double x1, double y, double sag, double o) {
  cairo_move_to(cr, x0, y);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
  strokePath(cr, pal::Outline, o * 0.6);
  const Rgba colours[] = {pal::Pink, pal::Lemon, pal::Mint, pal::Sky, pal::Lilac, pal::Peach};
  int k = 0;
  for (double x = x0 + 30; x < x1 - 20; x += 62, ++k) {
    double t = (x - x0) / (x1 - x0);
    double yy = y + sag * 3 * t * (1 - t) * 1.0;  // close to the curve of the string
    cairo_move_to(cr, x - 22, yy);
    cairo_line_to(cr, x + 22, yy);
    cairo_line_to(cr, x, yy + 46);
    cairo_close_path(cr);
    fillOutline(cr, colours[k % 6], o * 0.7);
  }
}

void wardrobeCloset(cairo_t* cr, const Box& b, double o) {
  dropShadow(cr, 10, [&] { roundedRectPath(cr, b, 18); });
  softPanel(cr, b, 18, pal::Wood, o);
  Box inside = b.inset(22);
  roundedRectPath(cr, inside, 10);
  fillOutline(cr, shadeOf(pal::Wood), o * 0.8);
  // The rail with clothes on hangers.
  double railY = inside.y + 40;
  cairo_move_to(cr, inside.x + 8, railY);
  cairo_line_to(cr, inside.x + inside.w - 8, railY);
  strokePath(cr, pal::Grey, o * 1.2);
  const Thing clothes[] = {Thing::Dress, Thing::Shirt, Thing::Coat, Thing::Blouse};
  double step = inside.w / 4;
  for (int k = 0; k < 4; ++k) {
    double cx = inside.x + step * (k + 0.5);
    // A hanger's hook over the rail, then the garment hanging from it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, railY, 7, 3.14159265358979 * 1.0, 3.14159265358979 * 2.2);
    cairo_line_to(cr, cx, railY + 22);
    strokePath(cr, pal::Slate, o * 0.5);
    drawThing(cr, clothes[k], cx, railY + 74, step * 0.92, o * 0.7);
  }
  // A shelf under the clothes.
  double shelfY = inside.y + inside.h - 26;
  roundedRectPath(cr, Box{inside.x, shelfY, inside.w, 14}, 6);
  fillOutline(cr, pal::Cream, o * 0.7);
}

void dressingRoom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  RoomStyle style;
  style.wall = hex(0xFFF1F6);
  style.stripe = pal::Lavender;
  style.floor = pal::Peach;
  room(cr, w, h, f.y(330), style, o);
  bunting(cr, 0, w, f.y(1020), 60, o);
  // A closet left of the side panel's resting place (x >= 457), ending above the kitten's ears
  // (y 700) so that nothing peeks out around its head.
  wardrobeCloset(cr, Box{f.x(60), f.y(960), 330, 230}, o);
  window(cr, Box{f.x(420), f.y(960), 190, 210}, pal::Sky, pal::Pink, o);
  // The round rug the kitten stands on and a mirror light above it.
  ellipsePath(cr, f.x(245), f.y(175), 210, 52);
  fillOutline(cr, pal::Rose, o);
  ellipsePath(cr, f.x(245), f.y(178), 165, 36);
  setColour(cr, withAlpha(pal::White, 0.35));
  cairo_fill(cr);
  for (double x : {f.x(40), f.x(610)}) drawThing(cr, Thing::Plant, x, f.y(300), 96, o * 0.8);
}

// The light flashing over the kitten as it appears: a soft column of light, wider at the foot.
void lightShade(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height();
  cairo_pattern_t* glow = cairo_pattern_create_linear(0, h, 0, 0);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.85);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.98, 0);
  cairo_move_to(cr, w * 0.02, h);
  cairo_line_to(cr, w * 0.2, 0);
  cairo_line_to(cr, w * 0.8, 0);
  cairo_line_to(cr, w * 0.98, h);
  cairo_close_path(cr);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  const double spots[][3] = {
      {0.3, 0.3, 26}, {0.7, 0.45, 20}, {0.45, 0.62, 30}, {0.62, 0.18, 18}, {0.25, 0.75, 16}};
  for (const auto& s : spots) star(cr, w * s[0], h * s[1], s[2], pal::Lemon, p.outline() * 0.6);
}

// ---- panels and buttons --------------------------------------------------------------------

void mainPanel(Canvas& c, const Params& p) {
  double o = p.outline();
  Box b{o + 2, o + 2, c.width() - 2 * o - 4, c.height() - 2 * o - 10};
  dropShadow(c.cr(), 8, [&] { roundedRectPath(c.cr(), b, 40); });
  softPanel(c.cr(), b, 40, pal::Lavender, o);
  roundedRectPath(c.cr(), b.inset(16), 28);
  fillOutline(c.cr(), lightOf(pal::Lavender), o * 0.6);
}

void sidePanel(Canvas& c, const Params& p) {
  double o = p.outline();
  // The arrows hang over both ends (y 4 and 698 of 740): the body runs between them.
  Box b{o + 2, 40, c.width() - 2 * o - 4, c.height() - 80.0};
  dropShadow(c.cr(), 8, [&] { roundedRectPath(c.cr(), b, 36); });
  softPanel(c.cr(), b, 36, pal::Lavender, o);
  roundedRectPath(c.cr(), b.inset(14), 26);
  fillOutline(c.cr(), lightOf(pal::Lavender), o * 0.6);
}

void upButton(Canvas& c, const Params& p) {
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  pillButton(c.cr(), b, pal::Orange, o);
  arrow(c.cr(), b.cx(), b.y + b.h * 0.82, b.cx(), b.y + b.h * 0.16, b.h * 0.22, b.h * 0.5, pal::White,
        o * 0.8);
}

// A glowing ring around a button face (drawn over it).
void selectionRing(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double r = std::min(c.width(), c.height()) / 2 - o * 1.5;
  circlePath(cr, c.width() / 2.0, c.height() / 2.0, r);
  strokePath(cr, pal::Outline, o * 3.2);
  circlePath(cr, c.width() / 2.0, c.height() / 2.0, r);
  strokePath(cr, p.colour, o * 2);
}

// A square highlight around a thumbnail.
void thumbHighlight(Canvas& c, const Params& p) {
  double o = p.outline();
  Box b = Box{0, 0, double(c.width()), double(c.height())}.inset(o * 1.6);
  roundedRectPath(c.cr(), b, 30);
  strokePath(c.cr(), pal::Outline, o * 3.2);
  roundedRectPath(c.cr(), b, 30);
  strokePath(c.cr(), pal::Lemon, o * 2);
}

// The rewarded-ad badge: a small play pill in the thumbnail's top-right corner.
void rewardBadge(Canvas& c, const Params& p) {
  double o = p.outline();
  double w = c.width();
  Box pill{w - 92 - o, o + 2, 90, 52};
  dropShadow(c.cr(), 4, [&] { roundedRectPath(c.cr(), pill, 26); });
  pillButton(c.cr(), pill, pal::Coral, o);
  drawIcon(c.cr(), Icon::Play, pill.x + 24, pill.cy() - 2, 26, o * 0.6);
  TextStyle style = buttonText(26, o * 0.7);
  drawText(c.cr(), "AD", pill.x + 62, pill.cy() - 2, style);
}

// Item `item` of a family drawn by the kitten's own wardrobe exactly as it is worn (a top with
// both sleeves, a pair of shoes), recorded once and fitted by its ink into `area`, clipped to
// `clip` (a path built on `cr`).
void drawWorn(cairo_t* cr, const Family& family, int item, const Box& area,
              const std::function<void()>& clip) {
  std::vector<std::string> prefixes = {family.slotPrefix};
  if (prefixes[0] == "Top_") prefixes = {"L_Sleeve_", "R_Sleeve_", "Top_"};
  if (prefixes[0] == "L_Shoes_") prefixes.push_back("R_Shoes_");
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(recording);
  cairo_scale(rc, 1, -1);  // the wardrobe draws in skeleton space, y up
  for (const std::string& prefix : prefixes)
    kitten::wardrobe::slots(prefix)[item - 1].attachments.front().draw(rc);
  cairo_destroy(rc);
  double x = 0, y = 0, w = 0, h = 0;
  cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
  // Worn, the head hides a top's upper edge; on its own it is cut at the shoulders, with a round
  // neck (recording space is y down: the shoulder line is at y −600).
  const bool top = prefixes.back() == "Top_";
  constexpr double kShoulderLine = -600, kNeck = 60;
  if (top && y < kShoulderLine) {
    h -= kShoulderLine - y;
    y = kShoulderLine;
  }
  if (w > 0 && h > 0) {
    const double s = std::min(area.w / w, area.h / h);
    cairo_save(cr);
    clip();
    cairo_clip(cr);
    cairo_translate(cr, area.cx() - (x + w / 2) * s, area.cy() - (y + h / 2) * s);
    cairo_scale(cr, s, s);
    if (top) {
      cairo_rectangle(cr, x - 10, kShoulderLine, w + 20, h + 10);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, kShoulderLine, kNeck, 0, 6.283185307179586);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(recording);
}

// A thumbnail: the item as it is worn, on a light tile.
void thumbnail(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box tile = Box{0, 0, double(c.width()), double(c.height())}.inset(o + 6);
  dropShadow(cr, 6, [&] { roundedRectPath(cr, tile, 28); });
  softPanel(cr, tile, 28, pal::Cream, o);
  drawWorn(cr, kFamilies[p.number / 100], p.number % 100, tile.inset(16),
           [&] { roundedRectPath(cr, tile.inset(o), 24); });
}

// A category button: a round button in the category's colour showing one of its items as worn.
void categoryButton(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  double side = std::min(b.w, b.h);
  Box face{b.cx() - side / 2, b.cy() - side / 2, side, side};
  roundIconButton(cr, face, p.colour, 0, o, "");
  // The face's lip sits at its foot: the item a little above the middle.
  const double r = side / 2;
  Box area{face.cx() - r * 0.7, face.cy() - r * 0.62, r * 1.4, r * 1.2};
  drawWorn(cr, kFamilies[p.number / 100], p.number % 100, area,
           [&] { circlePath(cr, face.cx(), face.cy(), r - o); });
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> r = {
      {"DV_BG.png", kBackgroundWidth, kBackgroundHeight, dressingRoom, Params().shownAt(1),
       "scale 1 at (320, 568); floor below y 330, rug under the kitten at (245, 175)"},
      {"DV_Shade.png", 400, 700, lightShade, Params(),
       "anchor (0.5, 0) at (243, 201), Item_Scale: a 240 x 420 point column over the kitten"},
      {"DV_MainPanel.png", 660, 150, mainPanel, Params().shownAt(1),
       "scale 1; buttons at y 62, x 168..488; arrows at x 55 and 600"},
      {"DV_Selected_Item.png", 130, 130, selectionRing, Params().shownAt(1).base(pal::Lemon),
       "centred on a category button, the button's size"},
      {"DV_Next_Btn.png", 90, 90, drawers::roundIcon, Params().shownAt(1).base(pal::Orange).icon(Icon::Next),
       "scale 1 at x 600 (and mirrored at 55) of the bottom panel"},
      {"DV_SidePanel.png", 210, 740, sidePanel, Params().shownAt(1),
       "scale 1; items at x 105, y 102..602; arrows at y 4 and 698"},
      {"DV_UP_Btn.png", 120, 76, upButton, Params().shownAt(1),
       "scale 1 at (103, 698) of the side panel (and mirrored at y 4)"},
      {"DV_Side_Selected_Item.png", kThumb, kThumb, thumbHighlight, Params().shownAt(kThumbScale),
       "centred on a thumbnail, the thumbnail's size"},
      {"Reward_Ad.png", kThumb, kThumb, rewardBadge, Params().shownAt(kThumbScale),
       "centred on a thumbnail, the thumbnail's size, badge in its top-right corner"},
  };
  for (int c = 0; c < 6; ++c) {
    r.push_back({"DV_Main_Item_" + std::to_string(c + 1) + ".png", 130, 130, categoryButton,
                 Params().shownAt(1).base(kFamilies[c].button).n(c * 100 + kFamilies[c].face),
                 "category button at scale 1, 160 points apart on the bottom panel"});
    for (int n = 1; n <= 10; ++n)
      r.push_back({kFamilies[c].thumbPrefix + std::to_string(n) + ".png", kThumb, kThumb, thumbnail,
                   Params().shownAt(kThumbScale).n(c * 100 + n),
                   "item button at 0.65: 110 points, 125 apart on the side panel"});
  }
  return r;
}

const RecipeTable table("Dressup_View", recipes());

}  // namespace
}  // namespace mew::art
