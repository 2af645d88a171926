#pragma once
// A small stand-in first scene shown while the loading screen is not part of the build: a
// background colour, a few sprites and a label, so that the window, the renderer, fonts and
// input can be seen working end to end. A tap anywhere moves the middle sprite there.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class Startup_Test_View : public mew::Layer {
 public:
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;
};
