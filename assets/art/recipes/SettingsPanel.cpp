// Settings panel: corner buttons, the icon-ad placeholder, the dim, and the three popups (with
// their words) and their buttons. Popup children are placed by the game in the popup's own
// image space (origin bottom-left), so each popup is sized and laid out around those points.
#include "assets/common/Drawers.h"
#include "assets/common/Objects.h"
#include "assets/common/Scenery.h"
#include "assets/common/Widgets.h"

namespace mew::art {
namespace {

// Canvas y (down) of a child's y in the popup's image space (up).
double down(const Canvas& c, double up) { return c.height() - up; }

// 940 x 880: the close button sits on the top-right corner at (887.83, 817.66); sound and music
// toggles at x 649.5, y 499.33 and 342.66 have their words to the left; home (320, 150) and
// more games (600, 150, or 462 alone) share the bottom row, so the body is centred on x 460.
void settingsPopup(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box body{20, 92, 880, 766};
  popupPanel(cr, body, pal::Sky, "Settings", o);
  TextStyle words = panelText(78);
  const struct {
    double y;
    Thing icon;
    const char* text;
  } rows[] = {{499.33, Thing::Speaker, "Sound"}, {342.66, Thing::Note, "Music"}};
  for (const auto& row : rows) {
    double y = down(c, row.y);
    roundedRectPath(cr, Box{80, y - 66, 760, 132}, 66);
    setColour(cr, withAlpha(pal::Sky, 0.35));
    cairo_fill(cr);
    drawThing(cr, row.icon, 160, y, 96, o * 0.8);
    drawText(cr, row.text, 355, y, words);
  }
}

// 936 x 640: Yes (269.5, 284.33) and No (662.83, 284.33) side by side, More (467.83, 121)
// below them; the question sits above.
void exitPopup(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box body{20, 70, 896, 552};
  popupPanel(cr, body, pal::Lavender, "Exit", o);
  drawThing(cr, Thing::CatSad, Box{95, 160, 116, 116}, o * 0.9);
  TextStyle words = panelText(68);
  words.maxWidth = 620;
  // The same popup asks on the main screen (Yes quits) and in a level (Yes goes to the levels).
  drawText(cr, "Stop playing?", 560, 218, words);
}

// 834 x 700: Levels (172.67, 137.66), Replay (419.33, 137.66) and Next (661, 137.66) pop in
// at scale 1.2 along the bottom; stars and a happy kitten above them.
void levelCompletePopup(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box body{20, 80, 794, 600};
  popupPanel(cr, body, pal::Pink, "Well Done!", o);
  double cx = body.cx();
  star(cr, cx - 200, 290, 62, pal::Lemon, o, -14);
  star(cr, cx + 200, 290, 62, pal::Lemon, o, 14);
  star(cr, cx, 262, 84, pal::Lemon, o);
  drawThing(cr, Thing::CatLove, Box{cx - 62, 338, 124, 124}, o);
  heart(cr, cx - 150, 410, 56, pal::Rose, o);
  heart(cr, cx + 150, 410, 56, pal::Rose, o);
}

// An on/off switch: a pill track with a round knob at one end and the word at the other.
void toggle(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  bool on = p.number != 0;
  Box b = safeBox(c.width(), c.height(), o);
  dropShadow(cr, o * 1.2, [&] { roundedRectPath(cr, b.inset(-o), b.h / 2 + o); });
  pillButton(cr, b, on ? pal::Green : pal::Slate, o);
  double r = b.h / 2 - 8;
  double kx = on ? b.x + b.w - b.h / 2 : b.x + b.h / 2;
  double ky = b.cy() - 3;
  circlePath(cr, kx, ky, r);
  fillOutline(cr, pal::White, o);
  circlePath(cr, kx - r * 0.3, ky - r * 0.35, r * 0.25);
  setColour(cr, withAlpha(pal::Sky, 0.5));
  cairo_fill(cr);
  TextStyle t = buttonText(b.h * 0.46, o * 0.8);
  double tx = on ? b.x + (b.w - b.h) / 2 + 6 : b.x + b.h + (b.w - b.h) / 2 - 6;
  drawText(cr, p.label, tx, ky, t);
}

// Placeholder where the host shows its icon ad (105 x 120, shown at scale 1).
void iconAd(Canvas& c, const Params& p) {
  cairo_t* cr = c.cr();
  double o = p.outline();
  Box b = safeBox(c.width(), c.height(), o);
  softPanel(cr, b, 20, pal::Lemon, o, 6);
  drawThing(cr, Thing::Gift, b.cx(), b.y + b.h * 0.38, b.w * 0.56, o * 0.8);
  TextStyle t = buttonText(26, o * 0.7);
  drawText(cr, "AD", b.cx(), b.y + b.h * 0.78, t);
}

Params corner(Rgba base) { return Params().base(base); }

const RecipeTable table(
    "SettingsPanel",
    {
        {"BT_SETTING.png", 150, 150, drawers::roundIcon, corner(pal::Mint).icon(Icon::Gear),
         "corner button: 90 points at Item_Scale, 110 apart along the top edge"},
        {"BT_Level.png", 150, 150, drawers::roundIcon, corner(pal::Orange).icon(Icon::Grid),
         "corner button (exit to the level list); also the level-complete popup's Levels button at 1.2"},
        {"BT_Done.png", 150, 150, drawers::roundIcon, corner(pal::Green).icon(Icon::Check),
         "corner button size"},
        {"Icon_Ad.png", 105, 120, iconAd, Params().shownAt(1), "the icon ad's own size (105x120) at scale 1"},
        {"Black_Screen.png", 864, 1008, drawers::solid, Params().base(hex(0x2B1B33, 0.78)),
         "a see-through dim (the game stays faintly visible behind popups, even faded fully in): "
         "scaled (1, 1.5) it covers the 864x1504 background area; at scale 2 even more"},
        {"BT_Setting_Popup.png", 940, 880, settingsPopup, Params(),
         "children at (649.5, 499.33), (649.5, 342.66), (320, 150), (600, 150) and the close button "
         "on the corner at (887.83, 817.66); 564x528 points at Item_Scale"},
        {"BT_ON.png", 230, 120, toggle, Params().n(1).text("ON"), "switch beside its word at x 649.5"},
        {"BT_OFF.png", 230, 120, toggle, Params().n(0).text("OFF"), "same size as BT_ON"},
        {"BT_HOME_STN.png", 150, 150, drawers::roundIcon, corner(pal::Pink).icon(Icon::Home),
         "popup child at scale 1: the corner button size"},
        {"BT_CLOSE.png", 124, 124, drawers::roundIcon, corner(pal::Coral).icon(Icon::Close),
         "sits on the popup's top-right corner"},
        {"BT_EXIT_POPUP.png", 936, 640, exitPopup, Params(),
         "Yes and No at y 284.33 (x 269.5 and 662.83) and More at (467.83, 121) in its space"},
        {"BT_YES.png", 320, 140, drawers::pillLabel, Params().base(pal::Green).text("Yes"),
         "two of them side by side 393 apart in the exit popup"},
        {"BT_NO.png", 320, 140, drawers::pillLabel, Params().base(pal::Rose).text("No"), "as BT_YES"},
        {"BT_LCPopup.png", 834, 700, levelCompletePopup, Params(),
         "three buttons at 1.2 (180 px) centred at x 172.67, 419.33 and 661, y 137.66"},
        {"BT_Replay.png", 150, 150, drawers::roundIcon, corner(pal::Lavender).icon(Icon::Replay),
         "shown at 1.2 in the level-complete popup"},
        {"BT_NEXT.png", 150, 150, drawers::roundIcon, corner(pal::Green).icon(Icon::Play),
         "shown at 1.2 in the level-complete popup"},
    });

}  // namespace
}  // namespace mew::art
