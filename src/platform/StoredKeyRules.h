// The ranges of the stored ints and floats, checked on every read of the store.
//
// The store can be edited by hand or damaged. A value outside its key's range reads as
// the default the caller gives (the key's default) or, for keys whose rule says so, as
// the nearest end of the range when it lies above it (a level above the cap keeps the
// progress). Each key that needed it gets one log line per run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StoredKeyRules {
 public:
  enum class Above { Default, Clamp };

  // `lowest`..`highest`; a value above `highest` clamps when `above` is Clamp.
  static void DefineInt(std::string key, int lowest, int highest, Above above = Above::Default);
  // One of `allowed`.
  static void DefineIntSet(std::string key, std::vector<int> allowed);
  // A finite value within `lowest`..`highest`.
  static void DefineFloat(std::string key, float lowest, float highest);
  static bool HasRule(std::string_view key);

  // What a read of `key` gives for the stored `value`.
  static int CheckInt(std::string_view key, int value, int defaultValue);
  static float CheckFloat(std::string_view key, float value, float defaultValue);

  // Forgets which keys were logged (a new run).
  static void ForgetReports();
};

}  // namespace platform
