/*
 * Gives each new scene a starting size of 640 x 1136 and a centre anchor that positioning ignores.
 */
#include "engine/scene/Scene.h"

namespace mew {

RefPtr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() {
  setAnchorPoint({0.5f, 0.5f});
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Size(640, 1136));
}

}  // namespace mew
