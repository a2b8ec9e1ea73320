// Splitting, parsing and the once-per-key damage report of stored texts.
#include "core/StoredText.h"

#include <algorithm>
#include <array>

#include <charconv>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "platform/Singletons.h"

namespace {

// Long damaged texts are cut in the log line.
constexpr size_t kLoggedTextLength = 40;

// The static set outlives a reset, so the callback registered here empties it and lowers the flag;
// the next call then registers again for the following reset. The callback's own call to
// ReportedKeys() still finds the flag true, so nothing is registered while the reset runs.
std::set<std::string, std::less<>>& ReportedKeys() {
  static std::set<std::string, std::less<>> keys;
  static bool resetRegistered = false;
  if (!resetRegistered) {
    resetRegistered = true;
    platform::Singletons::Register([] {
      ReportedKeys().clear();
      resetRegistered = false;
    });
  }
  return keys;
}

}  // namespace

std::vector<std::string_view> StoredText::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Goes one position past the end so that the last part is closed like the others: "3,,5" gives
  // "3", "" and "5", and "3," gives "3" and "". The parts are views into the text, which must
  // outlive them.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<int> StoredText::ParseInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12x" leaves ptr short of end and is
  // refused; " 5", "+5" and the too large "2147483648" fail through ec.
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> StoredText::ParseInts(std::string_view text, size_t count) {
  const std::vector<std::string_view> parts = Split(text);
  if (parts.size() < count) return std::nullopt;
  std::vector<int> numbers;
  numbers.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::optional<int> n = ParseInt(parts[i]);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

// The boards are saved after every step of play, so this is written for speed: the
// digits go into a buffer on the stack, and the text is made in one allocation.
std::string StoredText::JoinInts(std::span<const int> numbers) {
  constexpr size_t kWidest = 12;  // "-2147483648,"
  std::array<char, 64 * kWidest> local;
  std::vector<char> large;
  char* begin = local.data();
  // 64 numbers need at most 768 characters and stay on the stack; 65 may need 780 and go to the
  // heap buffer.
  if (numbers.size() * kWidest > local.size()) {
    large.resize(numbers.size() * kWidest);
    begin = large.data();
  }
  char* out = begin;
  // The heap buffer is either empty or the larger one, so the maximum is the size of the buffer in
  // use.
  char* const end = begin + std::max(local.size(), large.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) *out++ = ',';
    out = std::to_chars(out, end, numbers[i]).ptr;
  }
  return std::string(begin, out);
}

void StoredText::ReportDamaged(std::string_view key, std::string_view text, std::string_view defaultText) {
  auto& reported = ReportedKeys();
  if (reported.contains(key)) return;
  reported.emplace(key);
  const bool cut = text.size() > kLoggedTextLength;
  spdlog::warn("stored \"{}\" does not parse (\"{}{}\"); reading it as \"{}\"", key, text.substr(0, kLoggedTextLength),
               cut ? "..." : "", defaultText);
}
