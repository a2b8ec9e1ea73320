// The share request through the Android library.
#pragma once

#include <functional>

class FacebookUtil {
 public:
  // Asks the other side to share; its integer answer (0 on the desktop). `finishCallback`
  // becomes the receiver's share handler; `cancelCallback` is not kept.
  static int Share(std::function<void()> finishCallback, std::function<void()> cancelCallback);
};
