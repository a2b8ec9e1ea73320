// Wrapping and parsing a table's text, with errors that point into the resource.
#include "platform/JsonRecords.h"

#include <climits>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "{ \"Array\": ";

std::string Wrap(std::string_view text) {
  std::string wrapped;
  wrapped.reserve(kPrefix.size() + text.size() + 1);
  wrapped.append(kPrefix).append(text).append("}");
  return wrapped;
}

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

// A syntax error at `wrappedOffset` of the wrapped text, placed in the resource's own text.
std::string SyntaxError(std::string_view resource, std::string_view text, size_t wrappedOffset, const char* what) {
  const size_t at = wrappedOffset > kPrefix.size() ? wrappedOffset - kPrefix.size() - 1 : 0;
  return fmt::format("resource \"{}\" does not parse at {}: {}", resource, LineAndColumn(text, at), what);
}

// JSON's numbers are wider than a record's int: a value is taken when it fits, a fraction
// is cut toward zero.
template <typename Number>
bool FitsInt(Number value) {
  if constexpr (std::is_same_v<Number, bool>) {
    return true;
  } else if constexpr (std::is_floating_point_v<Number>) {
    return value > static_cast<double>(INT_MIN) - 1.0 && value < static_cast<double>(INT_MAX) + 1.0;
  } else {
    return std::in_range<int>(value);
  }
}

// The parser's events for one wrapped table text, turned into records as they come.
// Nesting depth 1 is the wrapper object, 2 its "Array" member that holds the records, 3
// the members of one record. Anything deeper (a value under a key the record does not
// have) and anything in another member of the wrapper is passed over.
class RecordStreamHandler {
 public:
  RecordStreamHandler(std::string_view resource, std::string_view text, RecordSink& sink)
      : m_resource(resource), m_text(text), m_sink(sink) {}

  const std::string& Error() const { return m_error; }

  bool null() { return Scalar(nullptr, "null"); }
  bool boolean(bool value) { return Scalar(value, "boolean"); }
  bool number_integer(nlohmann::json::number_integer_t value) { return Scalar(value, "number"); }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) { return Scalar(value, "number"); }
  bool number_float(nlohmann::json::number_float_t value, const std::string&) { return Scalar(value, "number"); }
  bool string(std::string& value) { return Scalar(value, "string"); }
  bool binary(nlohmann::json::binary_t& value) { return Scalar(value, "binary"); }

  bool start_object(std::size_t) { return Open(Container::Object); }
  bool start_array(std::size_t) { return Open(Container::Array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    if (InAnotherMember()) return true;
    if (m_depth == kInWrapper) m_inArrayMember = name == "Array";
    if (m_depth == kInRecord) m_field = m_sink.Field(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) {
    return Fail(SyntaxError(m_resource, m_text, position, error.what()));
  }

 private:
  enum class Container { Object, Array };
  static constexpr int kInWrapper = 1;
  static constexpr int kInRecords = 2;
  static constexpr int kInRecord = 3;

  bool InAnotherMember() const { return m_depth >= kInRecords && !m_inArrayMember; }

  bool Open(Container container) {
    if (!InAnotherMember()) {
      switch (m_depth) {
        case kInWrapper:
          if (!m_inArrayMember) break;
          if (container != Container::Array) return NotAnArray();
          m_sink.Restart();  // a later "Array" member replaces an earlier one
          m_record = 0;
          break;
        case kInRecords:
          if (container != Container::Object) return RecordNotAnObject();
          m_sink.BeginRecord();
          m_field = {};
          break;
        case kInRecord:
          if (!std::holds_alternative<std::monostate>(m_field.target)) {
            return WrongType(std::holds_alternative<int*>(m_field.target) ? "number" : "string",
                             container == Container::Object ? "object" : "array");
          }
          break;
        default:
          break;  // the wrapper itself, or a value nested under a key the record does not have
      }
    }
    ++m_depth;
    return true;
  }

  bool Close() {
    --m_depth;
    if (m_depth == kInRecords && m_inArrayMember) ++m_record;
    return true;
  }

  template <typename Value>
  bool Scalar(const Value& value, std::string_view kind) {
    if (InAnotherMember()) return true;
    switch (m_depth) {
      case kInWrapper:
        return m_inArrayMember ? NotAnArray() : true;
      case kInRecords:
        return RecordNotAnObject();
      case kInRecord:
        return std::visit([&](auto target) { return Store(target, value, kind); }, m_field.target);
      default:
        return true;
    }
  }

  template <typename Value>
  bool Store(std::monostate, const Value&, std::string_view) {
    return true;  // a key the record does not have
  }

  template <typename Value>
  bool Store(int* field, const Value& value, std::string_view kind) {
    if constexpr (std::is_arithmetic_v<Value>) {
      if (!FitsInt(value)) return InRecord(fmt::format("{} does not fit a 32-bit int", value));
      *field = static_cast<int>(value);
      return true;
    } else {
      return WrongType("number", kind);
    }
  }

  template <typename Value>
  bool Store(std::string* field, const Value& value, std::string_view kind) {
    if constexpr (std::is_same_v<Value, std::string>) {
      *field = value;  // a copy: the parser reuses its buffer, which keeps its room
      return true;
    } else {
      return WrongType("string", kind);
    }
  }

  bool NotAnArray() { return Fail(fmt::format("resource \"{}\" is not a JSON array", m_resource)); }
  bool RecordNotAnObject() {
    return Fail(fmt::format("resource \"{}\": record {} is not an object", m_resource, m_record));
  }
  bool WrongType(std::string_view wanted, std::string_view kind) {
    return InRecord(fmt::format("type must be {}, but is {}", wanted, kind));
  }
  bool InRecord(std::string_view problem) {
    return Fail(fmt::format("resource \"{}\": record {}: field \"{}\": {}", m_resource, m_record, m_field.name, problem));
  }
  bool Fail(std::string error) {
    m_error = std::move(error);
    return false;  // stops the parser
  }

  std::string_view m_resource;
  std::string_view m_text;
  RecordSink& m_sink;
  int m_depth = 0;
  bool m_inArrayMember = false;
  size_t m_record = 0;  // index of the record being read
  RecordField m_field;  // where the value after the last key of a record goes
  std::string m_error;
};

}  // namespace

nlohmann::json ParseWrappedArray(std::string_view resource, std::string_view text) {
  const std::string wrapped = Wrap(text);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(wrapped);
  } catch (const nlohmann::json::parse_error& e) {
    throw ResourceError(SyntaxError(resource, text, e.byte, e.what()));
  }
  nlohmann::json array = std::move(root["Array"]);
  if (!array.is_array()) throw ResourceError(fmt::format("resource \"{}\" is not a JSON array", resource));
  for (size_t i = 0; i < array.size(); ++i) {
    if (!array[i].is_object()) throw ResourceError(fmt::format("resource \"{}\": record {} is not an object", resource, i));
  }
  return array;
}

void StreamWrappedArray(std::string_view resource, std::string_view text, RecordSink& sink) {
  const std::string wrapped = Wrap(text);
  RecordStreamHandler handler(resource, text, sink);
  if (!nlohmann::json::sax_parse(wrapped, &handler)) throw ResourceError(handler.Error());
}

}  // namespace platform
