// The kitten's own pictures: fur parts, face parts in every form the animations switch between,
// and the state overlays the scenes show and hide (dirt, wounds, diapers, shampoo foam).
#pragma once

#include <functional>

#include "assets/common/Palette.h"
#include "assets/kitten/KittenModel.h"

namespace mew::kitten::parts {

using mew::art::Rgba;

// Fills a path (built by `path`) with `base`, a soft shade toward the bottom and a light band
// near the top, and draws the outline outside it (outline <= 0: none).
void softFill(cairo_t* cr, const std::function<void()>& path, Rgba base, double outline);

// One slot per entry, in the order given. `side` 0 is "L_" (screen left), 1 is "R_".
Slot tailLine(int segment);
Slot tailFill(int segment);
Slot innerDiaper();
Slot legLine(int side);
Slot footLine(int side);
Slot legFill(int side);
Slot footFill(int side);
Slot body();
Slot defaultBottom();
Slot dirtyDiaper();
Slot newDiaper();
Slot injury(int number);  // 1 chest, 2 left arm, 3 left leg
Slot ear(int side);
Slot head();
Slot eye(int side);
Slot pupil(int side);
Slot brow(int side);
Slot tear(int side);
Slot nose();
Slot noseDirt();
Slot mouth();
Slot mouthDirt();
Slot whiskers();
Slot shampoo();
Slot armLine(int side);
Slot forearmLine(int side);
Slot armFill(int side);
Slot forearmFill(int side);

}  // namespace mew::kitten::parts
