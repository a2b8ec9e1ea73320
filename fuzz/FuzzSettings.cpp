// Fuzzes the settings: the text as the user's override over the shipped defaults, read
// the way the game reads them. A bad file must fall back, never throw or crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/SafeJson.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    spdlog::set_level(spdlog::level::off);
    const auto d = std::filesystem::temp_directory_path() / ("numbrook-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::ofstream(d / "defaults.json") << R"({"store": {"url": "https://a"}, "ads": {"appKey": "K", "delay": 1.5, "n": 3}})";
    return d;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)platform::SafeJson::Parse(text, error);
  std::ofstream(dir / "user.json", std::ios::binary | std::ios::trunc) << text;
  platform::Settings::Load(dir / "defaults.json", dir / "user.json");
  (void)platform::Settings::GetString("store.url");
  (void)platform::Settings::GetInt("ads.n", 1);
  (void)platform::Settings::GetDouble("ads.delay", 1.0);
  (void)platform::Settings::GetBool("ads.on", false);
  return 0;
}
