// Loading, merging and reading the settings.
#include "platform/Settings.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/Resources.h"
#include "platform/SafeJson.h"

namespace platform {
namespace {

// Holds the merged settings as one process-wide JSON value and reads typed entries from it by
// dotted path. Load needs a valid defaults file and lays the user's file over it; a bad user file
// costs only a warning. The getters go through Find and return the caller's default when an entry
// is missing or of the wrong type. Access to the value takes no lock.
nlohmann::json g_values = nlohmann::json::object();

// A settings file larger than this is not a settings file.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// The parsed file, or a discarded value with `error` set. Only the position of a fault is
// kept, never the text around it: settings hold keys.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  const nlohmann::json discarded(nlohmann::json::value_t::discarded);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "is not a file";
    return discarded;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
  // here too.
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    error = "is larger than 1 MiB";
    return discarded;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    error = "cannot be read";
    return discarded;
  }
  std::optional<nlohmann::json> value = SafeJson::Parse(text, error);
  if (!value) return discarded;
  // The value is still returned in this case, so callers must test `error` and not the value.
  if (!value->is_object()) error = "is not a JSON object";
  return *value;
}

}  // namespace

void Settings::Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile) {
  std::string error;
  nlohmann::json values = ReadJsonFile(defaultsFile, error);
  if (!error.empty()) throw ResourceError("settings " + defaultsFile.string() + " " + error);
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link gives the warning below, while an
  // absent file is passed over silently.
  if (!userFile.empty() && std::filesystem::symlink_status(userFile, ec).type() != std::filesystem::file_type::not_found) {
    nlohmann::json user = ReadJsonFile(userFile, error);
    if (error.empty()) {
      // Objects merge key by key, arrays are replaced whole, and null removes a key:
      // {"a":{"b":1,"c":2}} patched with {"a":{"b":null,"c":3}} gives {"a":{"c":3}}.
      values.merge_patch(user);
    } else {
      spdlog::warn("settings override {} {}; using the defaults", userFile.string(), error);
    }
  }
  // Assigned last, so a throw for the defaults file leaves the earlier settings in place.
  g_values = std::move(values);
}

void Settings::Set(nlohmann::json values) { g_values = std::move(values); }

// The pointer leads into g_values and must not be kept across Load or Set.
const nlohmann::json* Settings::Find(std::string_view path) {
  const nlohmann::json* node = &g_values;
  size_t start = 0;
  // For "a.b" the first pass looks up "a" and sets start to 2; the second looks up "b" and sets
  // start to 4, past the size of 3, which ends the loop.
  while (start <= path.size()) {
    size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    if (!node->is_object()) return nullptr;
    auto it = node->find(std::string(path.substr(start, dot - start)));
    if (it == node->end()) return nullptr;
    node = &*it;
    start = dot + 1;
  }
  return node;
}

std::string Settings::GetString(std::string_view path, std::string_view defaultValue) {
  const nlohmann::json* v = Find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

int Settings::GetInt(std::string_view path, int defaultValue) {
  const nlohmann::json* v = Find(path);
  // A number written with a fraction, even 3.0, is stored as a float and reads as the default.
  if (!v || !v->is_number_integer()) return defaultValue;
  // A whole number beyond int reads as the default, not cut down to some other number.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
  }
  const auto i = v->get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i) : defaultValue;
}

double Settings::GetDouble(std::string_view path, double defaultValue) {
  const nlohmann::json* v = Find(path);
  return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view path, bool defaultValue) {
  const nlohmann::json* v = Find(path);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

}  // namespace platform
