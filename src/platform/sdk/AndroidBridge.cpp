// Calls into the registry of desktop classes.
#include "platform/sdk/AndroidBridge.h"

#include <spdlog/spdlog.h>

namespace sdk {

// Both public calls look up a class by name, then a static member that yields an object, and hand
// that object to CallOn, which runs the named method. A step that finds nothing returns through
// Refuse, which counts and logs the miss and gives nullopt. A void method's monostate is still a
// filled optional, so callers can tell it from a refusal.
std::optional<BridgeValue> AndroidBridge::Refuse(const std::string& what) {
  ++m_refused;
  spdlog::warn("Android bridge: {}; the call is refused", what);
  return std::nullopt;
}

// The pointer refers to the registry's own entry, not to a copy.
const BridgeClass* AndroidBridge::Find(const std::string& className) {
  auto it = m_classes.find(className);
  return it == m_classes.end() ? nullptr : &it->second;
}

std::optional<BridgeValue> AndroidBridge::CallOn(BridgeObject* object, const std::string& where, const std::string& method,
                                                 const BridgeArgs& args) {
  if (!object) return Refuse(where + " gave no object");
  std::optional<BridgeValue> result = object->Call(method, args);
  if (!result) return Refuse(where + " has no method " + method);
  return result;
}

std::optional<BridgeValue> AndroidBridge::CallThroughStatic(const std::string& className, const std::string& staticMethod,
                                                            const std::string& method, const BridgeArgs& args) {
  const BridgeClass* cls = Find(className);
  if (!cls) return Refuse("no class " + className);
  auto it = cls->staticMethods.find(staticMethod);
  if (it == cls->staticMethods.end()) return Refuse("class " + className + " has no static method " + staticMethod);
  // The static method runs on each call, so its object is fetched anew; a null one is refused in
  // CallOn. For class A and static method get, the logged place reads "A.get()".
  return CallOn(it->second(), className + "." + staticMethod + "()", method, args);
}

std::optional<BridgeValue> AndroidBridge::CallThroughField(const std::string& className, const std::string& staticField,
                                                           const std::string& method, const BridgeArgs& args) {
  const BridgeClass* cls = Find(className);
  if (!cls) return Refuse("no class " + className);
  auto it = cls->staticFields.find(staticField);
  if (it == cls->staticFields.end()) return Refuse("class " + className + " has no static field " + staticField);
  return CallOn(it->second, className + "." + staticField, method, args);
}

}  // namespace sdk
