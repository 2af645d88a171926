/*
 * Gives a node the full-screen geometry that derived screens start from.
 */
#include "engine/scene/Layer.h"

namespace mew {

RefPtr<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer() {
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Size(640, 1136));
}

}  // namespace mew
