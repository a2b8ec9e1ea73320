// Reading the game's stored texts ("0,0,0", "0,1", "yyyy-MM-dd") as outside input.
//
// The store can be edited by hand or damaged. A text that does not parse is read as its
// key's documented default, with one log line per key and run that names the key.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StoredText {
 public:
  // The parts of `text` between the commas ("" gives one empty part).
  static std::vector<std::string_view> Split(std::string_view text, char separator = ',');
  // A plain decimal integer, with an optional leading minus; nothing for anything else.
  static std::optional<int> ParseInt(std::string_view text);
  // The first `count` comma-separated parts as integers (further parts are ignored);
  // nothing when there are fewer parts or one of them is not an integer.
  static std::optional<std::vector<int>> ParseInts(std::string_view text, size_t count);
  // The numbers joined by "," in decimal.
  static std::string JoinInts(std::span<const int> numbers);

  // Logs once per key (until the next reset) that `text` under `key` is read as `defaultText`.
  static void ReportDamaged(std::string_view key, std::string_view text, std::string_view defaultText);
};
