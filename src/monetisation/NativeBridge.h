// The three call forms into the app's Android library and the partner classes. On the
// desktop the Android side is the bridge registry of platform/sdk (DesktopBridgeClasses).
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/sdk/AndroidBridge.h"

class NativeBridge {
 public:
  static constexpr const char* kLibraryPackage = "quarn.sdk.bridgelib";

  // "quarn.sdk.bridgelib.<className>".getInstance(), then methodName(args) on it. The
  // typed result lands in `output` when it is of output's type; returns whether the call was made.
  template <typename T>
  static bool CallAndroiSDKdFunc(const std::string& className, const std::string& methodName, T& output,
                                 const sdk::BridgeArgs& args = {}) {
    return Store(Bridge().CallThroughStatic(std::string(kLibraryPackage) + "." + className, "getInstance", methodName, args),
                 output);
  }
  // "<packageName>.<className>".<objectName>(), then methodName(args) on the result.
  template <typename T>
  static bool CallAndroidMethodFunc(const std::string& packageName, const std::string& className,
                                    const std::string& objectName, const std::string& methodName, T& output,
                                    const sdk::BridgeArgs& args = {}) {
    return Store(Bridge().CallThroughStatic(packageName + "." + className, objectName, methodName, args), output);
  }
  // "<packageName>.<className>".<objectName> (a static field), then methodName(args) on it.
  template <typename T>
  static bool CallAndroidObjectFunc(const std::string& packageName, const std::string& className,
                                    const std::string& objectName, const std::string& methodName, T& output,
                                    const sdk::BridgeArgs& args = {}) {
    return Store(Bridge().CallThroughField(packageName + "." + className, objectName, methodName, args), output);
  }

 private:
  static sdk::AndroidBridge& Bridge();

  template <typename T>
  static bool Store(const std::optional<sdk::BridgeValue>& result, T& output) {
    if (!result) return false;
    if constexpr (!std::is_same_v<T, std::monostate>) {
      if (const T* value = std::get_if<T>(&*result)) output = *value;
    }
    return true;
  }
};
