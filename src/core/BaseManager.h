// A plain object created on first use and kept for the whole run (dropped between tests).
#pragma once

#include <memory>

#include "platform/Singletons.h"

template <typename T>
class BaseManager {
 public:
  // The single instance, made with T's default constructor on the first call.
  static T& Getinstate() {
    if (!instate) {
      instate = std::make_unique<T>();
      platform::Singletons::Register([] { instate.reset(); });
    }
    return *instate;
  }

  // Whether the instance exists yet, without making it.
  static bool HasInstate() { return instate != nullptr; }

 protected:
  BaseManager() = default;

 private:
  static inline std::unique_ptr<T> instate;
};
