// Writing the level tables as JSON text.
#include "PackWriter.h"

#include <cstddef>

namespace {

// Joins finished records into a JSON array. The comma follows every row but the last, because JSON
// allows no trailing one; with no rows the text is still a valid empty array.
std::string Table(const std::vector<std::string>& rows) {
  std::string text = "[\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    text += "  " + rows[i];
    text += i + 1 < rows.size() ? ",\n" : "\n";
  }
  text += "]\n";
  return text;
}

// Numbers go out bare; the overload below puts its value in quotes.
std::string Field(const char* name, int value) { return "\"" + std::string(name) + "\":" + std::to_string(value); }

// The tables' texts (keys and map strings) hold no character that JSON would escape.
std::string Field(const char* name, const std::string& value) {
  return "\"" + std::string(name) + "\":\"" + value + "\"";
}

}  // namespace

// Row, Col and Target are read from the solution itself, not from the plan, so they always agree
// with Maps. The order of the calls is the order of the keys, and changing it changes the file's
// bytes.
std::string PackWriter::LevelTable(const std::vector<PackLevel>& levels) {
  std::vector<std::string> rows;
  for (const auto& l : levels) {
    rows.push_back("{" + Field("ID", l.id) + "," + Field("Next", l.next) + "," + Field("Level", l.level) + "," +
                   Field("G003", l.category) + "," + Field("Row", l.solution.rows) + "," +
                   Field("Col", l.solution.cols) + "," + Field("Target", l.solution.ColourCount()) + "," +
                   Field("Maps", l.solution.ToMap().Format()) + "," + Field("Award", l.award) + "}");
  }
  return Table(rows);
}

// Board sizes, colours and awards stay out of this table; records keep the plan's order.
std::string PackWriter::CategoryTable(const std::vector<CategoryPlan>& categories) {
  std::vector<std::string> rows;
  for (const auto& c : categories) {
    rows.push_back("{" + Field("ID", c.id) + "," + Field("Lv", c.lv) + "," + Field("Star", c.star) + "," +
                   Field("Count", c.count) + "," + Field("Lang", c.lang) + "}");
  }
  return Table(rows);
}
