#include "common/Help_Popup.h"

#include "state/Globals.h"
#include "common/Activity_View.h"
#include "common/Effects.h"
#include "engine/scene/Sprite.h"

bool Help_Popup_Touch(Activity_View& view, const Help_Popup& help, mew::Vec2 world) {
  if (!help.popup || !help.close || !help.button) return false;
  const mew::Vec2 in_popup = help.popup->convertToNodeSpace(world);
  if (PopupOpen || Activity_View::Busy(help.popup)) return true;

  if (help.popup->isVisible() && help.close->getBoundingBox().containsPoint(in_popup)) {
    view.Hide_All_Hints();
    Activity_View::Play("Button_Press.mp3");
    Scale_In_out(help.close, 0, 1);
    if (help.shut) help.shut();
  }
  // Nothing below takes taps while the popup shows or closes.
  if (help.popup->isVisible()) return true;

  if (help.button->getBoundingBox().containsPoint(view.Touch_Location)) {
    view.Hide_All_Hints();
    Activity_View::Play("Button_Press.mp3");
    Scale_In_out(help.button, 0, 1);
    if (help.open) help.open();
    // The popup shows from now on: nothing under it takes this tap.
    return true;
  }
  return false;
}
