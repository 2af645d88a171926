#pragma once
// The help popup of the mini-games: a help button on the layer opens it, a close button inside
// it closes it. Help_Popup_Touch is the popup's part of a touch that begins, run before the
// scene's own taps.
#include <functional>

#include "engine/core/Math.h"

namespace mew {
class Sprite;
}  // namespace mew

class Activity_View;

struct Help_Popup {
  mew::Sprite* popup = nullptr;   // hidden while closed
  mew::Sprite* close = nullptr;   // a child of `popup`
  mew::Sprite* button = nullptr;  // the help button, a child of the layer
  std::function<void()> open;     // shows the popup
  std::function<void()> shut;     // closes it
};

// `world` is the touch in world space; the view's Touch_Location is already set. A touch is
// used up (true) while a panel popup is open or the help popup animates or shows, and when it
// closes the popup or opens it from the help button; then the hints hide, "Button_Press.mp3"
// plays and the touched button pulses. False: the scene's own taps may take the touch.
bool Help_Popup_Touch(Activity_View& view, const Help_Popup& help, mew::Vec2 world);
