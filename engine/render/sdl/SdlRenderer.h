#pragma once
// The Renderer on SDL2's 2D render API. Triangles arrive in design space (640 x 1136, y up) and
// are mapped to the current target's pixels by exact fit (each axis scaled on its own, y flipped).
// Drawn into the output, design space fills the viewport (setViewport: a rectangle of the output,
// by default all of it) and nothing lands outside it: every draw is clipped to the viewport, and
// clip rectangles are intersected with it. beginFrame clears the whole output. A render target
// is drawn into whole, whatever the viewport.
// Consecutive triangles of one texture and one blend are collected into one batch. The batches
// of a frame are kept until something else has to see them (a clip or target change, a viewport
// change, endFrame, or flush() before a readback) and then sent in order, one SDL_RenderGeometry
// call each. Blend functions become SDL custom blend modes where the SDL renderer supports
// them, otherwise the nearest built-in mode (blend, add). Textures hold straight (not
// premultiplied) alpha.
//
// Work a CPU rasteriser would do for nothing is left out, with the same pixels as a result:
//  - triangles wholly outside the current clip (or the viewport / target) and zero-area quads
//    are dropped before batching;
//  - an opaque texture (Texture::opaque()) or flat colour drawn with the normal alpha blend and
//    fully opaque vertex colours is drawn without blending (the destination is not read);
//  - such an opaque quad, axis-aligned and covering the whole target with no clip pushed,
//    hides everything queued before it: those batches are discarded unsent;
//  - a quad whose texels land one to one on whole pixels (an image shown at its stored size,
//    unrotated, at a pixel-aligned place) is sampled nearest instead of linear: at texel
//    centres both give the same colour, and nearest is much cheaper.
//  - a quad over a rectangle of an image (two triangles over four corners of one colour on a
//    parallelogram) is cut down to the part where its texels can change a pixel: the stored
//    part of a trimmed image when the blend keeps the destination under clear texels, and the
//    image's coverage blocks when it keeps it under any texel of alpha 0 (alpha, additive);
//    a triangle wholly over texels that change nothing is dropped;
//  - such a quad drawn with the normal blend and opaque colour has the fully opaque middle of
//    its image (AlphaCoverage::opaqueInside) drawn without blending, in a batch of its own
//    right after the rest of the quad.
// Texture coordinates of a trimmed image (Texture::storedRect) are mapped into its stored part.
// A triangle reaching beyond that part is cut at its edge; under a blend that changes pixels
// under clear texels (multiply), the pieces beyond it are drawn too, untextured in clear colour,
// which is what the clear texels there would give.
//
// SDL textures die with their SDL_Renderer. Every texture this backend makes is registered, and a
// Texture released after the renderer is gone frees nothing (its pixels are already gone).
// Main thread only.
#include <SDL.h>

#include <vector>

#include "engine/render/Renderer.h"

namespace mew {

class SdlRenderer : public Renderer {
 public:
  // Draws through `renderer` (not owned; it must outlive this object) into a design space of
  // `designSize`.
  SdlRenderer(SDL_Renderer* renderer, Size designSize = Size(640, 1136));
  ~SdlRenderer() override;

  void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount, BlendFunc blend) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  RefPtr<Texture> createRenderTarget(int widthPx, int heightPx) override;
  void setRenderTarget(Texture* target) override;
  void beginFrame(Color4B clear) override;
  void endFrame() override;
  int drawCallsLastFrame() const override { return lastDrawCalls_; }

  // Sends the pending batch now (readbacks call this before reading pixels).
  void flush();
  // The part of the output that design space fills, in output pixels; an empty rectangle means
  // the whole output.
  void setViewport(const SDL_Rect& pixels);
  SDL_Rect viewport() const { return viewport_; }

  SDL_Renderer* sdl() const { return renderer_; }
  Size designSize() const { return design_; }
  // Pixel size of what is drawn into now (the viewport of the output, or the current target).
  Size targetPixelSize() const { return Size(float(targetW_), float(targetH_)); }

  // Wraps an SDL texture made on `renderer` into a Texture that frees it once released (unless
  // the renderer has been destroyed first). Used by the texture and font providers.
  static RefPtr<Texture> adopt(SDL_Renderer* renderer, SDL_Texture* texture, const std::string& name,
                               int width, int height);
  // Forgets every texture made on `renderer`; call right before SDL_DestroyRenderer.
  static void rendererDestroyed(SDL_Renderer* renderer);

  // The SDL blend mode used for `blend` on this renderer.
  SDL_BlendMode blendModeFor(BlendFunc blend);

 private:
  void updateTargetSize();
  void applyClip();
  void setCullRect(const SDL_Rect& pixels);
  // Whether the quad just converted (4 vertices from `base`, drawn as drawQuad does) fills the
  // whole target, and whether its texels land one to one on pixels of `texture`.
  bool coversTarget(size_t base) const;
  // Which parts of a texture a draw may leave out (see drawTriangles).
  struct Narrowing {
    bool toStored = false;    // outside the stored part of a trimmed image
    bool toCoverage = false;  // blocks without alpha
  };
  // Narrows the texture rectangle [u0, u1] x [v0, v1] to where texels can change a pixel; false
  // when nowhere.
  static bool visibleUv(const Texture& texture, const Narrowing& narrowing, float& u0, float& v0, float& u1,
                        float& v1);
  // When the two triangles `six` (indices from `base`) form one quad over a rectangle of the
  // texture: queues only its part that can change a pixel (indices from `origin`), or nothing,
  // and returns true; false when they are not such a quad. With `solid`, a fully opaque middle
  // (AlphaCoverage::opaqueInside) is left out of the queued part and its triangles' vertices
  // (indices into the vertex array) are added to `solid`, to be drawn without blending.
  bool narrowQuad(size_t base, const uint16_t* six, size_t origin, const Texture& texture,
                  const Narrowing& narrowing, std::vector<size_t>* solid = nullptr);
  // Whether the triangle `three` (indices from `base`) samples only the stored part of the
  // trimmed `texture`.
  bool withinStored(const Texture& texture, size_t base, const uint16_t* three) const;
  // Queues the part of the triangle over the stored part of the trimmed `texture` (indices from
  // `origin`), and when `keepOutside`, the rest into `flat` (clear, untextured pieces).
  struct FlatPieces {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // from the first of `vertices`
  };
  void splitTriangle(size_t base, const uint16_t* three, size_t origin, const Texture& texture,
                     bool keepOutside, FlatPieces& flat);
  bool pixelExact(size_t base, const Texture& texture) const;
  SDL_Rect designToPixels(const Rect& r) const;

  SDL_Renderer* renderer_;
  Size design_;
  int targetW_ = 0, targetH_ = 0;
  int originX_ = 0, originY_ = 0;  // of the viewport, when drawing into the output
  SDL_Rect viewport_{0, 0, 0, 0};

  // The batches queued since the last flush, in drawing order, each over its own run of one
  // vertex array and one index array.
  struct Batch {
    RefPtr<Texture> texture;  // held until the batch is sent
    BlendFunc blend;
    SDL_BlendMode mode;  // blendModeFor(blend), or none for opaque draws
    bool nearest;        // texels land one to one on pixels
    size_t firstVertex, vertexCount;
    size_t firstIndex, indexCount;  // indices count from firstVertex
  };
  std::vector<Batch> batches_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  // Scratch of drawTriangles, kept between calls so that a draw allocates nothing: the vertices
  // of the opaque middle of the quad at hand, and the runs of indices that one call queues, each
  // blended or not.
  struct Segment {
    bool solid;
    size_t firstIndex, indexCount;
  };
  std::vector<size_t> solidCell_;
  std::vector<Segment> segments_;
  // What can be drawn into now, in output pixels: the clip, else the viewport or target.
  float cullX0_ = 0, cullY0_ = 0, cullX1_ = 0, cullY1_ = 0;

  std::vector<Rect> clips_;  // intersected, in design space
  Texture* target_ = nullptr;
  RefPtr<Texture> targetHold_;
  int drawCalls_ = 0, lastDrawCalls_ = 0;

  struct ModeEntry {
    BlendFunc func;
    SDL_BlendMode mode;
  };
  std::vector<ModeEntry> modes_;
};

}  // namespace mew
