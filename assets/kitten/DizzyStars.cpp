/*
 * Builds a rig of five star bones under one ring bone and, separately, the keys that move them.
 * build() paints each star at the ring's centre, all on the same spot; the translate keys from
 * animations() then carry them out onto the ellipse. The two methods share kRx, kRy and kStars and
 * meet through names such as "star1" and "Star_1", so a renamed bone or slot must change in both.
 */
#include "assets/kitten/DizzyStars.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "assets/common/Shapes.h"

namespace mew::kitten {

namespace {

using json = nlohmann::ordered_json;
constexpr double kPi = 3.14159265358979323846;
constexpr Vec kRing{0, 300};
constexpr double kRx = 150, kRy = 46;
constexpr int kStars = 5;
constexpr double kTurn = 1.0;  // seconds per turn
constexpr int kSteps = 12;
// build() reads one colour per star, so raising kStars calls for more entries here.
const art::Rgba kColours[kStars] = {art::pal::Lemon, art::pal::Pink, art::pal::Sky, art::pal::Mint,
                                    art::pal::Orange};

double r3(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

Skeleton DizzyStars::build() {
  Skeleton k;
  k.name = "Circle_animation";
  k.bones.push_back({"root", "", {0, 0}});
  k.bones.push_back({"ring", "root", kRing});
  k.slots.push_back({"Ring",
                     "ring",
                     {{"Dizzy_Ring", around(kRing.x, kRing.y, kRx + 24, kRy + 24),
                       [](cairo_t* cr) {
                         art::ellipsePath(cr, kRing.x, kRing.y, kRx, kRy);
                         art::strokePath(cr, art::withAlpha(art::pal::Butter, 0.7), 12);
                         art::ellipsePath(cr, kRing.x, kRing.y, kRx, kRy);
                         art::strokePath(cr, art::withAlpha(art::pal::White, 0.8), 4);
                       }}},
                     "Dizzy_Ring"});
  for (int i = 0; i < kStars; ++i) {
    const std::string n = std::to_string(i + 1);
    k.bones.push_back({"star" + n, "ring", kRing});
    const art::Rgba c = kColours[i];
    k.slots.push_back({"Star_" + n,
                       "star" + n,
                       {{"Dizzy_Star_" + n, around(kRing.x, kRing.y, 46, 46),
                         [c](cairo_t* cr) {
                           art::star(cr, kRing.x, kRing.y, 38, c, art::kOutline * 0.8, 180);
                           art::circlePath(cr, kRing.x - 8, kRing.y + 8, 5);
                           art::setColour(cr, art::withAlpha(art::pal::White, 0.9));
                           cairo_fill(cr);
                         }}},
                       "Dizzy_Star_" + n});
  }
  return k;
}

json DizzyStars::animations() {
  json bones = json::object();
  json slots = json::object();
  for (int i = 0; i < kStars; ++i) {
    const std::string n = std::to_string(i + 1);
    json move = json::array(), size = json::array(), spin = json::array(), colour = json::array();
    // Runs to kSteps inclusive, 13 keys: the last adds a whole turn to the angle and so matches
    // the first, which closes the loop. Neighbouring stars sit 1/5 of a turn, 72 degrees, apart.
    for (int s = 0; s <= kSteps; ++s) {
      const double t = kTurn * s / kSteps;
      // Starting at the front (bottom of the ellipse) and going round.
      const double a =
          -kPi / 2 + 2 * kPi * (static_cast<double>(s) / kSteps + static_cast<double>(i) / kStars);
      const double front = 0.5 - 0.5 * std::sin(a);  // 1 at the front, 0 at the back
      move.push_back({{"time", r3(t)}, {"x", r3(kRx * std::cos(a))}, {"y", r3(kRy * std::sin(a))}});
      // Star 1 at s = 0 has a = -90 degrees, front 1 and scale 1.15; half a turn later front is 0,
      // scale 0.7 and alpha round(183.6) = 184, written B8.
      const double sc = 0.7 + 0.45 * front;
      size.push_back({{"time", r3(t)}, {"x", r3(sc)}, {"y", r3(sc)}});
      char hex[16];
      std::snprintf(hex, sizeof hex, "FFFFFF%02X", static_cast<int>(std::round(255 * (0.72 + 0.28 * front))));
      colour.push_back({{"time", r3(t)}, {"color", hex}});
    }
    // Quarter turns keep the direction plain: keys at 0 and -360 alone would describe the same
    // pose.
    for (int q = 0; q <= 4; ++q) spin.push_back({{"time", r3(kTurn * q / 4)}, {"angle", -90 * q}});
    bones["star" + n] = {{"translate", move}, {"scale", size}, {"rotate", spin}};
    slots["Star_" + n] = {{"color", colour}};
  }
  // The stars are children of this bone, so the 8% swell at half a turn widens their orbit too.
  // The final key has no curve because no key follows it.
  bones["ring"] = {
      {"scale",
       json::array({{{"time", 0}, {"x", 1}, {"y", 1}, {"curve", 0.25}, {"c2", 0}, {"c3", 0.75}, {"c4", 1}},
                    {{"time", kTurn / 2},
                     {"x", 1.08},
                     {"y", 1.08},
                     {"curve", 0.25},
                     {"c2", 0},
                     {"c3", 0.75},
                     {"c4", 1}},
                    {{"time", kTurn}, {"x", 1}, {"y", 1}}})}};
  json anim = {{"slots", slots}, {"bones", bones}};
  return json{{"smash_hammer_Animation", anim}};
}

}  // namespace mew::kitten
