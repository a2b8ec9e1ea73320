// The configuration tables as read at build time (numbrook-configbake, tools/configbake).
//
// A bake keeps the whole text of the table it was made from and the fields of its rows in
// order. It stands in for parsing only when the text read at run time is that same text,
// byte for byte: any other text (an edited, broken or missing file, another assets folder)
// is read and reported as it always is.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonRecords.h"

// One field of one row: a number or a text.
struct BakedCell {
  bool isText = false;
  int number = 0;
  std::string_view text;
};

struct BakedTable {
  std::string_view path;  // the resource path, "Config/Player"
  std::string_view text;  // the resource's whole text at build time
  size_t rows = 0;
  size_t fieldsPerRow = 0;
  std::span<const BakedCell> cells;  // rows * fieldsPerRow, row by row in field order
};

// The bake of a resource path, or nullptr when the build made none.
const BakedTable* FindBakedTable(std::string_view path);

namespace configsbaked {

template <typename T>
size_t FieldCount() {
  T probe;
  size_t count = 0;
  VisitRecordFields(probe, [&count](std::string_view, auto&) { ++count; });
  return count;
}

inline bool Take(int& field, const BakedCell& cell) {
  field = cell.number;
  return !cell.isText;
}

inline bool Take(std::string& field, const BakedCell& cell) {
  field.assign(cell.text);
  return cell.isText;
}

}  // namespace configsbaked

// The rows of `text` from the bake of `path`, or nothing when there is no bake of exactly
// this text for rows of this shape.
template <typename T>
std::optional<std::vector<T>> BakedRows(std::string_view path, std::string_view text) {
  const BakedTable* baked = FindBakedTable(path);
  if (!baked || baked->text != text || baked->fieldsPerRow != configsbaked::FieldCount<T>() ||
      baked->cells.size() != baked->rows * baked->fieldsPerRow) {
    return std::nullopt;
  }
  std::vector<T> rows(baked->rows);
  size_t next = 0;
  bool fits = true;
  for (T& row : rows) {
    VisitRecordFields(row, [&](std::string_view, auto& field) { fits = configsbaked::Take(field, baked->cells[next++]) && fits; });
  }
  if (!fits) return std::nullopt;
  return rows;
}
