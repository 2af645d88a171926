// The memory-match game (level 10): the playroom, the board with its twelve places, a box in
// its three parts (the open tray, the six pictures, the lid), the counter board, the help
// popup and the help button. The help button and the counter board also serve the peekaboo
// game, which puts them in the same places (beside the panel's corner buttons).
//
// Sizes follow the scene's coordinates. The twelve places lie 190 points apart at x 128, 318,
// 508 and y 690, 500, 310, 120; a box shown at Item_Scale is 168 points square, so neighbouring
// hit boxes keep a 22-point gap and a tap can never reach two boxes. The lid and the picture are
// children of the box at its centre, the lid at scale 1 (the box's own size), the picture
// smaller so that the tray's rim frames it. The board at Item_Scale and (320, 400) reaches from
// x 20 to 620 and y 0 to 800, past every box. The help popup's close button sits at (900, 900)
// of its 1000 × 1000 image, on the top-right corner.
#include <string>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

constexpr double kItem = 0.6;       // Item_Scale
constexpr double kBoxPx = 280;      // box back and lid, 168 points at Item_Scale
constexpr double kPicturePx = 200;  // picture inside the box
constexpr double kBoardW = 1000, kBoardH = 1334;
constexpr double kBoardX = 320, kBoardY = 400;  // design centre of the board

// The six pictures, things a kitten loves.
const Thing kPictures[6] = {Thing::Fish, Thing::Yarn, Thing::Mouse,
                            Thing::Milk, Thing::Bow,  Thing::Butterfly};
const Rgba kPictureTint[6] = {pal::Sky, pal::Rose, pal::Lavender, pal::Aqua, pal::Pink, pal::Lemon};

// ---- background ----------------------------------------------------------------------------

void bunting(cairo_t* cr, double x0, double x1, double y, double sag, double o) {
  cairo_move_to(cr, x0, y);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
  strokePath(cr, pal::Outline, o * 0.8);
  const Rgba flags[] = {pal::Pink, pal::Lemon, pal::Mint, pal::Sky, pal::Lilac};
  int n = 9;
  for (int k = 0; k < n; ++k) {
    double t = (k + 0.5) / n;
    double x = x0 + (x1 - x0) * t;
    double yy = y + sag * 4 * t * (1 - t) * 0.75;
    cairo_move_to(cr, x - 22, yy);
    cairo_line_to(cr, x + 22, yy);
    cairo_line_to(cr, x, yy + 46);
    cairo_close_path(cr);
    fillOutline(cr, flags[k % 5], o * 0.8);
  }
}

void playroom(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  DesignFrame f{w, h};
  RoomStyle style;
  style.wall = hex(0xFDF1F6);
  style.stripe = pal::Lavender;
  style.floor = hex(0xE8CFA8);
  room(cr, w, h, f.y(140), style, o);
  // A framed kitten right of the counter, behind the garland.
  Box frame{f.x(530), f.y(1050), 110, 110};
  softPanel(cr, frame, 14, pal::Wood, o);
  roundedRectPath(cr, frame.inset(14), 8);
  fillOutline(cr, pal::Sky, o * 0.6);
  drawThing(cr, Thing::CatHappy, frame.cx(), frame.cy(), 72, o * 0.7);
  // A bunting garland over the whole wall, above the corner buttons.
  bunting(cr, f.x(-120), f.x(760), f.y(1110), 70, o);
  // Toys on a shelf above the corner buttons.
  Box shelf{f.x(40), f.y(990), 210, 20};
  roundedRectPath(cr, shelf, 8);
  fillOutline(cr, pal::Wood, o);
  drawThing(cr, Thing::Teddy, f.x(90), f.y(1030), 70, o * 0.8);
  drawThing(cr, Thing::YoYo, f.x(190), f.y(1022), 54, o * 0.8);
  // A round rug under the board and a few paw prints on the floor.
  ellipsePath(cr, f.x(320), f.y(60), 360, 80);
  fillOutline(cr, pal::Mint, o);
  ellipsePath(cr, f.x(320), f.y(60), 300, 56);
  strokePath(cr, withAlpha(pal::White, 0.7), o * 1.5);
  pawPrints(cr, w, h, 10, 26, withAlpha(pal::Lavender, 0.3), 10);
}

// ---- the board -----------------------------------------------------------------------------

// Image pixels (y down) of a design point on the board.
double boardX(double x) { return (x - kBoardX) / kItem + kBoardW / 2; }
double boardY(double y) { return kBoardH / 2 - (y - kBoardY) / kItem; }

void board(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Box body{o + 4, o + 4, w - 2 * o - 8, h - 2 * o - 20};
  dropShadow(cr, 14, [&] { roundedRectPath(cr, body, 60); });
  softPanel(cr, body, 60, pal::Wood, o, o * 3);
  Box inner = body.inset(34);
  inner.h -= o * 3;
  roundedRectPath(cr, inner, 40);
  fillOutline(cr, lightOf(pal::Wood), o * 0.7);
  // The twelve places: soft round recesses under the boxes.
  for (int i = 1; i <= 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      double cx = boardX(128 + 190 * j), cy = boardY(880 - 190 * i);
      double side = 300;
      roundedRectPath(cr, Box{cx - side / 2, cy - side / 2 + 10, side, side}, 44);
      setColour(cr, withAlpha(shadeOf(pal::Wood), 0.35));
      cairo_fill(cr);
    }
  }
}

// ---- a box ---------------------------------------------------------------------------------

// The open tray: a cream well inside a coloured rim; the picture sits in the well.
void boxBack(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  dropShadow(cr, 8, [&] { roundedRectPath(cr, b, 40); });
  softPanel(cr, b, 40, pal::Peach, o, o * 2);
  Box well = b.inset(22);
  well.h -= o * 2;
  roundedRectPath(cr, well, 28);
  fillOutline(cr, pal::Cream, o * 0.6);
}

// The lid: a gift-box top with a ribbon and a question mark; it covers the whole box.
void boxLid(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  softPanel(cr, b, 40, pal::Lilac, o, o * 2);
  double cx = b.cx(), cy = b.cy() - o;
  // Ribbon bands across the lid.
  CairoSave save(cr);
  roundedRectPath(cr, b, 40);
  cairo_clip(cr);
  cairo_rectangle(cr, cx - 20, b.y, 40, b.h);
  cairo_rectangle(cr, b.x, cy - 20, b.w, 40);
  setColour(cr, withAlpha(pal::Pink, 0.85));
  cairo_fill(cr);
  cairo_reset_clip(cr);
  circlePath(cr, cx, cy, 62);
  fillOutline(cr, pal::White, o);
  TextStyle q = buttonText(104, o);
  q.fill = pal::Lilac;
  drawText(cr, "?", cx, cy + 2, q);
}

// A picture: its drawn object on a soft round tint, so the six read apart at a glance.
void picture(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  circlePath(cr, w / 2, h / 2, w / 2 - o - 2);
  setColour(cr, withAlpha(p.colour, 0.55));
  cairo_fill(cr);
  double m = 26;
  drawThing(cr, kPictures[(p.number - 1) % 6], Box{m, m, w - 2 * m, h - 2 * m}, o);
}

// ---- counter, help button and popup --------------------------------------------------------

// A light pill: a star on the left, room for the black count right of centre (+10 px).
void labelPanel(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width(), h = c.height();
  Box b{o + 2, o + 2, w - 2 * o - 4, h - 2 * o - 12};
  dropShadow(cr, 8, [&] { roundedRectPath(cr, b, b.h / 2); });
  softPanel(cr, b, b.h / 2, pal::Butter, o, o * 1.5);
  // The field holds the count ("6/6" in the round counter face is about 185 px wide) around the
  // label's place, the centre + (10, 0); the star keeps to the left end, clear of the digits.
  roundedRectPath(cr, Box{w / 2 + 10 - 101, b.cy() - 44, 202, 84}, 30);
  fillOutline(cr, pal::Cream, o * 0.6);
  star(cr, 40, b.cy() - 2, 27, pal::Orange, o * 0.8);
}

void helpButton(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  roundIconButton(cr, b, p.colour, 0, o);
  TextStyle q = buttonText(92, o);
  drawText(cr, "?", b.cx(), b.cy() - 8, q);
}

// A small box drawn in the popup: the lid half folded (open = false) or the picture showing.
void miniBox(cairo_t* cr, double cx, double cy, double side, Thing picture, bool open, double o) {
  Box b{cx - side / 2, cy - side / 2, side, side};
  softPanel(cr, b, side * 0.15, open ? pal::Peach : pal::Lilac, o, o * 1.5);
  if (open) {
    roundedRectPath(cr, b.inset(side * 0.08), side * 0.1);
    fillOutline(cr, pal::Cream, o * 0.5);
    drawThing(cr, picture, cx, cy - o, side * 0.62, o * 0.7);
  } else {
    TextStyle q = buttonText(side * 0.5, o);
    drawText(cr, "?", cx, cy - o, q);
  }
}

void hintPopup(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  double w = c.width();
  Box body{40, 70, w - 140, 860};  // leaves the top-right corner to the close button at (900, 100)
  popupPanel(cr, body, pal::Sky, "How to play", o);
  double cx = body.cx();
  TextStyle words = panelText(56);
  words.maxWidth = body.w - 120;
  drawText(cr, "Tap two boxes.", cx, 300, words);
  // A matching pair stays open ...
  miniBox(cr, cx - 250, 440, 130, kPictures[0], true, o);
  miniBox(cr, cx - 100, 440, 130, kPictures[0], true, o);
  heart(cr, cx + 40, 440, 70, pal::Rose, o);
  drawText(cr, "Same: they stay!", cx + 200, 440, [&] {
    TextStyle t = panelText(44);
    t.maxWidth = 230;
    return t;
  }());
  // ... a wrong pair closes again.
  miniBox(cr, cx - 250, 610, 130, kPictures[0], true, o);
  miniBox(cr, cx - 100, 610, 130, kPictures[2], true, o);
  arrow(cr, cx + 10, 640, cx + 80, 580, 10, 26, pal::Coral, o);
  miniBox(cr, cx + 170, 610, 110, kPictures[0], false, o);
  miniBox(cr, cx + 290, 610, 110, kPictures[0], false, o);
  drawText(cr, "Find all six pairs!", cx, 780, words);
}

Recipe pictureRecipe(int n) {
  return {"MM_Item_" + std::to_string(n) + ".png",
          int(kPicturePx),
          int(kPicturePx),
          picture,
          Params().n(n).base(kPictureTint[n - 1]),
          "child of its box at the centre, scale 1: 120 points inside the 168-point box"};
}

const RecipeTable table(
    "Memory_Match",
    {
        {"MM_BG.png", kBackgroundWidth, kBackgroundHeight, playroom, Params().shownAt(1),
         "scale 1 at (320, 568), the common background size"},
        {"MM_Popup.png", int(kBoardW), int(kBoardH), board, Params(),
         "board at Item_Scale and (320, 400): x 20..620, y 0..800, under the twelve 168-point boxes"},
        {"MM_Box_Back.png", int(kBoxPx), int(kBoxPx), boxBack, Params(),
         "168 points at Item_Scale; places 190 apart leave a 22-point gap between hit boxes"},
        {"MM_Box_Up.png", int(kBoxPx), int(kBoxPx), boxLid, Params(),
         "lid at scale 1 inside its box: the box's own size, covering the picture"},
        pictureRecipe(1),
        pictureRecipe(2),
        pictureRecipe(3),
        pictureRecipe(4),
        pictureRecipe(5),
        pictureRecipe(6),
        {"MM_Label_Panel.png", 330, 140, labelPanel, Params(),
         "counter board at Item_Scale (198 x 84 points), 1.35 button spacings right of the help "
         "button; the count at its centre + (10, 0)"},
        {"BT_Help.png", 150, 150, helpButton, Params().base(pal::Sky),
         "corner button size: 90 points at Item_Scale, one spacing right of the level button"},
        {"MM_Hint_Popup.png", 1000, 1000, hintPopup, Params(),
         "600 points at Item_Scale about (320, 418); close button at (900, 900) of its space"},
    });

}  // namespace
}  // namespace mew::art
