/*
 * Builds sprites, numbered names and sound actions for scenes; each call stands alone and shares
 * no state.
 */
#include "common/Scene_Helpers.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

mew::Sprite* Add_Sprite(mew::Node* parent, const std::string& file, mew::Vec2 at, float scale, int z,
                        bool hidden) {
  if (!parent) return nullptr;
  auto sprite = mew::Sprite::create(file);
  sprite->setPosition(at);
  sprite->setScale(scale);
  if (hidden) sprite->setVisible(false);
  parent->addChild(sprite.get(), z);
  return sprite.get();
}

std::string Numbered(const char* format, int n) {
  // A name over 127 characters is cut short but still terminated.
  char name[128];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

std::string Numbered(const char* format, int a, int b) {
  char name[128];
  std::snprintf(name, sizeof name, format, a, b);
  return name;
}

mew::RefPtr<mew::Action> Play_Action(const std::string& file) {
  // Captured by copy: the action may run after the caller's string is gone.
  return mew::CallFunc([file] { mew::AudioEngine::shared().playEffect(file, false); });
}
