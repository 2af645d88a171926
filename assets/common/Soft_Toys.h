#pragma once
// Soft toys drawn in the outlined style, shared by the scenes that show them.
#include <cairo.h>

namespace mew::art {

// A teddy bear sitting in the w x h frame whose top left is the current origin, with its
// contact shadow; o is the outline width.
void teddy(cairo_t* cr, double w, double h, double o);

}  // namespace mew::art
