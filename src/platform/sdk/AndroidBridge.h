// The Android side as the desktop has it: a registry of named classes written in C++.
// A class has static methods that return objects and static fields that hold them; an
// object answers methods by name. A name the registry does not know is refused with one
// log line, as a missing class would be.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using BridgeValue = std::variant<std::monostate, int, bool, std::string>;
using BridgeArgs = std::vector<BridgeValue>;

class BridgeObject {
 public:
  virtual ~BridgeObject() = default;
  // The method's result (monostate for a void one), or nullopt when there is no such method.
  virtual std::optional<BridgeValue> Call(const std::string& method, const BridgeArgs& args) = 0;
};

struct BridgeClass {
  std::map<std::string, std::function<BridgeObject*()>> staticMethods;
  std::map<std::string, BridgeObject*> staticFields;
};

class AndroidBridge {
 public:
  void Register(const std::string& className, BridgeClass cls) { m_classes[className] = std::move(cls); }
  bool Has(const std::string& className) const { return m_classes.contains(className); }

  // className.staticMethod() without arguments, then method(args) on what it returns.
  std::optional<BridgeValue> CallThroughStatic(const std::string& className, const std::string& staticMethod,
                                               const std::string& method, const BridgeArgs& args);
  // className.staticField, then method(args) on it.
  std::optional<BridgeValue> CallThroughField(const std::string& className, const std::string& staticField,
                                              const std::string& method, const BridgeArgs& args);
  // Calls refused so far (unknown class, member or method).
  int Refused() const { return m_refused; }

 private:
  const BridgeClass* Find(const std::string& className);
  std::optional<BridgeValue> CallOn(BridgeObject* object, const std::string& where, const std::string& method,
                                    const BridgeArgs& args);
  std::optional<BridgeValue> Refuse(const std::string& what);

  std::map<std::string, BridgeClass> m_classes;
  int m_refused = 0;
};

}  // namespace sdk
