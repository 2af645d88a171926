#pragma once
// Names of node classes as automation reports them (trace, dump, expect-scene): the C++ class
// name from the node's dynamic type (typeid, demangled), with the engine's "mew::" namespace
// dropped ("Sprite", "Care_View"). A scene is named after its layer: the first child that is a
// Layer (a scene made by a screen's createScene holds the screen's layer), else the scene's own
// class.
#include <string>
#include <typeinfo>

namespace mew {
class Node;
class Scene;
}  // namespace mew

namespace mew::automation {

std::string className(const Node& node);
// The same name for a class known where it is used (a scene's images are requested under it
// while it is made, before any node of it exists).
std::string typeName(const std::type_info& type);
template <class T>
std::string classNameOf() {
  return typeName(typeid(T));
}
// "" for a null scene.
std::string layerClassName(const Scene* scene);

}  // namespace mew::automation
