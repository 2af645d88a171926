/*
 * Turns a node's dynamic type into a readable class name, and a scene into the name of its layer:
 * layerClassName picks the node, className takes its typeid, and typeName does the text work.
 */
#include "automation/SceneInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/director/TransitionScene.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace mew::automation {

std::string className(const Node& node) { return typeName(typeid(node)); }

std::string typeName(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer that the caller owns, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Only a leading "mew::" goes; one further inside the name stays.
  if (name.compare(0, 5, "mew::") == 0) name.erase(0, 5);
  return name;
}

std::string layerClassName(const Scene* scene) {
  if (!scene) return "";
  // While a transition runs, the scene is the one coming in.
  if (auto* t = dynamic_cast<const TransitionScene*>(scene)) return layerClassName(t->getInScene());
  for (const auto& child : scene->getChildren()) {
    if (dynamic_cast<const Layer*>(&*child)) return className(*child);
  }
  return className(*scene);
}

}  // namespace mew::automation
