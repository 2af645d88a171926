// Where the kitten's parts sit in skeleton space (y up, feet on y = 0, about 1200 units tall),
// the colours of its fur, and the outline paths that clothes follow. Chosen so that the points
// the scenes touch land on the right part at the scenes' placements (at the care scene's
// (309, 160) and scale 0.6: the nose at (313, 618), the diaper at (319, 342), the paws at
// (145, 350) and (470, 350), the wounds at (195, 414), (258, 266) and (352, 493)).
#pragma once

#include <cairo.h>

#include "assets/common/Palette.h"
#include "assets/kitten/KittenModel.h"

namespace mew::kitten::shape {

// Index 0 is the kitten's side on the left of the screen ("L_"), 1 the right ("R_").
inline constexpr Vec kHip{0, 230};
inline constexpr Vec kBody{0, 290};
inline constexpr Vec kNeck{0, 580};
inline constexpr Vec kHead{0, 600};
inline constexpr Vec kEar[2] = {{-180, 990}, {180, 990}};
inline constexpr Vec kEye[2] = {{-112, 862}, {112, 862}};
inline constexpr Vec kNose{0, 780};
inline constexpr Vec kMouth{0, 738};
inline constexpr Vec kTear[2] = {{-138, 800}, {138, 800}};
// The shoulders sit inside the body by more than the upper arm's half-width, so that the arm's
// rounded top stays within the body's silhouette at every angle (body and arm share an outline).
inline constexpr Vec kShoulder[2] = {{-135, 500}, {135, 500}};
inline constexpr Vec kElbow[2] = {{-222, 425}, {222, 425}};
inline constexpr Vec kPaw[2] = {{-270, 318}, {270, 318}};
inline constexpr Vec kLegTop[2] = {{-95, 240}, {95, 240}};
inline constexpr Vec kFoot[2] = {{-106, 54}, {106, 54}};
inline constexpr Vec kTail[4] = {{140, 220}, {280, 196}, {372, 254}, {398, 362}};

inline constexpr double kArmWidth = 92;
inline constexpr double kForearmWidth = 86;
inline constexpr double kPawRadius = 52;
inline constexpr double kLegWidth = 108;
inline constexpr double kTailWidth = 58;

inline constexpr mew::art::Rgba kFur = mew::art::hex(0xFFD3A3);
inline constexpr mew::art::Rgba kFurDark = mew::art::hex(0xF0A96F);
inline constexpr mew::art::Rgba kCream = mew::art::hex(0xFFF6E8);
inline constexpr mew::art::Rgba kInnerEar = mew::art::hex(0xFFB5C8);
inline constexpr mew::art::Rgba kNoseColour = mew::art::hex(0xFF8AA8);
inline constexpr mew::art::Rgba kEyeDark = mew::art::hex(0x4A2C56);
inline constexpr mew::art::Rgba kIris = mew::art::hex(0x8E63B8);
inline constexpr mew::art::Rgba kMouthDark = mew::art::hex(0x8E3A5E);
inline constexpr mew::art::Rgba kTongue = mew::art::hex(0xFF8DA5);
inline constexpr mew::art::Rgba kBlush = mew::art::hex(0xFF9DB8, 0.55);

// The outline weight of every part (the game's outline as seen at Item_Scale).
inline constexpr double kLine = mew::art::kOutline;

// Paths (they only build the path). `grow` pushes the outline outwards by about that many units,
// for clothes that sit on the part.
void bodyPath(cairo_t* cr, double grow = 0);
void headPath(cairo_t* cr, double grow = 0);
// A capsule (a thick segment with round ends) from a to b.
void capsulePath(cairo_t* cr, Vec a, Vec b, double width);

}  // namespace mew::kitten::shape
