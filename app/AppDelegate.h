#pragma once
// The game's start-up and life cycle: creates the view, fixes the design space and the scale
// globals, seeds the stored settings on the first run, starts the music and runs the first
// scene. Background stops the frame loop; foreground restarts it.
#include "engine/app/Application.h"
#include "engine/core/Math.h"

class AppDelegate : public mew::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Sets Device_SIZE and the scale globals (Max_ScaleX/Y, Max_Gap_WIDTH/HEIGHT) for a view of
  // `pixels`.
  static void Apply_View_Size(mew::Size pixels);
  // Writes the first-run defaults of the stored settings when "First_Time" is not yet set, all
  // of them in one atomic flush.
  static void Seed_Stored_Settings();
};
