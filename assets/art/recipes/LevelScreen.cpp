// Level screen: ten thumbnails, each a card showing its level's activity with its number and
// name, and the back button. The background is the loading screen's.
#include <cmath>

#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

// Thumbnails are shown at 0.45 with their top centre on the slot points, 260 apart across and
// 246 down: 540 x 580 is 243 x 261 points. The card keeps a clear band at the bottom so that
// the rows (246 apart) do not touch, and the list's inner height (2.4 x 580 = 1392) still
// holds the top row's top edge at 1374.
constexpr double kThumbScale = 0.45;

struct Thumb {
  const char* name;
  Rgba sky;
  Rgba ground;
  Thing main;
  Thing left;
  Thing right;
};

void thumbnail(Canvas& c, const Params& p) {
  static const Thumb thumbs[] = {
      {"Wake Up", hex(0xBFE6FF), hex(0xFFE0EC), Thing::CatHappy, Thing::Duck, Thing::Sun},
      {"Get Well", hex(0xFFE3EE), hex(0xD8F3E3), Thing::CatSad, Thing::Bandage, Thing::Milk},
      {"Yummy Food", hex(0xFFF1C7), hex(0xFFD9C2), Thing::Fish, Thing::Strawberry, Thing::Cookie},
      {"Dress Up", hex(0xE8DCFF), hex(0xFFE3F0), Thing::Dress, Thing::Bow, Thing::Shirt},
      {"Laundry", hex(0xD5F4F3), hex(0xE3ECFF), Thing::Shirt, Thing::Soap, Thing::Blouse},
      {"Dentist", hex(0xDFF4FF), hex(0xE9FFE9), Thing::Tooth, Thing::Toothbrush, Thing::Soap},
      {"Bedtime", hex(0x9D97D9), hex(0xC9C2F2), Thing::Moon, Thing::CatCalm, Thing::Teddy},
      {"Peekaboo", hex(0xFFE6C9), hex(0xFFD3DA), Thing::Box, Thing::CatHappy, Thing::Teddy},
      {"Catch Rats", hex(0xE4F6D1), hex(0xF5E6CC), Thing::Mouse, Thing::Cheese, Thing::Mallet},
      {"Memory", hex(0xFFE0F0), hex(0xDCEBFF), Thing::Card, Thing::Fish, Thing::Yarn},
  };
  int n = p.number;
  const Thumb& t = thumbs[(n - 1) % 10];
  cairo_t* cr = c.cr();
  double o = p.outline(), w = c.width();
  Box card{o + 4, o + 4, w - 2 * o - 8, 520};
  double radius = 56;
  dropShadow(cr, o * 1.4, [&] { roundedRectPath(cr, card.inset(-o), radius + o); });
  softPanel(cr, card, radius, pal::White, o, 14);
  // The picture window: the level's sky and ground, with its drawn objects.
  Box pic{card.x + 26, card.y + 26, card.w - 52, 350};
  cairo_save(cr);
  roundedRectPath(cr, pic, radius - 20);
  cairo_clip_preserve(cr);
  setColour(cr, t.sky);
  cairo_fill(cr);
  cairo_rectangle(cr, pic.x, pic.y + pic.h * 0.68, pic.w, pic.h);
  setColour(cr, t.ground);
  cairo_fill(cr);
  dots(cr, w, pic.y + pic.h, 14, 6, 12, 0.7, 100 + n);
  if (n == 7)  // bedtime: a starry night
    for (int i = 0; i < 9; ++i)
      star(cr, pic.x + 30 + (i * 53) % int(pic.w - 40), pic.y + 30 + (i * 37) % 150, 9, pal::Butter, 0);
  cairo_restore(cr);
  roundedRectPath(cr, pic, radius - 20);
  strokePath(cr, pal::Outline, o);
  drawThing(cr, t.left, Box{pic.x + 18, pic.y + pic.h - 150, 130, 130}, o, -10);
  drawThing(cr, t.right, Box{pic.x + pic.w - 148, pic.y + pic.h - 150, 130, 130}, o, 10);
  drawThing(cr, t.main, Box{pic.cx() - 105, pic.y + 40, 210, 210}, o);
  // Name along the bottom of the card, number badge on the top-left corner.
  TextStyle name = buttonText(64, o);
  name.fill = pal::Rose;
  name.maxWidth = card.w - 60;
  drawText(cr, t.name, card.cx(), card.y + 438, name);
  numberBadge(cr, card.x + 54, card.y + 54, 44, pal::Lemon, n, o);
}

Recipe thumb(int n) {
  return {"LS_Thumb_" + std::to_string(n) + ".png",
          540,
          580,
          thumbnail,
          Params().n(n).shownAt(kThumbScale),
          "scale 0.45, top centre on slots 260 apart and 246 down: 243x261 points; inner list "
          "height 2.4 x 580 = 1392 holds the top row at 1374"};
}

const RecipeTable table("LevelScreen", {
                                           thumb(1),
                                           thumb(2),
                                           thumb(3),
                                           thumb(4),
                                           thumb(5),
                                           thumb(6),
                                           thumb(7),
                                           thumb(8),
                                           thumb(9),
                                           thumb(10),
                                           {"BT_Back_Button.png", 150, 150, drawers::roundIcon,
                                            Params().base(pal::Orange).icon(Icon::Back),
                                            "the corner button size: 90 points at Item_Scale at (50, 920)"},
                                       });

}  // namespace
}  // namespace mew::art
