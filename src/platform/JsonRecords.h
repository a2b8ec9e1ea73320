// Record lists from JSON text, the building block of the configuration tables.
//
// A table's text is a bare JSON array of objects. It is read as the object
// `{ "Array": <text>}`; each element fills one record by exact field name: a missing key
// leaves the field at its default, an unknown key is ignored. A record type opts in with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, fields...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace platform {

// The parsed `Array` member of the wrapped text. Throws ResourceError naming `resource`
// and, for a syntax error, the line and column in the resource's own text.
nlohmann::json ParseWrappedArray(std::string_view resource, std::string_view text);

template <typename T>
std::vector<T> ReadRecordArray(std::string_view resource, std::string_view text) {
  const nlohmann::json array = ParseWrappedArray(resource, text);
  std::vector<T> records;
  records.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    try {
      records.push_back(array[i].get<T>());
    } catch (const nlohmann::json::exception& e) {
      throw ResourceError(std::string("resource \"") + std::string(resource) + "\": record " + std::to_string(i) +
                          ": " + e.what());
    }
  }
  return records;
}

}  // namespace platform
