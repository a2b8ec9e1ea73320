// The first-use singleton of the components that the advertising loader and partner bridges use.
#pragma once

#include <memory>

#include "platform/Singletons.h"

template <typename T>
class SingleBase {
 public:
  // The single instance, made with T's default constructor on the first read.
  static T& Instance() {
    if (!d_Instance) {
      d_Instance = std::make_unique<T>();
      platform::Singletons::Register([] { d_Instance.reset(); });
    }
    return *d_Instance;
  }

 protected:
  SingleBase() = default;

 private:
  static inline std::unique_ptr<T> d_Instance;
};
