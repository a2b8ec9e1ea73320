// JSON from outside the program (settings, templates, tables) parsed with a nesting limit,
// numbers that must fit, and errors that give the position only, never the text there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class SafeJson {
 public:
  // Deeper nesting than this is refused: code that walks a value recursively (a merge, a
  // dump, a template's children) stays far from the end of the stack.
  static constexpr int kMaxDepth = 64;

  // The value of `text`, or nothing with `error` saying what is wrong and at which byte
  // ("does not parse at byte 31 (line 2, column 16)", "nests deeper than 64 levels at
  // byte 65 (line 1, column 65)", "holds a number out of range at byte 9 (...)").
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth);
};

}  // namespace platform
