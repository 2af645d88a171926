#include "engine/render/sdl/SdlView.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/SdlFontProvider.h"
#include "engine/render/sdl/SdlTextureProvider.h"

namespace mew {
namespace {

constexpr float kDesignW = 640, kDesignH = 1136;

// The window size that fits the usable display area with a 9:16 portrait shape.
Size fittedWindowSize() {
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  float h = std::floor(float(usable.h) * 0.92f);
  float w = std::floor(h * 9.0f / 16.0f);
  if (w > float(usable.w) * 0.92f) {
    w = std::floor(float(usable.w) * 0.92f);
    h = std::floor(w * 16.0f / 9.0f);
  }
  return Size(std::max(90.0f, w), std::max(160.0f, h));
}

SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& name, bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, name.c_str());
  Uint32 flags = name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  return SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_TARGETTEXTURE);
}

EventDispatcher* dispatcher() { return Director::instance().getEventDispatcher(); }

// Whether `renderer` draws through OpenGL on a CPU rasteriser (Mesa's llvmpipe or softpipe, or
// another software GL), judged by the GL renderer string of its context (current once made).
bool onCpuRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(soft) != std::string::npos) return true;
  return false;
}

// SDL falls back to its offscreen driver when no display answers, which would run a "window"
// that nobody sees. A window needs a real video driver unless the environment chose another on
// purpose (SDL_VIDEODRIVER). Without one, `why` gets each real driver's own reason.
bool hasDisplay(std::string& why) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return true;
  const char* current = SDL_GetCurrentVideoDriver();
  if (!current || (std::strcmp(current, "offscreen") != 0 && std::strcmp(current, "dummy") != 0)) return true;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) continue;
    if (SDL_VideoInit(driver) == 0) {
      SDL_VideoQuit();
      continue;
    }
    if (!why.empty()) why += "; ";
    why += SDL_GetError();
  }
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (why.empty()) why = std::string("only the ") + current + " video driver answered";
  return false;
}

}  // namespace

std::unique_ptr<SdlView> SdlView::open(const std::string& name, const Options& options, std::string& error) {
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches and mouse stay apart: no mouse events made from touches and vice versa.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    log("view: %s", error.c_str());
    return nullptr;
  }
  if (!options.headless) {
    std::string why;
    if (!hasDisplay(why)) {
      error = "cannot open a window: no display (" + why + ")";
      log("view: %s", error.c_str());
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return nullptr;
    }
  }
  std::unique_ptr<SdlView> view(new SdlView(name));
  view->headless_ = options.headless;

  // The context the game asks for: 8 bits per channel with alpha, 24-bit depth, 8-bit stencil,
  // no multisampling.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Size size = options.size;
  if (!(size.width > 0 && size.height > 0))
    size = options.headless ? Size(kDesignW, kDesignH) : fittedWindowSize();

  std::string pinned = options.renderer;
  if (pinned.empty()) {
    const char* env = std::getenv("MEW_RENDERER");
    if (env && *env) pinned = env;
  }
  std::vector<std::string> candidates;
  if (!pinned.empty())
    candidates = {pinned};
  else if (options.headless)
    candidates = {"opengl", "software"};
  else
    candidates = {"", "software"};  // "" = SDL's choice of accelerated renderer

  for (const std::string& candidate : candidates) {
    bool gl = candidate != "software";
    // The software renderer draws into the window's own framebuffer (no GL emulation of it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, gl ? "1" : "0");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (gl ? SDL_WINDOW_OPENGL : 0);
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(size.width), int(size.height), flags);
    if (!window) {
      log("view: no window for renderer \"%s\": %s", candidate.c_str(), SDL_GetError());
      continue;
    }
    // One extra hold on the GL library, never released: see the destructor.
    static bool glHeld = false;
    if (gl && !glHeld && SDL_GL_LoadLibrary(nullptr) == 0) glHeld = true;
    SDL_Renderer* r = makeRenderer(window, candidate, options.vsync && !options.headless);
    if (!r) {
      log("view: renderer \"%s\" unavailable: %s", candidate.empty() ? "accelerated" : candidate.c_str(),
          SDL_GetError());
      SDL_DestroyWindow(window);
      continue;
    }
    view->window_ = window;
    view->sdlRenderer_ = r;
    break;
  }
  if (!view->sdlRenderer_) {
    error = "no SDL renderer could be made";
    log("view: %s", error.c_str());
    return nullptr;
  }
  // A CPU rasteriser does a frame's drawing inside the present: a frame a little over an
  // interval would also wait there for the next vertical blank and show an interval late. There
  // the loop holds the pace itself (FramePacer), so that a late frame costs only its lateness.
  if (options.vsync && !options.headless && onCpuRasteriser(view->sdlRenderer_) &&
      SDL_RenderSetVSync(view->sdlRenderer_, 0) == 0)
    log("view: drawing on a CPU rasteriser: frames paced by the loop, not by vsync");
  SDL_RendererInfo info;
  SDL_GetRendererInfo(view->sdlRenderer_, &info);
  view->rendererName_ = info.name;
  view->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  view->renderer_ = std::make_unique<SdlRenderer>(view->sdlRenderer_, Size(kDesignW, kDesignH));

  TextureCache::shared().setAsyncProvider(SdlTextureProvider::createAsync(view->sdlRenderer_));
  view->fonts_ = make<SdlFontProvider>(view->sdlRenderer_);
  TextureCache::shared().setFontProvider(view->fonts_);
  view->applyViewSize();
  return view;
}

SdlView::~SdlView() {
  // Textures made on this renderer are about to die with it: make sure nothing frees them again.
  TextureCache::shared().clear();
  TextureCache::shared().setProvider({});
  TextureCache::shared().setMemoryProvider({});
  TextureCache::shared().setFontProvider(nullptr);
  fonts_ = nullptr;
  renderer_.reset();
  if (sdlRenderer_) {
    SdlRenderer::rendererDestroyed(sdlRenderer_);
    SDL_DestroyRenderer(sdlRenderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  // SDL video stays up for the rest of the process: closing it unloads the GL driver
  // libraries, which would leave their allocations unreachable (and reported as leaks). The
  // GL library is kept loaded for the same reason (see open).
}

SDL_Rect SdlView::viewRect() const {
  int w = 0, h = 0;
  if (!sdlRenderer_ || SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) {
    if (window_) SDL_GetWindowSize(window_, &w, &h);
  }
  // Wider than 3:4: the tallest centred 3:4 part.
  if (w > 0 && h > 0 && int64_t(w) * 4 > int64_t(h) * 3) {
    int vw = std::max(1, int(std::lround(h * 3.0 / 4.0)));
    return SDL_Rect{(w - vw) / 2, 0, vw, h};
  }
  return SDL_Rect{0, 0, w, h};
}

Size SdlView::getFrameSize() const {
  SDL_Rect v = viewRect();
  return Size(float(v.w), float(v.h));
}

void SdlView::applyViewSize() {
  SDL_Rect v = viewRect();
  if (renderer_) renderer_->setViewport(v);
  Size px(float(v.w), float(v.h));
  Director::instance().setViewSize(px);
  if (fonts_) fonts_->setPixelScale(std::max(px.width / kDesignW, px.height / kDesignH));
}

Vec2 SdlView::outputToDesign(float x, float y) const {
  SDL_Rect v = viewRect();
  return Director::instance().viewToDesign(Vec2(x - float(v.x), y - float(v.y)));
}

void SdlView::setAnimationInterval(float seconds) {
  AppView::setAnimationInterval(seconds > 0 ? seconds : 1.0f / 60);
}

Vec2 SdlView::windowToDesign(float x, float y) const {
  // Mouse coordinates are in window points; the view (and the Director's mapping) in pixels.
  int ww = 1, wh = 1, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (!sdlRenderer_ || SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  float sx = ww > 0 ? float(ow) / float(ww) : 1, sy = wh > 0 ? float(oh) / float(wh) : 1;
  return outputToDesign(x * sx, y * sy);
}

void SdlView::enterBackground() {
  if (background_) return;
  background_ = true;
  if (Application* app = Application::instance())
    app->applicationDidEnterBackground();
  else
    Director::instance().pause();
}

void SdlView::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (Application* app = Application::instance())
    app->applicationWillEnterForeground();
  else
    Director::instance().resume();
}

void SdlView::windowAway() {
  away_ = true;
  if (!mouseDown_) return;
  mouseDown_ = false;
  mouseReleaseLost_ = true;
  dispatcher()->dispatchTouchEnded(0, mouseAt_);
}

void SdlView::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          windowAway();
          if (!headless_) enterBackground();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!headless_) enterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          away_ = false;
          enterForeground();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          enterForeground();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          applyViewSize();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      mouseDown_ = true;
      mouseReleaseLost_ = false;
      mouseAt_ = windowToDesign(float(e.button.x), float(e.button.y));
      dispatcher()->dispatchTouchBegan(0, mouseAt_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      if (!mouseDown_ && mouseReleaseLost_ && !away_ &&
          (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
        // A press SDL swallowed (it still believed the button down): the drag starts here.
        mouseDown_ = true;
        mouseReleaseLost_ = false;
        mouseAt_ = windowToDesign(float(e.motion.x), float(e.motion.y));
        dispatcher()->dispatchTouchBegan(0, mouseAt_);
        break;
      }
      if (!mouseDown_) break;
      mouseAt_ = windowToDesign(float(e.motion.x), float(e.motion.y));
      dispatcher()->dispatchTouchMoved(0, mouseAt_);
      break;
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Vec2 at = windowToDesign(float(e.button.x), float(e.button.y));
      if (!mouseDown_ && mouseReleaseLost_) {
        // SDL and the button agree again. Shown: the release of a click whose press SDL
        // swallowed, a tap here. Still away: the held release turning up after all, no click.
        mouseReleaseLost_ = false;
        if (!away_) {
          dispatcher()->dispatchTouchBegan(0, at);
          dispatcher()->dispatchTouchEnded(0, at);
        }
        break;
      }
      if (!mouseDown_) break;
      mouseDown_ = false;
      dispatcher()->dispatchTouchEnded(0, at);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
      Vec2 at = outputToDesign(e.tfinger.x * float(ow), e.tfinger.y * float(oh));
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        int id = 1;  // the lowest free id after the mouse's 0
        for (bool taken = true; taken; ++id) {
          taken = false;
          for (auto& [finger, used] : fingers_)
            if (used == id) taken = true;
          if (!taken) break;
        }
        fingers_[e.tfinger.fingerId] = id;
        dispatcher()->dispatchTouchBegan(id, at);
      } else if (it != fingers_.end()) {
        if (e.type == SDL_FINGERMOTION) {
          dispatcher()->dispatchTouchMoved(it->second, at);
        } else {
          int id = it->second;
          fingers_.erase(it);
          dispatcher()->dispatchTouchEnded(id, at);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      if ((k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) && !e.key.repeat)
        dispatcher()->dispatchKey(KeyCode::Back, e.type == SDL_KEYDOWN);
      break;
    }
    default:
      break;
  }
}

bool SdlView::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  return !quit_;
}

void SdlView::tick(float dt) {
  if (stats_) stats_->beginFrame();
  {
    FramePhaseTimer timer(stats_, FrameStats::Phase::Input);
    pollEvents();
  }
  {
    FramePhaseTimer timer(stats_, FrameStats::Phase::Tick);
    if (!Director::instance().isPaused()) Director::instance().tick(dt);
  }
  // Images decoded off the main thread are uploaded between ticks, a few milliseconds a frame
  // (outside the tick's and the draw's timings: a frame that draws nothing shows no draw time).
  TextureCache::shared().pump(0.004);
  if (stats_) stats_->endTick(Director::instance().getTotalTime());
}

void SdlView::render() {
  FramePhaseTimer timer(stats_, FrameStats::Phase::Draw);
  renderer_->beginFrame(Color4B{0, 0, 0, 255});
  Director::instance().drawScene(*renderer_);
  renderer_->endFrame();
}

void SdlView::drawFrame() {
  render();
  {
    FramePhaseTimer timer(stats_, FrameStats::Phase::Present);
    SDL_RenderPresent(sdlRenderer_);
  }
  if (stats_) stats_->presented();
}

bool SdlView::readPixels(std::vector<uint32_t>& argb, int& width, int& height) {
  render();
  // Reading the frame back is a headless view's present.
  FramePhaseTimer timer(stats_, FrameStats::Phase::Present);
  // The whole output, bars beside the view included: what the window shows.
  width = height = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
  argb.assign(size_t(width) * size_t(height), 0);
  bool ok =
      SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) == 0;
  // What a window shows is opaque.
  for (auto& p : argb) p |= 0xff000000u;
  if (!headless_) SDL_RenderPresent(sdlRenderer_);
  if (stats_ && ok) stats_->presented();
  return ok;
}

bool SdlView::saveScreenshot(const std::string& file, std::string& error) {
  std::vector<uint32_t> argb;
  int w = 0, h = 0;
  if (!readPixels(argb, w, h)) {
    error = std::string("cannot read pixels: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!ok) error = std::string("cannot write ") + file + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return ok;
}

void SdlView::shake(float seconds) {
  if (headless_ || !window_ || !(seconds > 0)) return;
  if (!shaking_) SDL_GetWindowPosition(window_, &shakeX_, &shakeY_);
  shaking_ = true;
  shakeUntil_ = SDL_GetTicks64() + Uint64(std::min(seconds, 2.0f) * 1000);
}

void SdlView::updateShake() {
  if (!shaking_) return;
  Uint64 now = SDL_GetTicks64();
  if (now >= shakeUntil_) {
    shaking_ = false;
    SDL_SetWindowPosition(window_, shakeX_, shakeY_);
    return;
  }
  int dx = (now / 30) % 2 ? 6 : -6;
  SDL_SetWindowPosition(window_, shakeX_ + dx, shakeY_);
}

void SdlView::runLoop(const std::function<void()>& perFrame) {
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  auto seconds = [freq](Uint64 counter) { return double(counter) / double(freq); };
  FramePacer pacer(getAnimationInterval());
  pacer.start(seconds(last));
  while (!quit_ && !Director::instance().isEnded()) {
    if (background_ || Director::instance().isPaused()) {
      // Time stands still, but a window uncovered or resized shows the still frame again rather
      // than whatever was left there.
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) handle(e);
      if (redraw_ && !quit_) {
        redraw_ = false;
        drawFrame();
      }
      last = SDL_GetPerformanceCounter();
      pacer.start(seconds(last));
      continue;
    }
    redraw_ = false;
    Uint64 now = SDL_GetPerformanceCounter();
    // Real frame time, but a long stall (a dragged window, a debugger) counts as a quarter second.
    float dt = std::min(0.25f, float(double(now - last) / double(freq)));
    last = now;
    if (perFrame) perFrame();
    tick(dt);
    if (quit_ || Director::instance().isEnded()) break;
    updateShake();
    drawFrame();
    Uint64 done = SDL_GetPerformanceCounter();
    pacer.setInterval(getAnimationInterval());
    // With vsync the present has waited for the display, and the schedule finds the frame due
    // (nothing to sleep). A display that only claims vsync returns at once, and the sleep holds
    // the pace; it wakes 2 ms early so as never to miss a real vertical blank.
    double wait = pacer.frameDone(seconds(done)) - (vsync_ ? 0.002 : 0.0);
    if (wait >= 0.001) SDL_Delay(Uint32(wait * 1000));
  }
}

}  // namespace mew
