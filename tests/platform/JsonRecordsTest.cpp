// Record lists from table texts: field filling by name, defaults, and errors that point home.
#include <gtest/gtest.h>

#include "platform/JsonRecords.h"

// In a named namespace: the conversion pair is defined whole although the tests read only.
namespace json_records_test {
// Turns JSON arrays into vectors of a plain struct and checks both the filled fields and the error
// texts. The macro below binds Row's members to keys of the same spelling, and ErrorOf turns a
// thrown ResourceError into text that a test can search.
struct Row {
  int ID = 0;
  int Value = 0;
  std::string Desc;
};
// The WITH_DEFAULT form takes absent keys from a default-constructed Row; the plain form would
// throw on them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Row, ID, Value, Desc)
}  // namespace json_records_test

namespace {

using json_records_test::Row;

std::string ErrorOf(std::string_view text) {
  try {
    platform::ReadRecordArray<Row>("Config/Task", text);
  } catch (const platform::ResourceError& e) {
    return e.what();
  }
  // No error gives an empty text, which fails the callers' search for the resource name.
  return "";
}

}  // namespace

TEST(JsonRecords, FieldsAreFilledByExactNameAndTheRestKeepsItsDefault) {
  auto rows = platform::ReadRecordArray<Row>(
      "Config/Task", R"([{"ID": 1, "Value": 5, "Desc": "TXT"}, {"ID": 2, "desc": "lower", "Extra": [1, 2]}, {}])");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].ID, 1);
  EXPECT_EQ(rows[0].Value, 5);
  EXPECT_EQ(rows[0].Desc, "TXT");
  EXPECT_EQ(rows[1].ID, 2);
  EXPECT_EQ(rows[1].Value, 0);
  EXPECT_EQ(rows[1].Desc, "") << "keys are case-sensitive; unknown keys are ignored";
  EXPECT_EQ(rows[2].ID, 0);
  EXPECT_TRUE(platform::ReadRecordArray<Row>("Config/Task", " [ ] ").empty());
}

TEST(JsonRecords, MalformedTextNamesTheResourceAndWhereItBroke) {
  const std::string syntax = ErrorOf("[\n  {\"ID\": 1},\n  {\"ID\": 2,,}\n]");
  EXPECT_NE(syntax.find("Config/Task"), std::string::npos) << syntax;
  EXPECT_NE(syntax.find("line 3"), std::string::npos) << syntax;

  // Records count from zero, so the second one is "record 1".
  const std::string wrongType = ErrorOf(R"([{"ID": 1}, {"ID": "two"}])");
  EXPECT_NE(wrongType.find("Config/Task"), std::string::npos) << wrongType;
  EXPECT_NE(wrongType.find("record 1"), std::string::npos) << wrongType;

  // "{}" is valid JSON but no array.
  for (const char* bad : {"", "{}", "[1, 2]", "[{\"ID\": 1}] trailing", "[{\"ID\": 1}"}) {
    EXPECT_NE(ErrorOf(bad).find("Config/Task"), std::string::npos) << "'" << bad << "'";
  }
}
