#pragma once
// A renderer for scene and director tests: records every triangle batch with the clip depth and
// the render target active at the time, every clip, and offers render targets on request.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace mew::test {

class DrawJournal : public Renderer {
 public:
  struct Draw {
    Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
    Texture* into;  // render target active at the time (null = screen)
    int clipDepth;
  };
  std::vector<Draw> draws;
  std::vector<Rect> clips;
  int clipDepth = 0;
  bool offerTargets = false;
  std::vector<RefPtr<Texture>> targets;
  Texture* current = nullptr;

  void drawTriangles(Texture* texture, const Vertex* v, size_t n, const uint16_t* idx, size_t ni,
                     BlendFunc blend) override {
    draws.push_back({texture, std::vector<Vertex>(v, v + n), std::vector<uint16_t>(idx, idx + ni), blend,
                     current, clipDepth});
  }
  void pushClip(const Rect& r) override {
    clips.push_back(r);
    ++clipDepth;
  }
  void popClip() override { --clipDepth; }
  RefPtr<Texture> createRenderTarget(int w, int h) override {
    if (!offerTargets) return nullptr;
    targets.push_back(make<Texture>("<target>", w, h));
    return targets.back();
  }
  void setRenderTarget(Texture* t) override { current = t; }
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  void clear() {
    draws.clear();
    clips.clear();
  }
  // Draws with this texture.
  std::vector<const Draw*> drawsOf(const Texture* t) const {
    std::vector<const Draw*> out;
    for (auto& d : draws)
      if (d.texture == t) out.push_back(&d);
    return out;
  }
};

}  // namespace mew::test
