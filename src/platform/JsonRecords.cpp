// Wrapping and parsing a table's text, with errors that point into the resource.
#include "platform/JsonRecords.h"

#include <fmt/format.h>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "{ \"Array\": ";

std::string LineAndColumn(std::string_view text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

nlohmann::json ParseWrappedArray(std::string_view resource, std::string_view text) {
  std::string wrapped;
  wrapped.reserve(kPrefix.size() + text.size() + 1);
  wrapped.append(kPrefix).append(text).append("}");
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(wrapped);
  } catch (const nlohmann::json::parse_error& e) {
    const size_t at = e.byte > kPrefix.size() ? e.byte - kPrefix.size() - 1 : 0;
    throw ResourceError(fmt::format("resource \"{}\" does not parse at {}: {}", resource, LineAndColumn(text, at), e.what()));
  }
  const nlohmann::json& array = root["Array"];
  if (!array.is_array()) throw ResourceError(fmt::format("resource \"{}\" is not a JSON array", resource));
  for (size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_object()) throw ResourceError(fmt::format("resource \"{}\": record {} is not an object", resource, i));
  }
  return array;
}

}  // namespace platform
