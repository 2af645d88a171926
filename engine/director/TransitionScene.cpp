/*
 * Runs an outgoing and an incoming scene together for a fixed time, then signals the Director and
 * settles how each of them ends. Entering starts the clock and the incoming scene; updates add to
 * the elapsed time, from which drawing derives the opacity of a black curtain or the size of each
 * tile. When the time is up only a flag is raised: the scenes leave or stay later, in onExit and
 * cleanup, following what setOutScene and setIncomingStays were told, so both must be called
 * before that.
 */
#include "engine/director/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"

namespace mew {

namespace {

// The sixth power keeps the edge of the wave narrow: a ratio of 0.9 already gives about 0.53, and
// 0.5 leaves about 0.016.
float pow6(float v) {
  float v2 = v * v;
  return v2 * v2 * v2;
}

// The translation is chosen so that c maps to itself: with c.x = 100 and sx = 0.5, tx is 50, so x
// = 100 stays put and x = 120 lands on 110.
AffineTransform scaleAbout(Vec2 c, float sx, float sy) {
  AffineTransform t;
  t.a = sx;
  t.d = sy;
  t.tx = c.x - sx * c.x;
  t.ty = c.y - sy * c.y;
  return t;
}

}  // namespace

TransitionScene::TransitionScene(Transition kind, float duration, Scene* incoming)
    : kind_(kind), duration_(duration > 0 ? duration : 0), in_(incoming) {
  curtain_ = LayerColor::create(Color4B{0, 0, 0, 0});
}

void TransitionScene::setOutScene(Scene* outgoing, bool cleanupAtEnd) {
  out_ = outgoing;
  cleanupOut_ = cleanupAtEnd;
}

// A staying scene is not cleaned up by the transition, whatever the second argument says.
void TransitionScene::setIncomingStays(bool stays, bool cleanupIfLeaving) {
  inStays_ = stays;
  cleanupIn_ = !stays && cleanupIfLeaving;
}

float TransitionScene::getProgress() const {
  // A zero duration counts as complete, which also avoids dividing by zero.
  if (duration_ <= 0) return 1;
  double t = elapsed_ / duration_;
  return static_cast<float>(t > 1 ? 1 : t);
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (auto* d = Director::instance().getEventDispatcher()) d->setTransitionGate(true);
  if (out_) out_->onExitTransitionDidStart();
  if (in_) in_->onEnter();
  // Hidden after its onEnter, so the incoming scene runs unseen until applyProgress shows it at
  // the half-way point.
  if (kind_ == Transition::Fade && in_) in_->setVisible(false);
  elapsed_ = 0;
  applyProgress();
  scheduleUpdate();
}

void TransitionScene::onEnterTransitionDidFinish() { Scene::onEnterTransitionDidFinish(); }

void TransitionScene::onExitTransitionDidStart() { Scene::onExitTransitionDidStart(); }

void TransitionScene::onExit() {
  // Keeps this object alive while the scenes' own callbacks run, should one of them drop the last
  // other reference.
  RefPtr<Scene> self(this);
  Scene::onExit();
  if (auto* d = Director::instance().getEventDispatcher()) d->setTransitionGate(false);
  // The check prevents a second onExit on a scene that has already stopped running.
  if (out_ && out_->isRunning()) out_->onExit();
  // A scene pushed over stays on the stack and must be seen again when it is popped back to.
  if (out_) out_->setVisible(true);
  if (in_) {
    // Staying completes the entry that onEnter began; otherwise the incoming scene gets the full
    // exit pair, so its onEnter is still balanced.
    if (inStays_) {
      in_->onEnterTransitionDidFinish();
    } else if (in_->isRunning()) {
      in_->onExitTransitionDidStart();
      in_->onExit();
    }
  }
}

void TransitionScene::cleanup() {
  RefPtr<Scene> self(this);
  Scene::cleanup();
  if (cleanupOut_ && out_) out_->cleanup();
  if (cleanupIn_ && in_) in_->cleanup();
  // Let go only after both cleanups have run; the drawing code tests these pointers for null.
  out_ = nullptr;
  in_ = nullptr;
  target_ = nullptr;
}

void TransitionScene::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  applyProgress();
  // The tolerance absorbs float rounding, so the transition ends in the tick that reaches the
  // duration instead of one tick later.
  if (elapsed_ + Scheduler::kTimeEpsilon >= duration_) finish();
}

void TransitionScene::applyProgress() {
  if (kind_ != Transition::Fade) return;
  float t = getProgress();
  // Opacity climbs to 255 at t = 0.5 and falls back to 0 at t = 1; t = 0.25 and t = 0.75 both give
  // 127.
  if (t < 0.5f) {
    curtain_->setOpacity(static_cast<uint8_t>(255 * (t / 0.5f)));
  } else {
    // The scenes swap under the full curtain at the half-way point.
    if (out_) out_->setVisible(false);
    if (in_) in_->setVisible(true);
    curtain_->setOpacity(static_cast<uint8_t>(255 * (1 - (t - 0.5f) / 0.5f)));
  }
}

// Does not end the transition itself: the Director switches at its next boundary, and a draw
// before then shows the incoming scene alone.
void TransitionScene::finish() {
  finished_ = true;
  if (out_) out_->setVisible(false);
  if (in_) in_->setVisible(true);
  unscheduleUpdate();
  Director::instance().transitionFinished();
}

// Truncation makes tiles slightly wider than exact squares: 640 x 1136 gives 6.76, so 6 columns of
// about 106.7 by 94.7.
void TransitionScene::gridSize(Size win, int& gx, int& gy) {
  gy = 12;
  gx = win.height > 0 ? static_cast<int>(12 * win.width / win.height) : 12;
  if (gx < 1) gx = 1;
}

// Returns a tile's scale, where values above 1 mean still whole and are clamped by drawTiles. Tile
// (0, 0) is at the bottom left. For FadeTR on 6 x 12 at t = 0.5, reach is 9: tile (3, 3) gives
// (6/9)^6, about 0.09, while tiles with i + j >= 9 are whole.
float TransitionScene::tileFactor(Transition kind, int i, int j, int gx, int gy, float t) {
  float fi = float(i), fj = float(j), sum = float(gx + gy);
  switch (kind) {
    case Transition::FadeTR: {
      float reach = sum * t;
      if (reach <= 0) return 1;
      return pow6((fi + fj) / reach);
    }
    case Transition::FadeBL: {
      // This corner tile would divide by zero; it stays whole until finish() stops the tiles being
      // drawn.
      if (i + j == 0) return 1;
      return pow6(sum * (1 - t) / (fi + fj));
    }
    case Transition::FadeUp: {
      float reach = float(gy) * t;
      if (reach <= 0) return 1;
      return pow6(fj / reach);
    }
    case Transition::FadeDown: {
      if (j == 0) return 1;
      return pow6(float(gy) * (1 - t) / fj);
    }
    default:
      return 1;
  }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  if (!isVisible()) return;
  RefPtr<Scene> self(this);
  if (kind_ == Transition::Fade) {
    if (out_) out_->visit(renderer, parentWorld, parentOpacity);
    if (in_) in_->visit(renderer, parentWorld, parentOpacity);
    curtain_->visit(renderer, parentWorld, parentOpacity);
  } else {
    // Whole tiles of the outgoing scene hide what lies under them: the incoming scene is drawn
    // only where some tile has shrunk or gone (and not at all while every tile is whole).
    Rect open;
    // Also decides whether a clip is pushed, so the push and the pop below always match. Without a
    // target the incoming scene is drawn in full.
    const bool tiled = out_ && !finished_ && out_->isVisible() && tilesFromTarget(renderer);
    const bool hidden = tiled && !openArea(open);
    if (in_ && !hidden) {
      if (tiled) renderer.pushClip(parentWorld.applyToRect(open));
      in_->visit(renderer, parentWorld, parentOpacity);
      if (tiled) renderer.popClip();
    }
    if (out_ && !finished_) drawTiles(renderer, parentWorld, parentOpacity);
  }
  // Anything game code added to the transition scene itself goes on top.
  Scene::visit(renderer, parentWorld, parentOpacity);
}

bool TransitionScene::tilesFromTarget(Renderer& renderer) {
  // Creation is tried once; after a failure every later frame uses the clipped drawing in
  // drawTiles.
  if (!targetTried_) {
    targetTried_ = true;
    Size view = Director::instance().getViewSize();
    target_ = renderer.createRenderTarget(static_cast<int>(view.width), static_cast<int>(view.height));
    // Cleared to opaque black before the scene is drawn into it, the target stays opaque (every
    // blend keeps an opaque destination's alpha): its tiles need no blending.
    if (target_) target_->setOpaque(true);
  }
  return target_ != nullptr;
}

// Yields the bounding box of the tiles no longer whole. FadeUp at t = 0.5 on 640 x 1136 opens rows
// 0 to 5, so y runs to 568 and the area is (-1, -1, 642, 570).
bool TransitionScene::openArea(Rect& area) const {
  Size win = Director::instance().getWinSize();
  int gx, gy;
  gridSize(win, gx, gy);
  const float t = getProgress(), tw = win.width / float(gx), th = win.height / float(gy);
  float x0 = HUGE_VALF, y0 = HUGE_VALF, x1 = -HUGE_VALF, y1 = -HUGE_VALF;
  for (int j = 0; j < gy; ++j) {
    for (int i = 0; i < gx; ++i) {
      if (tileFactor(kind_, i, j, gx, gy, t) >= 1) continue;
      x0 = std::min(x0, tw * float(i));
      y0 = std::min(y0, th * float(j));
      x1 = std::max(x1, tw * float(i + 1));
      y1 = std::max(y1, th * float(j + 1));
    }
  }
  // The bounds are still at their infinite start values, so no tile has opened.
  if (x1 < x0) return false;
  // A design unit of slack all round: pixels that a whole tile only partly covers stay in.
  area = Rect(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
  return true;
}

void TransitionScene::drawTiles(Renderer& renderer, const AffineTransform& parentWorld,
                                uint8_t parentOpacity) {
  if (!out_->isVisible()) return;
  Director& dir = Director::instance();
  Size win = dir.getWinSize();
  int gx, gy;
  gridSize(win, gx, gy);
  float t = getProgress();
  bool vertical = kind_ == Transition::FadeUp || kind_ == Transition::FadeDown;
  float tw = win.width / float(gx), th = win.height / float(gy);

  if (tilesFromTarget(renderer)) {
    // The outgoing scene once into the target (cleared to opaque black), then cut into tiles.
    renderer.setRenderTarget(target_.get());
    Color4B black{0, 0, 0, 255};
    Vertex bg[4] = {{{0, 0}, black, {0, 1}},
                    {{win.width, 0}, black, {1, 1}},
                    {{0, win.height}, black, {0, 0}},
                    {{win.width, win.height}, black, {1, 0}}};
    renderer.drawQuad(nullptr, bg, BlendFunc::alpha());
    out_->visit(renderer, parentWorld, parentOpacity);
    renderer.setRenderTarget(nullptr);
  }

  Color4B white{255, 255, 255, 255};
  for (int j = 0; j < gy; ++j) {
    for (int i = 0; i < gx; ++i) {
      float f = tileFactor(kind_, i, j, gx, gy, t);
      if (f <= 0) continue;
      if (f > 1) f = 1;
      float x0 = tw * float(i), y0 = th * float(j);
      Vec2 c(x0 + tw / 2, y0 + th / 2);
      // The vertical kinds keep full width, so each row closes like a blind.
      float sx = vertical ? 1 : f, sy = f;
      float hx = tw * sx / 2, hy = th * sy / 2;
      Rect r(c.x - hx, c.y - hy, 2 * hx, 2 * hy);
      if (target_) {
        float u0 = x0 / win.width, u1 = (x0 + tw) / win.width;
        // Texture v runs downward while design y runs up, so row 0 of 12 spans v from about 0.917
        // to 1. The coordinates cover the full tile even when r has shrunk, which scales the
        // picture instead of cropping it.
        float vTop = 1 - (y0 + th) / win.height, vBottom = 1 - y0 / win.height;
        Vertex v[4] = {{parentWorld.apply({r.minX(), r.minY()}), white, {u0, vBottom}},
                       {parentWorld.apply({r.maxX(), r.minY()}), white, {u1, vBottom}},
                       {parentWorld.apply({r.minX(), r.maxY()}), white, {u0, vTop}},
                       {parentWorld.apply({r.maxX(), r.maxY()}), white, {u1, vTop}}};
        renderer.drawQuad(target_.get(), v, BlendFunc::alpha());
      } else {
        // No offscreen target: draw the scene through each tile's clip, shrunk about its centre.
        renderer.pushClip(parentWorld.applyToRect(r));
        // Clip and scene shrink by the same factors about the same centre, so each tile keeps its
        // own part of the picture. This visits the outgoing scene once per remaining tile, up to
        // 72 times on a 6 x 12 grid.
        out_->visit(renderer, parentWorld * scaleAbout(c, sx, sy), parentOpacity);
        renderer.popClip();
      }
    }
  }
}

}  // namespace mew
