#include "app/FirstScene.h"

#include "app/Startup_Test_View.h"

mew::RefPtr<mew::Scene> First_Scene() { return Startup_Test_View::createScene(); }
