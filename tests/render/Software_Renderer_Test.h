#pragma once
// A fixture base: an offscreen window on SDL's software renderer (the renderer screenshot tests
// compare against), with the engine's renderer over it. Tests of what the game's own path draws
// may ask for the OpenGL renderer instead (on a CPU rasteriser offscreen, as headless runs use).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"

class Software_Renderer_Test : public ::testing::Test {
 protected:
  // Opens a w x h window and its renderers; a failure is fatal to the test.
  void Open_Window(int w, int h, bool opengl = false) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, opengl ? "1" : "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The GL library stays loaded for the whole process, as the game's view keeps it: unloading
    // it would leave its allocations to the leak checker without their module.
    static bool glHeld = false;
    if (opengl && !glHeld) glHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    window_ = SDL_CreateWindow("test", 0, 0, w, h, opengl ? SDL_WINDOW_OPENGL : 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, opengl ? "opengl" : "software");
    sdl_ = SDL_CreateRenderer(
        window_, -1,
        (opengl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<mew::SdlRenderer>(sdl_);
  }
  void Close_Window() {
    renderer_.reset();
    if (sdl_) {
      mew::SdlRenderer::rendererDestroyed(sdl_);
      SDL_DestroyRenderer(sdl_);
      sdl_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // SDL video stays up for the whole process: quitting it unloads the GL libraries it opened,
    // whose allocations the leak checker would then report as ours.
  }

  // The frame drawn so far, w x h pixels as ARGB.
  std::vector<Uint32> Read_Pixels(int w, int h) const {
    std::vector<Uint32> p(size_t(w) * size_t(h));
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), w * 4);
    return p;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<mew::SdlRenderer> renderer_;
};
