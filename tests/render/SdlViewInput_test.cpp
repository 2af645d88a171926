// SDL input reaching the engine: mouse and fingers mapped to design space by exact fit, the back
// keys, and the background / foreground life cycle.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/LayerColor.h"

using namespace mew;

namespace {

// Tests queue SDL events through the helpers below, and nothing reaches the engine until
// `view_->tick` or `runLoop` takes them off the queue. The two listeners then write each touch or
// key as one line in `seen_`, so a test checks content and order with a single comparison. A
// window point (x, y) should arrive as (2x, 1136 - 2y), because the window is half the design size
// and design y grows upwards.
class SdlViewInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    SdlView::Options o;
    o.headless = true;
    o.size = Size(320, 568);  // half the design size on both axes
    o.renderer = "software";
    std::string error;
    view_ = SdlView::open("input", o, error);
    ASSERT_TRUE(view_) << error;
    Director::instance().runWithScene(Scene::create());
    Director::instance().tick(0);

    auto touch = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so that its later moves and its end come to this listener
    // too.
    touch->onTouchBegan = [this](Touch* t, Event*) {
      seen_.push_back(describe("began", t));
      return true;
    };
    touch->onTouchMoved = [this](Touch* t, Event*) { seen_.push_back(describe("moved", t)); };
    touch->onTouchEnded = [this](Touch* t, Event*) { seen_.push_back(describe("ended", t)); };
    Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event*) { seen_.push_back("key down " + std::to_string(int(k))); };
    keys->onKeyReleased = [this](KeyCode k, Event*) { seen_.push_back("key up " + std::to_string(int(k))); };
    Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(keys, 2);
  }
  // The director is reset while the view still exists, and only then does the view go. One test
  // also calls this by hand, so it must work again after each new `SetUp`.
  void TearDown() override {
    Director::instance().reset();
    view_.reset();
  }

  // Rounds to the nearest unit, so a mapped value such as 851.9999 still reads 852 where a plain
  // cast would give 851.
  static std::string describe(const char* what, Touch* t) {
    Vec2 p = t->getLocation();
    return std::string(what) + " " + std::to_string(t->getId()) + " " +
           std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y)));
  }
  // Motion and button events keep their position in different members of the event union, hence
  // the two branches. The motion event's button state stays zero, so a drag can be recognised only
  // from the press that came before it.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(view_->window());
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(view_->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // Queues only the notice: the real window is not hidden, minimised or resized, and the event's
  // size fields stay zero.
  void window(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(view_->window());
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  // Finger positions are fractions of the window with y downwards: (0.25, 0.75) becomes design
  // (160, 284), as 1136 * 0.25 = 284. The touch device is the same for each finger, so only `id`
  // tells them apart.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  // Sets the key code alone; the scancode and window id stay zero, so the view has to recognise
  // the key by its code.
  void key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<SdlView> view_;
  std::vector<std::string> seen_;
};

}  // namespace

TEST_F(SdlViewInputTest, MouseBecomesTouchZeroInDesignSpace) {
  mouse(SDL_MOUSEBUTTONDOWN, 160, 142);  // a quarter down the view: design y = 1136 * 3/4
  mouse(SDL_MOUSEMOTION, 80, 284);
  mouse(SDL_MOUSEBUTTONUP, 0, 568);
  mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: not a touch
  // One tick must handle the whole queue in order. The release at window (0, 568) is the bottom
  // left corner, hence design (0, 0).
  view_->tick(1.0f / 60);
  std::vector<std::string> want = {"began 0 320 852", "moved 0 160 568", "ended 0 0 0"};
  EXPECT_EQ(seen_, want);
}

// A window hidden or minimised with the button held never gets that release; SDL then swallows
// the next press (it still believes the button down) and reports only the release.
TEST_F(SdlViewInputTest, ReleaseLostWhileTheWindowIsAwayEndsTheTouchAndKeepsTheNextClick) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> events;
    std::vector<std::string> want;
  };
  // These helpers return a function and queue nothing yet, so the table can be built first and
  // each case's events pushed in turn. The inner lambdas copy their arguments, which are gone by
  // the time they run.
  auto down = [this](int x, int y) { return [=] { mouse(SDL_MOUSEBUTTONDOWN, x, y); }; };
  auto up = [this](int x, int y) { return [=] { mouse(SDL_MOUSEBUTTONUP, x, y); }; };
  auto move = [this](int x, int y) { return [=] { mouse(SDL_MOUSEMOTION, x, y); }; };
  auto win = [this](SDL_WindowEventID w) { return [=] { window(w); }; };
  // A lone release makes a tap only if hiding or minimising cut a press short and the window has
  // since come back. A release that arrives while the window is still hidden uses up that
  // allowance, so in the third case the second `up` gives nothing either.
  const std::vector<Case> cases = {
      {"hidden: ends at the last point, the next click's lone release is a tap",
       {down(160, 142), move(80, 284), win(SDL_WINDOWEVENT_HIDDEN), win(SDL_WINDOWEVENT_SHOWN), move(40, 142),
        up(0, 568), down(160, 284), up(160, 284)},
       {"began 0 320 852", "moved 0 160 568", "ended 0 160 568", "began 0 0 0", "ended 0 0 0",
        "began 0 320 568", "ended 0 320 568"}},
      {"minimised and restored: the same",
       {down(160, 142), win(SDL_WINDOWEVENT_MINIMIZED), win(SDL_WINDOWEVENT_RESTORED), up(80, 284)},
       {"began 0 320 852", "ended 0 320 852", "began 0 160 568", "ended 0 160 568"}},
      {"the held release turning up while still hidden is no click",
       {down(160, 142), win(SDL_WINDOWEVENT_HIDDEN), up(80, 284), win(SDL_WINDOWEVENT_SHOWN), up(80, 284)},
       {"began 0 320 852", "ended 0 320 852"}},
      {"focus lost keeps the press: its release still arrives",
       {down(160, 142), win(SDL_WINDOWEVENT_FOCUS_LOST), move(80, 284), win(SDL_WINDOWEVENT_FOCUS_GAINED),
        up(80, 284), up(0, 0)},
       {"began 0 320 852", "moved 0 160 568", "ended 0 160 568"}},
      {"hidden with no button held changes nothing",
       {win(SDL_WINDOWEVENT_HIDDEN), win(SDL_WINDOWEVENT_SHOWN), up(80, 284), down(80, 284), up(80, 284)},
       {"began 0 160 568", "ended 0 160 568"}},
  };
  // The cases share one view, so each must end with no button held and no release still owed;
  // otherwise its state would leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    for (const auto& event : c.events) event();
    view_->tick(1.0f / 60);
    EXPECT_EQ(seen_, c.want);
  }
}

// SDL's ids 100 and 200 become 1 and 2 in order of touching, apart from the mouse's 0. Lifting the
// second finger first shows that the other keeps its id.
TEST_F(SdlViewInputTest, FingersGetTheirOwnIds) {
  finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 200, 0.25f, 0.75f);
  finger(SDL_FINGERMOTION, 100, 1.0f, 0.0f);
  finger(SDL_FINGERUP, 200, 0.25f, 0.75f);
  finger(SDL_FINGERUP, 100, 1.0f, 0.0f);
  view_->tick(1.0f / 60);
  std::vector<std::string> want = {"began 1 320 568", "began 2 160 284", "moved 1 640 1136",
                                   "ended 2 160 284", "ended 1 640 1136"};
  EXPECT_EQ(seen_, want);
}

TEST_F(SdlViewInputTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
    key(SDL_KEYDOWN, k);
    key(SDL_KEYUP, k);
  }
  // An ordinary letter must add nothing to the log.
  key(SDL_KEYDOWN, SDLK_a);
  view_->tick(1.0f / 60);
  const std::string back = std::to_string(int(KeyCode::Back));
  std::vector<std::string> want;
  for (int i = 0; i < 3; ++i) {
    want.push_back("key down " + back);
    want.push_back("key up " + back);
  }
  EXPECT_EQ(seen_, want);
  // The expected lines are built from the enum and would follow a changed value, so the number
  // itself is pinned here.
  EXPECT_EQ(int(KeyCode::Back), 6);
}

TEST_F(SdlViewInputTest, BackgroundStopsTimeAndForegroundRestartsIt) {
  view_->tick(0.5f);
  double t = Director::instance().getTotalTime();
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
  // The background event is handled before time advances, so none of this full second is counted
  // and the totals compare exactly.
  view_->tick(1);
  EXPECT_TRUE(Director::instance().isPaused());
  EXPECT_EQ(Director::instance().getTotalTime(), t);
  e.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  view_->tick(0);  // the event is handled; time moves from the next tick on
  view_->tick(1);
  EXPECT_FALSE(Director::instance().isPaused());
  EXPECT_NEAR(Director::instance().getTotalTime(), t + 1, 1e-6);
}

// A paused loop (window in the background) draws nothing, except the still frame again when
// the window is uncovered or resized.
TEST_F(SdlViewInputTest, PausedLoopRedrawsTheStillFrameOnlyWhenUncovered) {
  struct Case {
    SDL_WindowEventID event;
    bool draws;
  };
  for (Case c : {Case{SDL_WINDOWEVENT_MOVED, false}, Case{SDL_WINDOWEVENT_EXPOSED, true},
                 Case{SDL_WINDOWEVENT_SIZE_CHANGED, true}}) {
    SCOPED_TRACE(int(c.event));
    TearDown();
    SetUp();  // a fresh view: its loop ends for good on quit
    // Something visible to draw: with an empty scene, a redrawn frame could have no draw calls and
    // look like no redraw.
    Director::instance().getRunningScene()->addChild(
        LayerColor::create(Color4B{200, 100, 50, 255}, 640, 1136).get());
    Director::instance().pause();
    // Both events are queued before the loop starts. The loop handles the window event first, and
    // the quit makes `runLoop` return.
    window(c.event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view_->runLoop();
    EXPECT_EQ(view_->drawCallsLastFrame() > 0, c.draws);
    // Drawing the still frame again must not resume the game.
    EXPECT_TRUE(Director::instance().isPaused());
  }
}

// `frameDone` returns how long to wait for the next start on a grid of intervals laid from
// `start`. With 16.7 ms intervals, a 20 ms frame waits 0 and the next, done at 24 ms, waits until
// 33.3 ms. After a 50 ms frame the grid begins again at 50 ms; keeping the old one would let later
// frames run without waits until they caught up.
TEST(FramePacer, HoldsASteadyScheduleWithoutCatchingUpInBursts) {
  const double f = 1.0 / 60;
  struct Case {
    const char* what;
    std::vector<double> work;  // seconds each frame takes before it is done
    std::vector<double> waits;
  };
  const Case cases[] = {
      {"quick frames sleep the rest of the interval", {0.004, 0.010}, {f - 0.004, f - 0.010}},
      {"a slow frame is made up by the next one", {0.020, 0.004}, {0, 2 * f - 0.024}},
      {"a frame a whole interval late starts the schedule again", {0.050, 0.004}, {0, f - 0.004}},
  };
  for (const Case& c : cases) {
    FramePacer pacer(f);
    // A start other than zero shows that the schedule counts from `start`, not from the clock's
    // origin.
    double now = 100;
    pacer.start(now);
    for (size_t i = 0; i < c.work.size(); ++i) {
      now += c.work[i];
      double wait = pacer.frameDone(now);
      EXPECT_NEAR(wait, c.waits[i], 1e-9) << c.what << ", frame " << i;
      now += wait;
    }
  }
  // Sleeps that end late do not add up: frame starts stay on the one-interval grid.
  FramePacer pacer(f);
  double now = 0;
  pacer.start(now);
  // Each wait is measured to the grid, not from the late wake-up, so the error stays 0.7 ms; added
  // up over 120 frames it would be 84 ms.
  for (int i = 1; i <= 120; ++i) {
    now += 0.003;
    now += pacer.frameDone(now) + 0.0007;  // every sleep overshoots
    EXPECT_NEAR(now, i * f + 0.0007, 1e-6) << "frame " << i;
  }
}
