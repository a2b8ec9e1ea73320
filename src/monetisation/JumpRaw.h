// The partner SDK's calls.
#pragma once

#include <string>

class JumpRaw {
 public:
  // Finds the entry class and the wrapper; when either is missing logs "Find JumpSDK Error."
  // and stops; otherwise starts both with the slot id. Returns whether the SDK started.
  static bool Init(const std::string& slotID);
};
