#pragma once
// The help popup of the mini-games: a help button on the layer opens it, a close button inside
// it closes it, a dark screen behind it fades in and out. Add_Help_Popup builds it,
// Show_Help_Popup and Hide_Help_Popup are its animations, Help_Popup_Touch is the popup's part
// of a touch that begins, run before the scene's own taps.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace mew {
class Node;
class Sprite;
}  // namespace mew

class Activity_View;

struct Help_Popup {
  mew::Sprite* popup = nullptr;   // hidden while closed
  mew::Sprite* close = nullptr;   // a child of `popup`
  mew::Sprite* button = nullptr;  // the help button, a child of the layer
  mew::Sprite* dim = nullptr;     // the dark screen behind the popup
  std::function<void()> open;     // what the help button does (usually Show_Help_Popup)
  std::function<void()> shut;     // what the close button does (usually Hide_Help_Popup)
};

// Adds to `layer`, in this order at z 0: the dark screen (clear, covering the design space), the
// popup of `image` at (320, 418), hidden at scale 0.2, and in it the close button at (900, 900).
// `button` is the scene's help button. open and shut are left for the scene to set.
Help_Popup Add_Help_Popup(mew::Node* layer, mew::Sprite* button, const std::string& image);
// "PanelIn.mp3", the dark screen fades in and the popup grows to Item_Scale (0.5 s each).
void Show_Help_Popup(const Help_Popup& help);
// "PanelOut.mp3", the dark screen fades out and the popup shrinks to 0.2 and hides (0.5 s each).
void Hide_Help_Popup(const Help_Popup& help);

// `world` is the touch in world space; the view's Touch_Location is already set. A touch is
// used up (true) while a panel popup is open or the help popup animates or shows, and when it
// closes the popup or opens it from the help button; then the hints hide, "Button_Press.mp3"
// plays and the touched button pulses. False: the scene's own taps may take the touch.
bool Help_Popup_Touch(Activity_View& view, const Help_Popup& help, mew::Vec2 world);
