/*
 * Remembers the application constructed last; destroying an older one leaves a newer one
 * installed.
 */
#include "engine/app/Application.h"

namespace mew {
namespace {
Application* g_instance = nullptr;
}

Application::Application() { g_instance = this; }

Application::~Application() {
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

}  // namespace mew
