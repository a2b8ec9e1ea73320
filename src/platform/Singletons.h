// A registry of process-wide singletons, so that tests can start each case from scratch.
#pragma once

#include <functional>

namespace platform {

class Singletons {
 public:
  // Registers a function that drops a singleton's instance; call it once, when the
  // singleton is first created. The next ResetAll() calls it and forgets it.
  static void Register(std::function<void()> reset);
  // Drops every registered instance, newest first.
  static void ResetAll();
};

}  // namespace platform
