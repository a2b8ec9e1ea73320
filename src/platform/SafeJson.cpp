// A first pass through the parser's events checks depth and numbers; only a text that
// passes becomes a value.
#include "platform/SafeJson.h"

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
    m_error = e.id == 406 ? fmt::format("holds a number out of range at byte {}", position)
                          : fmt::format("does not parse at byte {}", position);
    return false;
  }

  const std::string& Error() const { return m_error; }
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
  std::string m_error;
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

}  // namespace

std::optional<Json> SafeJson::Parse(std::string_view text, std::string& error, int maxDepth) {
  Checker checker(maxDepth);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &checker, Json::input_format_t::json, true);
  if (!ok) {
    error = checker.TooDeep() ? fmt::format("nests deeper than {} levels at byte {}", maxDepth, DepthFaultAt(text, maxDepth))
                              : checker.Error().empty() ? std::string("does not parse") : checker.Error();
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
