/*
 * Mirrors the desktop host's ad state as coloured, labelled layers. init builds the four layers
 * once, hidden, and update then reads the host afresh, converts its pixel values to design space,
 * and moves and shows the layers. The interstitial works differently: the host only counts
 * requests, so a changed count starts a countdown kept here.
 */
#include "platform/desktop/AdPlaceholders.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "platform/Advorix.h"
#include "platform/desktop/DesktopHost.h"

namespace mew::platform {
namespace {

constexpr float kDesignWidth = 640, kDesignHeight = 1136;
// A typical phone is 360 density-independent pixels wide; the SDK's box banner is 300 x 250 dp.
constexpr float kPhoneWidthDp = 360, kBoxWidthDp = 300, kBoxHeightDp = 250;
// Used when the host's banner height is missing, unreadable or not positive.
constexpr int kDefaultBannerPx = 50;

}  // namespace

mew::RefPtr<AdPlaceholders> AdPlaceholders::create(std::shared_ptr<DesktopHost> host) {
  return mew::createNode<AdPlaceholders>(std::move(host));
}

AdPlaceholders::AdPlaceholders(std::shared_ptr<DesktopHost> host) : host_(std::move(host)) {}

bool AdPlaceholders::init() {
  // update uses the host without checking it, so a node without one must not initialise.
  if (!host_) return false;
  setName("AdPlaceholders");
  banner_ = addPlaceholder("AdBanner", "Banner ad", {52, 73, 94, 225}, 26, 1);
  // The box banner and icon sit over popups and buttons the player still needs: keep them see-through.
  box_ = addPlaceholder("AdBox", "Box banner", {94, 53, 110, 96}, 30, 2);
  icon_ = addPlaceholder("AdIcon", "Icon ad", {214, 126, 44, 140}, 18, 3);
  interstitial_ = addPlaceholder("AdInterstitial", "Interstitial ad", {25, 28, 40, 240}, 44, 4);
  // Placed once, as update changes only this layer's visibility.
  place(interstitial_, {0, 0, kDesignWidth, kDesignHeight});
  // Must come before update(0): interstitials counted before this node existed would otherwise
  // open a card at once.
  interstitialsSeen_ = host_->adState().interstitials;
  scheduleUpdate();
  update(0);
  return true;
}

mew::LayerColor* AdPlaceholders::addPlaceholder(const char* name, const char* text, Color4B colour,
                                                float fontSize, int z) {
  mew::RefPtr<mew::LayerColor> layer = mew::LayerColor::create(colour);
  layer->setVisible(false);
  mew::RefPtr<mew::Label> label = mew::Label::createWithTTF(text, kFont, fontSize);
  label->setTextColor({255, 255, 255, 255});
  // place finds the label by this name to centre it.
  label->setName("Text");
  layer->addChild(label.get());
  addChild(layer.get(), z, std::string(name));
  return layer.get();
}

void AdPlaceholders::place(mew::LayerColor* layer, const Rect& rect) {
  layer->setPosition(rect.origin);
  layer->setContentSize(rect.size);
  if (mew::Node* text = layer->getChildByName("Text"))
    text->setPosition(rect.size.width / 2, rect.size.height / 2);
}

void AdPlaceholders::update(float dt) {
  // Only visibility depends on this answer; the rest of update still runs, so a card's time runs
  // down while hidden.
  setVisible(host_->get("show_ads") == "true");
  const DesktopHost::AdState& ads = host_->adState();
  const mew::Size view = Advorix::screenSizePx();
  // In a 1280 x 2272 view both factors are 0.5, so a 50-pixel banner is 25 units high with its
  // lower edge at 1111.
  const float toDesignX = kDesignWidth / view.width, toDesignY = kDesignHeight / view.height;

  int bannerPx = Advorix::parseBannerHeight(host_->get("banner_height"));
  if (bannerPx <= 0) bannerPx = kDefaultBannerPx;
  const float bannerHeight = std::min(kDesignHeight, bannerPx * toDesignY);
  place(banner_, {0, kDesignHeight - bannerHeight, kDesignWidth, bannerHeight});
  banner_->setVisible(ads.topBanner);

  // Sized in pixels first, so the box keeps its 300:250 shape on screen even when the view
  // stretches the two axes differently. A 1280-pixel width gives about 1067 x 889 pixels.
  const float boxWidthPx = view.width * kBoxWidthDp / kPhoneWidthDp;
  const float boxHeightPx = boxWidthPx * kBoxHeightDp / kBoxWidthDp;
  const float boxWidth = boxWidthPx * toDesignX, boxHeight = boxHeightPx * toDesignY;
  place(box_, {(kDesignWidth - boxWidth) / 2, 24, boxWidth, boxHeight});
  box_->setVisible(ads.boxBanner);

  // Undoes iconRectToPixels: top 1036 and height 200 at factor 0.5 give a lower edge of 1136 - 518
  // - 100 = 518.
  const float iconHeight = ads.iconHeight * toDesignY;
  place(icon_, {ads.iconLeft * toDesignX, kDesignHeight - ads.iconTop * toDesignY - iconHeight,
                ads.iconWidth * toDesignX, iconHeight});
  icon_->setVisible(ads.icon);

  // Compares for change, so several requests between two updates open one card, and a request
  // during a card restarts its full time.
  if (ads.interstitials != interstitialsSeen_) {
    interstitialsSeen_ = ads.interstitials;
    interstitialLeft_ = kInterstitialSeconds;  // shown from now; this frame's dt does not count
  } else if (interstitialLeft_ > 0) {
    interstitialLeft_ = std::max(0.0f, interstitialLeft_ - dt);
  }
  interstitial_->setVisible(interstitialLeft_ > 1e-4f);  // sums of frame times are inexact
}

}  // namespace mew::platform
