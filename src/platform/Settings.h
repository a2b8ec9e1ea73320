// The game's settings: assets/settings.json, overridden per user by
// $XDG_CONFIG_HOME/numbrook/settings.json (a JSON merge patch). Store and mail addresses,
// SDK keys and ids live here, never in code; their values are never logged.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Settings {
 public:
  // Reads the defaults (a packaging fault when missing or malformed) and the user's
  // override (when malformed: one log line, and the defaults stand).
  static void Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
  // Replaces everything, for tests.
  static void Set(nlohmann::json values);

  // Values by dotted path ("ads.appKey"); the default when absent or of another kind.
  static std::string GetString(std::string_view path, std::string_view defaultValue = "");
  static int GetInt(std::string_view path, int defaultValue = 0);
  static double GetDouble(std::string_view path, double defaultValue = 0.0);
  static bool GetBool(std::string_view path, bool defaultValue = false);

 private:
  static const nlohmann::json* Find(std::string_view path);
};

}  // namespace platform
