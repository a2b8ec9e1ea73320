// numbrook-configbake: reads the configuration tables of an assets folder as the game
// reads them and writes a C++ source that holds each table's text and rows (see
// src/core/ConfigsBaked.h). The build runs it on the shipped assets.
//
//   numbrook-configbake OUTPUT.cpp ASSETS_DIR
//
// A table that is missing or does not read gets no bake: the game then reads the file at
// start-up as it always did and reports it there.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/ConfigRecords.h"
#include "core/ConfigsBaked.h"
#include "platform/JsonRecords.h"

namespace {

// A C++ string literal of any bytes: printable ASCII as it is, everything else in octal
// (three digits, so the next character never joins the escape), in pieces of at most
// `piece` bytes, one per line.
std::string Literal(std::string_view bytes, size_t piece = 96) {
  std::string out = "\"";
  size_t inPiece = 0;
  for (const char c : bytes) {
    if (inPiece == piece) {
      out += "\"\n    \"";
      inPiece = 0;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += c;
    } else {
      out += fmt::format("\\{:03o}", u);
    }
    ++inPiece;
  }
  return out + "\"";
}

// The least int is written as an expression: its digits alone do not fit an int.
std::string Cell(int number) {
  return number == INT_MIN ? std::string("{false, -2147483647 - 1, {}}") : fmt::format("{{false, {}, {{}}}}", number);
}
std::string Cell(const std::string& text) { return fmt::format("{{true, 0, {{{}, {}}}}}", Literal(text), text.size()); }

struct Bake {
  size_t rows = 0;
  size_t fieldsPerRow = 0;
  std::vector<std::string> cells;
};

template <typename T>
std::optional<Bake> BakeRows(std::string_view path, const std::string& text) {
  std::vector<T> rows;
  try {
    rows = platform::ReadRecordArray<T>(path, text);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numbrook-configbake: %s; it is read at start-up instead\n", e.what());
    return std::nullopt;
  }
  Bake bake;
  bake.rows = rows.size();
  bake.fieldsPerRow = configsbaked::FieldCount<T>();
  for (T& row : rows) {
    VisitRecordFields(row, [&](std::string_view, auto& field) { bake.cells.push_back(Cell(field)); });
  }
  return bake;
}

struct Table {
  const char* path;
  std::function<std::optional<Bake>(std::string_view, const std::string&)> bake;
};

// The tables of Configs, with the row type each is read into.
const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"Config/Player", BakeRows<TPlayer>},   {"Config/Life", BakeRows<TLife>},
      {"Config/Life2", BakeRows<TLife>},      {"Config/Achive", BakeRows<TAchive>},
      {"Config/Task", BakeRows<TTask>},       {"Config/Activity", BakeRows<TActivity>},
      {"Config/Sound", BakeRows<TSound>},     {"Config/Language", BakeRows<TLanguage>},
      {"Config/G003", BakeRows<G3CateroryModel>}, {"Config/G00301", BakeRows<LevelModel>},
  };
  return tables;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Source(const std::filesystem::path& assets) {
  std::string out =
      "// Made at build time by numbrook-configbake from the assets' configuration tables.\n"
      "#include \"core/ConfigsBaked.h\"\n\n"
      "namespace {\n\n";
  std::vector<std::string> entries;
  for (size_t i = 0; i < Tables().size(); ++i) {
    const Table& table = Tables()[i];
    const std::optional<std::string> text = ReadFile(assets / (std::string(table.path) + ".json"));
    if (!text) {
      std::fprintf(stderr, "numbrook-configbake: no %s.json in %s; it is read at start-up instead\n", table.path,
                   assets.string().c_str());
      continue;
    }
    const std::optional<Bake> bake = table.bake(table.path, *text);
    if (!bake) continue;
    out += fmt::format("constexpr char kText{}[] =\n    {};\n", i, Literal(*text));
    out += fmt::format("constexpr BakedCell kCells{}[] = {{\n", i);
    if (bake->cells.empty()) out += "    {},\n";  // an array of none cannot be declared
    for (const std::string& cell : bake->cells) out += "    " + cell + ",\n";
    out += "};\n\n";
    entries.push_back(fmt::format("    {{\"{}\", {{kText{}, sizeof kText{} - 1}}, {}, {}, {{kCells{}, {}}}}},\n", table.path, i, i,
                                  bake->rows, bake->fieldsPerRow, i, bake->cells.size()));
  }
  out += "constexpr BakedTable kTables[] = {\n";
  if (entries.empty()) out += "    {},\n";
  for (const std::string& entry : entries) out += entry;
  out +=
      "};\n\n"
      "}  // namespace\n\n"
      "const BakedTable* FindBakedTable(std::string_view path) {\n"
      "  for (const BakedTable& table : kTables) {\n"
      "    if (!table.path.empty() && table.path == path) return &table;\n"
      "  }\n"
      "  return nullptr;\n"
      "}\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: numbrook-configbake OUTPUT.cpp ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path output = argv[1];
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << Source(argv[2]);
  out.close();
  if (!out) {
    std::fprintf(stderr, "numbrook-configbake: cannot write %s\n", output.string().c_str());
    return 1;
  }
  return 0;
}
