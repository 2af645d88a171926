#pragma once
// The host of a build without a Java side: every class and method is missing, so every bridge
// call is skipped with its neutral answer. Nothing is logged.
#include "platform/Host.h"

namespace mew::platform {

class NullHost : public Host {
 public:
  bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return false; }
  bool callVoid(const HostCall&) override { return false; }
  std::optional<bool> callBool(const HostCall&) override { return std::nullopt; }
  std::optional<int> callInt(const HostCall&) override { return std::nullopt; }
  std::optional<std::string> callString(const HostCall&) override { return std::nullopt; }
  void openUrl(const std::string&) override {}
};

}  // namespace mew::platform
