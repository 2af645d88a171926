/*
 * Holds the installed view and the factory that makes views by name, and tells the Director the
 * view's pixel size whenever the design resolution is set.
 */
#include "engine/app/AppView.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

namespace mew {
namespace {
AppView* g_current = nullptr;
AppView::Factory& factory() {
  // Being local to the function, the static is built on first use, so setFactory works even during
  // another file's static initialisation.
  static AppView::Factory f;
  return f;
}
}  // namespace

AppView::~AppView() {
  if (g_current == this) g_current = nullptr;
}

AppView* AppView::current() { return g_current; }
void AppView::setCurrent(AppView* view) { g_current = view; }
void AppView::setFactory(Factory f) { factory() = std::move(f); }

AppView* AppView::create(const std::string& name) {
  if (!factory()) {
    log("view: no view can be made here");
    return nullptr;
  }
  AppView* view = factory()(name);
  if (view) setCurrent(view);
  return view;
}

void AppView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  // Written as negations so that NaN is refused too.
  if (!(width > 0) || !(height > 0)) {
    log("view: design resolution %gx%g ignored", width, height);
    return;
  }
  design_ = Size(width, height);
  Director::instance().setViewSize(getFrameSize());
}

bool AppView::saveScreenshot(const std::string&, std::string& error) {
  error = "this view draws nothing";
  return false;
}

}  // namespace mew
