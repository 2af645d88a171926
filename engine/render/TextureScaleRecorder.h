#pragma once
// A Renderer that records, for every cached image it is asked to draw, the largest on-screen
// scale it was drawn at: how many design points one texel of the image's content covers, at
// most, over every triangle drawn with it. The scale comes from each triangle's vertices against
// its texture coordinates (the largest stretch of that affine map, so rotation, flipping and
// uneven scaling all count), so a sprite drawn at scale 0.5 records 0.5, a skeleton region or
// a particle records its own size on its atlas page or image. Only images are recorded: the
// textures the backend makes itself (rendered text, offscreen targets) are named in angle
// brackets ("<text>") and left out.
//
// Draws may be told which scene they belong to (setScene): the recorder then also keeps the
// largest scale per scene, so that an image can be stored at what the scenes alive at the time
// need rather than at the largest of the whole game.
//
// Every call is passed on to an inner renderer when one is given (none: nothing is drawn), so
// it can wrap a window's renderer or record a pass over nothing in a headless run.
// Main thread only.
#include <map>
#include <string>

#include "engine/render/Renderer.h"

namespace mew {

class TextureScaleRecorder : public Renderer {
 public:
  explicit TextureScaleRecorder(Renderer* inner = nullptr) : inner_(inner) {}

  void drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                     size_t indexCount, BlendFunc blend) override;
  void pushClip(const Rect& designRect) override;
  void popClip() override;
  RefPtr<Texture> createRenderTarget(int widthPx, int heightPx) override;
  void setRenderTarget(Texture* target) override;
  void beginFrame(Color4B clear) override;
  void endFrame() override;
  int drawCallsLastFrame() const override;

  // Design points per content texel of one triangle drawn with an image of `width` x `height`;
  // 0 when the triangle's texture coordinates span no area.
  static float texelScale(const Vertex& a, const Vertex& b, const Vertex& c, int width, int height);

  // The scene that the following draws belong to ("" for none: recorded for no scene).
  void setScene(const std::string& scene) { scene_ = scene; }

  // The largest scale recorded per image name, over every scene.
  const std::map<std::string, float>& maxima() const { return maxima_; }
  // The largest scale recorded per image name of the draws that belonged to no scene.
  const std::map<std::string, float>& unscened() const { return unscened_; }
  // The largest scale recorded per scene, then per image name.
  const std::map<std::string, std::map<std::string, float>>& sceneMaxima() const { return sceneMaxima_; }
  // Writes a section per scene (a "[scene]" line, then its "name scale" lines sorted by name),
  // after the "name scale" lines of draws that belonged to no scene; false with `error` when the
  // file cannot be written.
  bool write(const std::string& file, std::string& error) const;

 private:
  Renderer* inner_;
  std::string scene_;
  std::map<std::string, float> maxima_;
  std::map<std::string, float> unscened_;
  std::map<std::string, std::map<std::string, float>> sceneMaxima_;
};

}  // namespace mew
