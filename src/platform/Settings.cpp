// Loading, merging and reading the settings.
#include "platform/Settings.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/Resources.h"

namespace platform {
namespace {

nlohmann::json g_values = nlohmann::json::object();

// The parsed file, or a discarded value with `error` set. The parser's own message can
// quote the text around the fault, so only the position is kept: settings hold keys.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot be read";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    nlohmann::json value = nlohmann::json::parse(in);
    if (!value.is_object()) error = "is not a JSON object";
    return value;
  } catch (const nlohmann::json::parse_error& e) {
    error = "does not parse at byte " + std::to_string(e.byte);
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace

void Settings::Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile) {
  std::string error;
  nlohmann::json values = ReadJsonFile(defaultsFile, error);
  if (!error.empty()) throw ResourceError("settings " + defaultsFile.string() + " " + error);
  std::error_code ec;
  if (!userFile.empty() && std::filesystem::exists(userFile, ec)) {
    nlohmann::json user = ReadJsonFile(userFile, error);
    if (error.empty()) {
      values.merge_patch(user);
    } else {
      spdlog::warn("settings override {} {}; using the defaults", userFile.string(), error);
    }
  }
  g_values = std::move(values);
}

void Settings::Set(nlohmann::json values) { g_values = std::move(values); }

const nlohmann::json* Settings::Find(std::string_view path) {
  const nlohmann::json* node = &g_values;
  size_t start = 0;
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
  return v && v->is_number_integer() ? v->get<int>() : defaultValue;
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
