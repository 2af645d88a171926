/*
 * Turns the view's pixel size into the scale globals and takes the game from launch to its first
 * running scene. Launch stops with false when no view can be had. Otherwise the frame size goes
 * into the globals, and the store is seeded before the sound and music switches are read from it,
 * so a first run reads the seeded values. Levels are registered before the first scene runs.
 */
#include "app/AppDelegate.h"

#include <cstdio>

#include "app/FirstScene.h"
#include "app/Level_Routing.h"
#include "engine/app/AppView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "state/Globals.h"

using namespace mew;

void AppDelegate::Apply_View_Size(Size pixels) {
  Device_SIZE = pixels;
  const float W = pixels.width, H = pixels.height;
  Max_ScaleX = 1.0f;
  Max_ScaleY = 1.0f;
  // A view without a size leaves both scales at 1 and both gaps at 0, and the division below never
  // sees a zero width.
  if (W > 0 && H > 0) {
    // Compares the view's shape with 640 x 1136. A 1080 x 2340 view gives r = 1.22, so Max_ScaleX
    // stays 1, Max_ScaleY becomes 0.82 and Max_Gap_HEIGHT about 125 design points.
    float r = (H * 640.0f) / (W * 1136.0f);
    Max_ScaleX = r;
    if (r > 1) {
      Max_ScaleY = 1.0f / r;
      Max_ScaleX = 1.0f;
    }
  }
  Max_Gap_WIDTH = (1.0f / Max_ScaleX - 1.0f) * 640.0f * 0.5f;
  Max_Gap_HEIGHT = (1.0f / Max_ScaleY - 1.0f) * 1136.0f * 0.5f;
}

void AppDelegate::Seed_Stored_Settings() {
  UserDefault& store = UserDefault::shared();
  if (store.getBoolForKey("First_Time")) return;
  // Every first-run key goes into memory first and reaches the file in one atomic flush, so a
  // kill during the first run leaves either all of them or none (and the next start seeds again);
  // never "First_Time" without the sound and music switches.
  char key[64];
  for (int c = 1; c <= 6; ++c) {
    for (int i = 1; i <= 10; ++i) {
      std::snprintf(key, sizeof key, "Dress_Item_Lock_%d_%d", c, i);
      // Stores true for items 1, 2, 3, 5, 7 and 9 of a category and false for 4, 6, 8 and 10.
      store.setBoolForKey(key, i == 2 || i % 2 == 1);
    }
  }
  store.setBoolForKey("First_Time", true);
  store.setBoolForKey("SoundOn", true);
  store.setBoolForKey("MusicOn", true);
  if (!store.flush())
    log("start-up: cannot store the first-run settings; they are seeded again at the next start");
}

bool AppDelegate::applicationDidFinishLaunching() {
  AppView* view = AppView::current();
  if (!view) view = AppView::create("Mewlington");
  if (!view) {
    log("start-up: no view to show the game on");
    return false;
  }
  view->setDisplayStats(false);
  view->setAnimationInterval(1.0f / 60);

  Size frame = view->getFrameSize();
  view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ExactFit);
  Apply_View_Size(frame);

  Seed_Stored_Settings();

  AudioEngine& audio = AudioEngine::shared();
  audio.playBackgroundMusic("MainBgSound.mp3", true);
  UserDefault& store = UserDefault::shared();
  audio.setBackgroundMusicVolume(store.getBoolForKey("MusicOn") ? 0.05f : 0.0f);
  audio.setEffectsVolume(store.getBoolForKey("SoundOn") ? 1.0f : 0.001f);

  Register_Levels();
  Director::instance().runWithScene(First_Scene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::instance().pause(); }

void AppDelegate::applicationWillEnterForeground() { Director::instance().resume(); }
