#pragma once
// Label text through SDL2_ttf. Fonts are asset names (the label's font file) resolved through
// FileUtils; each (file, point size) is opened once. Text is laid out on lines broken at '\n' and,
// with a maximum line width, at word boundaries; lines align left, centre or right.
//
// Sizes are measured at the design size (one design point = one font pixel), so a label's size
// does not depend on the window. Measuring draws nothing: the size comes from the font library's
// size functions, its line breaking included, and equals the size of the texture rendered at a
// pixel scale of 1. Textures are rendered `pixelScale` times larger (the view's
// pixels per design point) so text stays sharp in big windows; they carry straight alpha with
// the text colour baked in (draw them with a white vertex colour). An outline of width w adds w
// on every side; the fill is drawn over it. Bold uses the font's synthetic bold.
//
// Results are cached by (text, style): measures and textures each keep the most recently used
// entries up to a limit, so labels whose text changes every frame do not grow the cache without
// bound. A missing or unreadable font file is reported once; its labels measure as empty.
// Main thread only.
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace mew {

class SdlFontProvider : public FontProvider {
 public:
  static constexpr size_t kCacheLimit = 256;

  // `renderer` may be null: text is then measured but never rendered.
  explicit SdlFontProvider(SDL_Renderer* renderer);
  ~SdlFontProvider() override;

  Size measure(const std::string& text, const TextStyle& style) override;
  RefPtr<Texture> render(const std::string& text, const TextStyle& style) override;

  void setPixelScale(float scale);
  float pixelScale() const { return scale_; }

  // Number of cached textures (tests).
  size_t cachedTextures() const { return textures_.size(); }
  // Number of times text has been drawn into pixels (tests).
  size_t textsDrawn() const { return drawn_; }

 private:
  TTF_Font* font(const std::string& file, int pointSize);
  // The text drawn at `scale`, or null (empty text, missing font).
  SDL_Surface* draw(const std::string& text, const TextStyle& style, float scale);
  static std::string key(const std::string& text, const TextStyle& style, float scale);

  template <class V>
  struct Lru {
    std::list<std::pair<std::string, V>> order;  // most recent first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index;
    V* find(const std::string& k);
    void put(const std::string& k, V v);
    size_t size() const { return order.size(); }
    void clear() {
      order.clear();
      index.clear();
    }
  };

  SDL_Renderer* renderer_;
  float scale_ = 1;
  bool ttfStarted_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // nullptr remembers a failure
  std::set<std::string> reported_;                          // font files whose failure is in the log
  size_t drawn_ = 0;
  int wholeWidthLine_ = -1;  // see wrappedSize in the .cpp; -1 until found out
  Lru<Size> measures_;
  Lru<RefPtr<Texture>> textures_;
};

}  // namespace mew
