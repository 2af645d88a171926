/*
 * Each draw is reduced to one number, the largest texelScale among its triangles, and merged by
 * maximum into two tables: one for the whole run and one for the scene set at that moment.
 * setScene therefore has to come before the draws it is meant for. The call then goes on to the
 * inner renderer, recorded or not. write leaves out the whole-run table, which follows from the
 * others by taking maxima.
 */
#include "engine/render/TextureScaleRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mew {

float TextureScaleRecorder::texelScale(const Vertex& a, const Vertex& b, const Vertex& c, int width,
                                       int height) {
  // Edges in content texels (t) and in design points (p); the map J with p = J t.
  const double tx1 = double(b.uv.x - a.uv.x) * width, ty1 = double(b.uv.y - a.uv.y) * height;
  const double tx2 = double(c.uv.x - a.uv.x) * width, ty2 = double(c.uv.y - a.uv.y) * height;
  const double det = tx1 * ty2 - tx2 * ty1;
  // Negated so that a NaN determinant leaves here too, along with triangles whose texture
  // coordinates lie on a line or a point.
  if (!(std::fabs(det) > 1e-9)) return 0;
  const double px1 = b.position.x - a.position.x, py1 = b.position.y - a.position.y;
  const double px2 = c.position.x - a.position.x, py2 = c.position.y - a.position.y;
  // J = P * T^-1, T^-1 = [ty2 -tx2; -ty1 tx1] / det.
  const double j11 = (px1 * ty2 - px2 * ty1) / det, j12 = (px2 * tx1 - px1 * tx2) / det;
  const double j21 = (py1 * ty2 - py2 * ty1) / det, j22 = (py2 * tx1 - py1 * tx2) / det;
  // The largest singular value of J: the longest a texel is stretched in any direction.
  const double frob = j11 * j11 + j12 * j12 + j21 * j21 + j22 * j22;
  // Example: 100 x 100 texels drawn over 50 x 200 points give J = diag(0.5, 2), so frob = 4.25, d
  // = 1, disc = 14.0625 and s = sqrt((4.25 + 3.75) / 2) = 2.
  const double d = j11 * j22 - j12 * j21;
  // For an even scale the two terms are equal, and rounding could leave a tiny negative whose root
  // is NaN.
  const double disc = std::max(0.0, frob * frob - 4 * d * d);
  const double s = std::sqrt((frob + std::sqrt(disc)) / 2);
  return std::isfinite(s) ? float(s) : 0.0f;
}

void TextureScaleRecorder::drawTriangles(Texture* texture, const Vertex* vertices, size_t vertexCount,
                                         const uint16_t* indices, size_t indexCount, BlendFunc blend) {
  if (texture && texture->width() > 0 && texture->height() > 0 && !texture->name().empty() &&
      texture->name()[0] != '<') {
    float most = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
      const uint16_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
      if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
      most = std::max(
          most, texelScale(vertices[ia], vertices[ib], vertices[ic], texture->width(), texture->height()));
    }
    // Without this test a draw with no measurable triangle would add a 0 entry, which
    // TextureScales::parse refuses as a scale.
    if (most > 0) {
      float& kept = maxima_[texture->name()];
      kept = std::max(kept, most);
      float& ofScene = (scene_.empty() ? unscened_ : sceneMaxima_[scene_])[texture->name()];
      ofScene = std::max(ofScene, most);
    }
  }
  if (inner_) inner_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void TextureScaleRecorder::pushClip(const Rect& designRect) {
  if (inner_) inner_->pushClip(designRect);
}

void TextureScaleRecorder::popClip() {
  if (inner_) inner_->popClip();
}

RefPtr<Texture> TextureScaleRecorder::createRenderTarget(int widthPx, int heightPx) {
  return inner_ ? inner_->createRenderTarget(widthPx, heightPx) : nullptr;
}

void TextureScaleRecorder::setRenderTarget(Texture* target) {
  if (inner_) inner_->setRenderTarget(target);
}

void TextureScaleRecorder::beginFrame(Color4B clear) {
  if (inner_) inner_->beginFrame(clear);
}

void TextureScaleRecorder::endFrame() {
  if (inner_) inner_->endFrame();
}

int TextureScaleRecorder::drawCallsLastFrame() const { return inner_ ? inner_->drawCallsLastFrame() : 0; }

bool TextureScaleRecorder::write(const std::string& file, std::string& error) const {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  auto lines = [out](const std::map<std::string, float>& scales) {
    // Rounded up, so that the written figure never falls below what was drawn.
    for (const auto& [name, scale] : scales)
      std::fprintf(out, "%s %.4f\n", name.c_str(), std::ceil(double(scale) * 1e4) / 1e4);
  };
  // These must come first: after a section header they would be read back as that scene's.
  lines(unscened_);
  for (const auto& [scene, scales] : sceneMaxima_) {
    std::fprintf(out, "[%s]\n", scene.c_str());
    lines(scales);
  }
  const bool ok = std::fflush(out) == 0 && !std::ferror(out);
  // fclose stands first so that the file is closed even when the flush has failed.
  if (std::fclose(out) != 0 || !ok) {
    error = file + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace mew
