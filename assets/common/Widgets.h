// Buttons, badges and popups composed from the primitives, in the one style of the game.
// Each fills a given box and keeps its outline and shadow inside it.
#pragma once

#include <string>

#include "assets/common/Emoji.h"
#include "assets/common/Shapes.h"
#include "assets/common/Text.h"

namespace mew::art {

// The box left for a shape inside a w × h image once outline and drop shadow have room.
Box safeBox(double w, double h, double outline);

// The standard style for words on buttons and popups: white, plum outline.
TextStyle buttonText(double size, double outline);
// Dark words on a light panel (no outline).
TextStyle panelText(double size);

// A round button filling the box with an emoji on its face; an optional caption (small
// words under the emoji, on the face).
void roundIconButton(cairo_t* cr, const Box& box, Rgba base, char32_t emoji, double outline,
                     const std::string& caption = "");
// A pill button filling the box with words (and an optional emoji before them).
void pillLabelButton(cairo_t* cr, const Box& box, Rgba base, const std::string& label, double outline,
                     char32_t emoji = 0);
// A popup body with a title ribbon across its top edge. The title may be empty.
void popupPanel(cairo_t* cr, const Box& body, Rgba base, const std::string& title, double outline);
// A ribbon banner centred at (cx, cy) with words on it.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgba base, const std::string& label,
            double outline);
// A round number badge.
void numberBadge(cairo_t* cr, double cx, double cy, double r, Rgba base, int number, double outline);

}  // namespace mew::art
