#pragma once
// Intrusive reference counting. A new object starts with a count of 0 and lives while some RefPtr
// holds it: the scene graph holds children, the action manager and scheduler hold their targets
// while they run. Game code keeps plain pointers to nodes of its running scene. Main thread only.
#include <cassert>
#include <cstddef>
#include <utility>

namespace mew {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;
  void retain() { ++refs_; }
  void release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
  }
  int referenceCount() const { return refs_; }

 private:
  int refs_ = 0;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator!=(const RefPtr& o) const { return p_ != o.p_; }
  bool operator==(const T* o) const { return p_ == o; }
  bool operator!=(const T* o) const { return p_ != o; }

 private:
  T* p_ = nullptr;
};

// Creates a T and returns it held. Objects built this way may be handed on as plain pointers
// once the graph (or another RefPtr) holds them.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
  return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace mew
