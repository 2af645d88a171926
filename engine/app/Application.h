#pragma once
// The game's side of the process life cycle, called by the platform host: once at launch, and
// each time the app goes to the background (window minimised or unfocused, Android pause) and
// comes back. One instance is installed at a time. Main thread only.
namespace mew {

class Application {
 public:
  virtual ~Application();
  // The installed application, or null.
  static Application* instance();

  // Builds the first scene. False when the game cannot start.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

 protected:
  Application();  // installs itself as the instance
};

}  // namespace mew
