/*
 * Builds the help popup and runs its touches and animations. Add_Help_Popup creates the sprites
 * and returns pointers to them in a Help_Popup, which the scene completes with its open and shut
 * callbacks. Help_Popup_Touch then decides on each new touch whether the popup uses it, and calls
 * those callbacks. The popup's visibility is the open state, so there is no separate flag.
 */
#include "scenes/Help_Popup.h"

#include "common/Effects.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "scenes/Activity_View.h"
#include "state/Globals.h"

namespace {

constexpr float kPopupTime = 0.5f;
constexpr float kClosedScale = 0.2f;

}  // namespace

Help_Popup Add_Help_Popup(mew::Node* layer, mew::Sprite* button, const std::string& image) {
  Help_Popup help;
  help.button = button;
  // Without a layer only the button is set; the other pointers stay null, which the functions
  // below take as "no popup" and return early.
  if (!layer) return help;
  mew::AudioEngine::shared().preloadEffects({"Button_Press.mp3", "PanelIn.mp3", "PanelOut.mp3"});
  auto dim = mew::Sprite::create("Black_Screen.png");
  help.dim = dim.get();
  help.dim->setPosition(320, 568);
  help.dim->setScale(2);
  help.dim->setOpacity(0);
  layer->addChild(help.dim, 0);

  auto popup = mew::Sprite::create(image);
  help.popup = popup.get();
  help.popup->setPosition(320, 418);
  help.popup->setScale(kClosedScale);
  help.popup->setVisible(false);
  layer->addChild(help.popup, 0);

  auto close = mew::Sprite::create("BT_CLOSE.png");
  help.close = close.get();
  help.close->setPosition(900, 900);
  help.popup->addChild(help.close);
  return help;
}

void Show_Help_Popup(const Help_Popup& help) {
  if (!help.popup || !help.dim) return;
  Activity_View::Play("PanelIn.mp3");
  help.dim->runAction(mew::FadeIn(kPopupTime));
  help.popup->setVisible(true);
  help.popup->runAction(mew::EaseBackOut(mew::ScaleTo(kPopupTime, Item_Scale)));
}

void Hide_Help_Popup(const Help_Popup& help) {
  if (!help.popup || !help.dim) return;
  Activity_View::Play("PanelOut.mp3");
  help.dim->runAction(mew::FadeOut(kPopupTime));
  help.popup->runAction(
      mew::Sequence({mew::EaseBackIn(mew::ScaleTo(kPopupTime, kClosedScale)), mew::Hide()}));
}

bool Help_Popup_Touch(Activity_View& view, const Help_Popup& help, mew::Vec2 world) {
  if (!help.popup || !help.close || !help.button) return false;
  // The close button is a child of the popup, so its bounding box is in popup space, while the
  // help button is tested with the layer's Touch_Location.
  const mew::Vec2 in_popup = help.popup->convertToNodeSpace(world);
  if (PopupOpen || Activity_View::Busy(help.popup)) return true;

  if (help.popup->isVisible() && help.close->getBoundingBox().containsPoint(in_popup)) {
    view.Hide_All_Hints();
    Activity_View::Play("Button_Press.mp3");
    Scale_In_out(help.close, 0, 1);
    // With Hide_Help_Popup as the callback, the popup stays visible for the 0.5 s it shrinks, so
    // the next test still claims this tap.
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
