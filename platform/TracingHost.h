#pragma once
// A host that passes every call to another host and reports each one first, in the trace's form
// (HostCall::describe: "<method> <args…>"). It lets a run on the real JNI host be traced like a
// run on the desktop host. Thread: as the host it wraps.
#include <functional>
#include <memory>

#include "platform/Host.h"

namespace mew::platform {

class TracingHost : public Host {
 public:
  using Observer = std::function<void(const std::string& line)>;
  TracingHost(std::shared_ptr<Host> inner, Observer observer)
      : inner_(std::move(inner)), observer_(std::move(observer)) {}

  bool hasStaticMethod(const std::string& classPath, const std::string& method,
                       const std::string& signature) override {
    return inner_->hasStaticMethod(classPath, method, signature);
  }
  bool callVoid(const HostCall& call) override { return report(call), inner_->callVoid(call); }
  std::optional<bool> callBool(const HostCall& call) override { return report(call), inner_->callBool(call); }
  std::optional<int> callInt(const HostCall& call) override { return report(call), inner_->callInt(call); }
  std::optional<std::string> callString(const HostCall& call) override {
    return report(call), inner_->callString(call);
  }
  void openUrl(const std::string& url) override { inner_->openUrl(url); }
  bool setAnswer(const std::string& key, const std::string& value) override {
    return inner_->setAnswer(key, value);
  }
  void settle() override { inner_->settle(); }

 private:
  void report(const HostCall& call) {
    if (observer_) observer_(call.describe());
  }
  std::shared_ptr<Host> inner_;
  Observer observer_;
};

}  // namespace mew::platform
