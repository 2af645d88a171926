#pragma once
// Draws, on the desktop, the ads the game has asked the host for, as labelled placeholders where
// a phone would show them: the top banner across the top edge (as tall as the host's banner
// height), the box banner at the bottom centre, the icon ad in its rectangle, and the
// interstitial as a full-screen card that closes by itself after two seconds. Installed as the
// Director's notification node, so it sits above every scene and lives across scene changes.
// It follows the DesktopHost's ad state in its per-frame update, and draws only while the host's
// "show_ads" answer is "true" (off by default: placeholders are for checking placements, not for
// a child's game). Main thread only.
#include <memory>

#include "engine/scene/Node.h"

namespace mew {
class LayerColor;
class Label;
}  // namespace mew

namespace mew::platform {

class DesktopHost;

class AdPlaceholders : public mew::Node {
 public:
  static constexpr float kInterstitialSeconds = 2.0f;
  static constexpr const char* kFont = "MilkyNice-Clean.ttf";

  static mew::RefPtr<AdPlaceholders> create(std::shared_ptr<DesktopHost> host);
  explicit AdPlaceholders(std::shared_ptr<DesktopHost> host);

  bool init() override;
  // Follows the host's ad state; counts down the interstitial card.
  void update(float dt) override;

  // The placeholders (children named "AdBanner", "AdBox", "AdIcon", "AdInterstitial").
  mew::LayerColor* banner() const { return banner_; }
  mew::LayerColor* box() const { return box_; }
  mew::LayerColor* icon() const { return icon_; }
  mew::LayerColor* interstitial() const { return interstitial_; }

 private:
  mew::LayerColor* addPlaceholder(const char* name, const char* text, Color4B colour, float fontSize, int z);
  static void place(mew::LayerColor* layer, const Rect& rect);

  std::shared_ptr<DesktopHost> host_;
  mew::LayerColor* banner_ = nullptr;
  mew::LayerColor* box_ = nullptr;
  mew::LayerColor* icon_ = nullptr;
  mew::LayerColor* interstitial_ = nullptr;
  int interstitialsSeen_ = 0;
  float interstitialLeft_ = 0;
};

}  // namespace mew::platform
