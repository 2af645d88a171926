#pragma once
// The AppView on SDL2: a window, or with `headless` an offscreen surface (SDL's "offscreen"
// video driver, no display needed). Owns the SDL window and renderer, installs the SDL texture
// and font providers, and turns SDL input into engine input:
//  - mouse (touch id 0) and real touch fingers (ids 1, 2, ...) → view pixels → design space by
//    the Director's exact-fit mapping → EventDispatcher touch entry points;
//    a window hidden or minimised while the button is held never gets that release (the system
//    delivers it elsewhere), so the touch ends there at its last point; SDL still believes the
//    button down and swallows the next press, so the next click's lone release (window shown)
//    reaches the game as a press and release, and a drag is picked up at its first motion;
//  - Escape, Backspace and the Android back key → KeyCode::Back (press and release);
//  - window hidden, minimised or unfocused, or the app sent to the background → the
//    Application's background call (the game pauses the Director); back → foreground call.
//
// Renderer: a window uses the accelerated SDL renderer when there is one, else software. A
// headless view tries OpenGL (Mesa's llvmpipe through EGL), then software. The renderer can be
// pinned by name ("software", "opengl", "opengles2") through Options or the MEW_RENDERER
// environment variable (screenshot tests pin "software").
//
// The game's view: the whole output, unless the output is wider than 3:4 (the widest screen
// shape the game is laid out for, a tablet held upright; a landscape window): then the view is
// the tallest 3:4 rectangle centred in it, and the bars beside it stay black. getFrameSize() is
// the view's size, the renderer draws only into it, and input is taken into it.
//
// Frames: `runLoop` (windows) ticks the Director with real frame time and draws every frame,
// one per animation interval: where presenting waits for the display (vsync) that sets the pace,
// otherwise the loop sleeps until the next frame is due (FramePacer), never spinning (on a CPU
// rasteriser, where drawing happens inside the present, vsync is left off for this);
// while paused it only redraws the still frame when the window is uncovered or resized.
// Headless hosts call `tick` with fixed steps and draw only for screenshots; a screenshot holds
// exactly what the window would show. Main thread only.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppView.h"
#include "engine/app/FrameStats.h"
#include "engine/render/sdl/SdlFontProvider.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace mew {

// Holds a window's frames to a steady interval: each frame is due one interval after the one
// before was due (an absolute schedule, so a sleep that ends a little early or late is made up at
// the next frame instead of adding up); a frame more than an interval late starts the schedule
// again from now rather than rushing frames to catch up. Times in seconds from any origin.
class FramePacer {
 public:
  explicit FramePacer(double interval = 1.0 / 60) : interval_(interval) {}
  void setInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
  }
  // The first frame starts at `now`.
  void start(double now) { due_ = now; }
  // A frame finished at `now`: the time to wait before the next one starts (0: start at once).
  double frameDone(double now) {
    due_ += interval_;
    if (due_ < now - interval_) due_ = now;
    return due_ > now ? due_ - now : 0;
  }

 private:
  double interval_;
  double due_ = 0;
};

class SdlView : public AppView {
 public:
  struct Options {
    bool headless = false;
    Size size;             // pixels; 0 x 0: headless 640 x 1136, window fits the display
    std::string renderer;  // pinned SDL render driver; "" = MEW_RENDERER or automatic
    bool vsync = true;     // windows only
  };

  // Opens SDL video, the window and the renderer. Returns null (with a log line and `error`) when
  // no video at all can be opened.
  static std::unique_ptr<SdlView> open(const std::string& name, const Options& options, std::string& error);
  ~SdlView() override;

  Size getFrameSize() const override;
  void setAnimationInterval(float seconds) override;
  void drawFrame() override;
  bool saveScreenshot(const std::string& file, std::string& error) override;
  // Draws a fresh frame and reads it back: `argb` gets width x height opaque pixels, rows from
  // the top. False when the renderer cannot read.
  bool readPixels(std::vector<uint32_t>& argb, int& width, int& height);
  void shake(float seconds) override;

  // Handles every pending SDL event. False once the user asked to quit (window closed).
  bool pollEvents();
  // One step of simulated time: pending events, then the Director's tick (skipped while the
  // Director is paused).
  void tick(float dt);
  // A window's loop: real frame time, a frame drawn and shown each turn, until the window is
  // closed, `quit()` is called or the Director ends. `perFrame` (optional) runs before each tick.
  void runLoop(const std::function<void()>& perFrame = {});
  void quit() { quit_ = true; }
  // Times each frame's input, tick, draw and present into `stats` (not owned; null: none).
  void setFrameStats(FrameStats* stats) { stats_ = stats; }

  bool isHeadless() const { return headless_; }
  const char* rendererName() const { return rendererName_.c_str(); }
  SdlRenderer& renderer() { return *renderer_; }
  SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
  SDL_Window* window() const { return window_; }
  int drawCallsLastFrame() const { return renderer_ ? renderer_->drawCallsLastFrame() : 0; }

 private:
  explicit SdlView(const std::string& name) : AppView(name) {}
  void handle(const SDL_Event& e);
  Vec2 windowToDesign(float x, float y) const;
  // Output pixels to design points, through the view.
  Vec2 outputToDesign(float x, float y) const;
  // The view, in output pixels: the output, or its centred 3:4 part when it is wider.
  SDL_Rect viewRect() const;
  // After a resize: the renderer's viewport, the Director's view size, the fonts' pixel scale.
  void applyViewSize();
  void render();
  void enterBackground();
  // The window went away (hidden, minimised): a held mouse touch ends, its release is lost.
  void windowAway();
  void enterForeground();
  void updateShake();

  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  RefPtr<SdlFontProvider> fonts_;
  std::string rendererName_;
  bool vsync_ = false;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  Vec2 mouseAt_;                         // design point of the held mouse touch
  bool mouseReleaseLost_ = false;        // SDL still believes the button down: see windowAway
  bool away_ = false;                    // hidden or minimised
  bool redraw_ = false;                  // uncovered or resized since the last frame
  std::map<SDL_FingerID, int> fingers_;  // SDL finger → touch id
  Uint64 shakeUntil_ = 0;
  int shakeX_ = 0, shakeY_ = 0;
  bool shaking_ = false;
  FrameStats* stats_ = nullptr;
};

}  // namespace mew
