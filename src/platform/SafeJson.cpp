// A first pass through the parser's events checks depth and numbers; only a text that
// passes becomes a value.
#include "platform/SafeJson.h"

#include <algorithm>

#include <fmt/format.h>

namespace platform {
namespace {

using Json = nlohmann::json;

// Counts nesting, stops at the limit, and keeps the position of a fault.
class Checker final : public nlohmann::json_sax<Json> {
 public:
  explicit Checker(int maxDepth) : m_maxDepth(maxDepth) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    // 406: a number beyond double; the message would quote it, so only the position is kept.
    m_position = position;
    m_outOfRange = e.id == 406;
    return false;
  }

  // Where it went wrong; 0 when it did not.
  size_t Position() const { return m_position; }
  bool OutOfRange() const { return m_outOfRange; }
  bool TooDeep() const { return m_tooDeep; }

 private:
  bool Enter() {
    if (++m_depth <= m_maxDepth) return true;
    m_tooDeep = true;
    return false;
  }
  bool Leave() {
    --m_depth;
    return true;
  }

  int m_maxDepth;
  int m_depth = 0;
  bool m_tooDeep = false;
  bool m_outOfRange = false;
  size_t m_position = 0;
};

// The byte where the nesting first goes past `maxDepth` (strings skipped).
size_t DepthFaultAt(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) return i + 1;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return text.size();
}

// "byte 31 (line 2, column 16)" for a 1-based byte position.
std::string Where(std::string_view text, size_t position) {
  const size_t before = std::min(position > 0 ? position - 1 : 0, text.size());
  const std::string_view head = text.substr(0, before);
  const size_t line = 1 + static_cast<size_t>(std::count(head.begin(), head.end(), '\n'));
  const size_t lineStart = head.rfind('\n');
  const size_t column = before - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return fmt::format("byte {} (line {}, column {})", position, line, column);
}

}  // namespace

std::optional<Json> SafeJson::Parse(std::string_view text, std::string& error, int maxDepth) {
  Checker checker(maxDepth);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &checker, Json::input_format_t::json, true);
  if (!ok) {
    if (checker.TooDeep()) {
      error = fmt::format("nests deeper than {} levels at {}", maxDepth, Where(text, DepthFaultAt(text, maxDepth)));
    } else {
      error = fmt::format("{} at {}", checker.OutOfRange() ? "holds a number out of range" : "does not parse",
                          Where(text, checker.Position()));
    }
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    error = "does not parse";  // the first pass let it through; nothing of the text is quoted
    return std::nullopt;
  }
}

}  // namespace platform
