#pragma once
// A Renderer for tests and benchmarks that keeps every drawTriangles call (texture, blend,
// vertices in index order) instead of drawing.
#include <vector>

#include "engine/render/Renderer.h"

namespace mew::test {

class RecordingRenderer : public Renderer {
 public:
  struct Call {
    Texture* texture;
    BlendFunc blend;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
  };
  // When false, calls are only counted (benchmarks).
  explicit RecordingRenderer(bool keep = true) : keep_(keep) {}

  void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount, BlendFunc blend) override {
    ++callCount;
    triangleCount += indexCount / 3;
    if (!keep_) return;
    calls.push_back({texture, blend, std::vector<Vertex>(vertices, vertices + vertexCount),
                     std::vector<uint16_t>(indices, indices + indexCount)});
  }
  void pushClip(const Rect&) override {}
  void popClip() override {}
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  void reset() {
    calls.clear();
    callCount = 0;
    triangleCount = 0;
  }

  std::vector<Call> calls;
  size_t callCount = 0;
  size_t triangleCount = 0;

 private:
  bool keep_;
};

}  // namespace mew::test
