#pragma once
// The scene that start-up runs first.
#include "engine/scene/Scene.h"

mew::RefPtr<mew::Scene> First_Scene();
