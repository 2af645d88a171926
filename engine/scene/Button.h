#pragma once
// An image button: a normal image, and optionally a pressed image (shown while highlighted) and a
// disabled image (shown while disabled; without one the normal image is drawn as it is). Content
// size is the normal image's size, anchor the centre. Touch rules are the Widget's; a button is
// touch-enabled from creation and swallows its touches. With the press action on, the shown
// image is drawn at 1 + zoom scale (default 0.1) while highlighted, about its centre.
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/Widget.h"

namespace mew {

class Button : public Widget {
 public:
  static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                               const std::string& disabled = "");
  Button(const std::string& normal, const std::string& pressed, const std::string& disabled);

  // Replaces the images ("" = none for pressed and disabled).
  void loadTextures(const std::string& normal, const std::string& pressed = "",
                    const std::string& disabled = "");

  void setPressedActionEnabled(bool enabled);
  bool isPressedActionEnabled() const { return zoomOnPress_; }
  void setZoomScale(float scale);
  float getZoomScale() const { return zoomScale_; }

  Sprite* getRendererNormal() const { return normal_.get(); }
  Sprite* getRendererClicked() const { return pressed_.get(); }
  Sprite* getRendererDisabled() const { return disabled_.get(); }
  // The image drawn now.
  Sprite* getShownRenderer() const;

 protected:
  void onStateChanged() override;

 private:
  RefPtr<Sprite> normal_, pressed_, disabled_;
  bool zoomOnPress_ = false;
  float zoomScale_ = 0.1f;
};

}  // namespace mew
