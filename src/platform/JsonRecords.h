// Record lists from JSON text, the building block of the configuration tables.
//
// A table's text is a bare JSON array of objects. It is read as the object
// `{ "Array": <text>}`; each element fills one record by exact field name: a missing key
// leaves the field at its default, an unknown key is ignored. A record type opts in with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, fields...), and is read through
// a whole parsed document. A record whose fields are all int or text can instead declare
// NUMBROOK_JSON_RECORD(Type, fields...): the same JSON conversions, plus a field list
// that lets the reader fill the records straight from the parser's events, without
// building the document first (a large table loads in about half the time that way).
// Read that way, a number that an int cannot hold breaks the table rather than wrapping
// round into another number.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

#define NUMBROOK_JSON_VISIT_FIELD(field) numbrook_visit(#field, numbrook_record.field);

// The JSON conversions of `Type` and its field list, for records of int and text fields.
#define NUMBROOK_JSON_RECORD(Type, ...)                                    \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)       \
  template <typename Visit>                                                \
  void VisitRecordFields(Type& numbrook_record, Visit&& numbrook_visit) { \
    NLOHMANN_JSON_PASTE(NUMBROOK_JSON_VISIT_FIELD, __VA_ARGS__)            \
  }

namespace platform {

// The parsed `Array` member of the wrapped text. Throws ResourceError naming `resource`
// and, for a syntax error, the line and column in the resource's own text.
nlohmann::json ParseWrappedArray(std::string_view resource, std::string_view text);

// Where the value of one key of a record goes: nowhere (a key the record does not have),
// an int field or a text field. `name` is the field's name as the record declares it.
struct RecordField {
  std::string_view name;
  std::variant<std::monostate, int*, std::string*> target;
};

// The records that a streamed table text fills, one at a time in text order.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void Restart() = 0;      // drop the records read so far
  virtual void BeginRecord() = 0;  // a new record with every field at its default
  virtual RecordField Field(std::string_view key) = 0;  // of the record begun last
};

// Reads the wrapped text into `sink` as it parses. Throws ResourceError naming `resource`,
// like ParseWrappedArray, and also for a value that does not fit its field.
void StreamWrappedArray(std::string_view resource, std::string_view text, RecordSink& sink);

namespace detail {

struct FieldProbe {
  template <typename Field>
  void operator()(std::string_view, Field&) const {}
};

template <typename T>
concept StreamedRecord = requires(T& record) { VisitRecordFields(record, FieldProbe{}); };

template <StreamedRecord T>
class RecordVector final : public RecordSink {
 public:
  explicit RecordVector(std::vector<T>& records) : m_records(records) {}

  void Restart() override { m_records.clear(); }
  void BeginRecord() override { m_records.emplace_back(); }
  RecordField Field(std::string_view key) override {
    RecordField found;
    VisitRecordFields(m_records.back(), [&](std::string_view name, auto& member) {
      if (name == key) found = {name, &member};
    });
    return found;
  }

 private:
  std::vector<T>& m_records;
};

}  // namespace detail

template <typename T>
std::vector<T> ReadRecordArray(std::string_view resource, std::string_view text) {
  std::vector<T> records;
  if constexpr (detail::StreamedRecord<T>) {
    detail::RecordVector<T> sink(records);
    StreamWrappedArray(resource, text, sink);
  } else {
    const nlohmann::json array = ParseWrappedArray(resource, text);
    records.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
      try {
        records.push_back(array[i].get<T>());
      } catch (const nlohmann::json::exception& e) {
        throw ResourceError(std::string("resource \"") + std::string(resource) + "\": record " + std::to_string(i) +
                            ": " + e.what());
      }
    }
  }
  return records;
}

}  // namespace platform
