#pragma once
// The drawing interface that nodes use. Nodes hand triangles in design space (the 640 x 1136
// space with y up, after their world transform); the renderer maps them to pixels by exact fit
// and batches consecutive triangles of one texture and blend into one backend draw call.
// A NullRenderer (no window, engine tests) accepts everything and draws nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace mew {

struct Vertex {
  Vec2 position;  // design space
  Color4B color;  // multiplied with the texel; alpha includes the node's opacity
  Vec2 uv;        // 0..1, v = 0 at the top row of the image
};

// Blend factors as the particle files spell them (OpenGL enum values).
struct BlendFunc {
  uint32_t src = 0x0302;  // GL_SRC_ALPHA
  uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
  static constexpr BlendFunc alpha() { return {0x0302, 0x0303}; }
  static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
  static constexpr BlendFunc additive() { return {0x0302, 1}; }
  constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Triangles (3 indices each) of one texture; `texture` may be null for solid colour.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount, BlendFunc blend) = 0;
  // Convenience: one quad, corners in order bottom-left, bottom-right, top-left, top-right.
  void drawQuad(Texture* texture, const Vertex corners[4], BlendFunc blend) {
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, corners, 4, kQuad, 6, blend);
  }
  // Convenience: the rectangle from (0, 0) to `size` under `world`, in one colour, showing the
  // whole of `texture` (or flat colour when it is null).
  void drawRect(Texture* texture, const AffineTransform& world, Size size, Color4B color, BlendFunc blend) {
    const Vertex corners[4] = {{world.apply({0, 0}), color, {0, 1}},
                               {world.apply({size.width, 0}), color, {1, 1}},
                               {world.apply({0, size.height}), color, {0, 0}},
                               {world.apply({size.width, size.height}), color, {1, 0}}};
    drawQuad(texture, corners, blend);
  }

  // Clipping to a design-space rectangle (scroll views). Nested clips intersect.
  virtual void pushClip(const Rect& designRect) = 0;
  virtual void popClip() = 0;

  // Offscreen targets (transitions draw a scene into one, then draw it in tiles).
  // Returns null when the backend cannot make one; callers then draw directly.
  virtual RefPtr<Texture> createRenderTarget(int /*widthPx*/, int /*heightPx*/) { return nullptr; }
  // nullptr returns drawing to the screen.
  virtual void setRenderTarget(Texture* /*target*/) {}

  // Starts and ends a frame; `end` sends the last batch.
  virtual void beginFrame(Color4B clear) = 0;
  virtual void endFrame() = 0;

  // Backend draw calls sent during the last finished frame.
  virtual int drawCallsLastFrame() const { return 0; }
};

class NullRenderer : public Renderer {
 public:
  void drawTriangles(Texture*, const Vertex*, size_t, const uint16_t*, size_t, BlendFunc) override {}
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void beginFrame(Color4B) override {}
  void endFrame() override {}
};

// Text rendering for labels, supplied by the backend. Without one, labels measure as empty.
struct TextStyle {
  std::string fontFile;
  float fontSize = 24;
  bool bold = false;
  Color4B color;
  Color4B outlineColor{0, 0, 0, 255};
  int outlineWidth = 0;    // pixels; 0 = no outline
  float maxLineWidth = 0;  // 0 = no wrapping
  int hAlign = 1;          // 0 left, 1 centre, 2 right
};

class FontProvider : public Ref {
 public:
  // Size in design points of the text as it would be rendered.
  virtual Size measure(const std::string& text, const TextStyle& style) = 0;
  // The text as a texture (white-premultiplied RGBA, colour baked in); null when unavailable.
  virtual RefPtr<Texture> render(const std::string& text, const TextStyle& style) = 0;
};

}  // namespace mew
