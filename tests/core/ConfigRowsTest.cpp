// Reading table rows: how values land in the fields, which values break a table, and that
// the rows read straight from the parser are the rows a whole parsed document gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Configs.h"
#include "platform/Resources.h"

namespace {

TEST(ConfigRowsTest, ValuesLandInTheirFieldsByType) {
  struct Case {
    const char* text;
    TTask want;
  };
  const Case cases[] = {
      {R"([{"ID": 2.9, "Value": -2.9}])", {2, -2, 0, ""}},  // fractions are cut toward zero
      {R"([{"ID": true, "Value": false}])", {1, 0, 0, ""}},
      {R"([{"ID": 2147483647, "Value": -2147483648}])", {2147483647, -2147483647 - 1, 0, ""}},
      {R"([{"ID": 1, "Desc": "a", "ID": 4, "Desc": "b"}])", {4, 0, 0, "b"}},  // the later key wins
      {R"([{"Desc": "say \"hi\"\u00e9\n\u4e2d"}])", {0, 0, 0, "say \"hi\"\u00e9\n\u4e2d"}},
      // Whatever sits under an unknown key is skipped, fields of the same name included.
      {R"([{"Extra": {"ID": 5, "Desc": [1, {"Value": 3}, [[]]]}, "Value": 7, "More": [{"Item": 9}]}])",
       {0, 7, 0, ""}},
      {R"([{"Item": 3, "item": 4, "ITEM": 5}])", {0, 0, 3, ""}},
  };
  for (const Case& c : cases) {
    const std::vector<TTask> rows = Configs::GetJsonArray<TTask>(c.text, "Config/Task");
    ASSERT_EQ(rows.size(), 1u) << c.text;
    EXPECT_EQ(rows[0].ID, c.want.ID) << c.text;
    EXPECT_EQ(rows[0].Value, c.want.Value) << c.text;
    EXPECT_EQ(rows[0].Item, c.want.Item) << c.text;
    EXPECT_EQ(rows[0].Desc, c.want.Desc) << c.text;
  }
}

TEST(ConfigRowsTest, RowsKeepTheirOrderAndEachStartsFromTheDefaults) {
  const auto rows =
      Configs::GetJsonArray<TAchive>(R"([{"ID": 3, "Title": "T", "Desc": "D"}, {}, {"ID": 1, "Next": 2}])", "Config/Achive");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Title, "T");
  EXPECT_EQ(rows[1].ID, 0);
  EXPECT_EQ(rows[1].Title, "") << "nothing carries over from the row before";
  EXPECT_EQ(rows[1].Desc, "");
  EXPECT_EQ(rows[2].ID, 1);
  EXPECT_EQ(rows[2].Next, 2);
  EXPECT_EQ(rows[2].Desc, "");
}

// Every error names the resource; a bad value also names its record and field.
TEST(ConfigRowsTest, ABadValueNamesItsRecordAndField) {
  struct Case {
    const char* text;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {R"([{"ID": 1}, {"ID": "2"}])", {"record 1", "\"ID\"", "must be number, but is string"}},
      {R"([{"Desc": 5}])", {"record 0", "\"Desc\"", "must be string, but is number"}},
      {R"([{"Desc": true}])", {"\"Desc\"", "but is boolean"}},
      {R"([{"Value": null}])", {"\"Value\"", "but is null"}},
      {R"([{"ID": [1]}])", {"\"ID\"", "but is array"}},
      {R"([{"Desc": {"EN": "x"}}])", {"\"Desc\"", "but is object"}},
      // A number that an int cannot hold is not quietly wrapped round into another one.
      {R"([{"ID": 2147483648}])", {"\"ID\"", "2147483648 does not fit"}},
      {R"([{"ID": -2147483649}])", {"\"ID\"", "does not fit"}},
      {R"([{"ID": 4294967303}])", {"\"ID\"", "does not fit"}},
      {R"([{"Value": 1e10}])", {"\"Value\"", "does not fit"}},
      {R"([{"ID": 1}, 2])", {"record 1 is not an object"}},
      {R"([{"ID": 1}, [{"ID": 2}]])", {"record 1 is not an object"}},
      {R"({"ID": 1})", {"is not a JSON array"}},
      {R"("rows")", {"is not a JSON array"}},
      {"[\n  {\"ID\": 1},\n  {\"ID\": 2 \"Value\": 3}\n]", {"does not parse at line 3"}},
      {R"([{"ID": 1e999}])", {"does not parse"}},
      {R"([{"ID": 1}] [])", {"does not parse"}},
  };
  for (const Case& c : cases) {
    try {
      Configs::GetJsonArray<TTask>(c.text, "Config/Task");
      ADD_FAILURE() << c.text << " was read";
    } catch (const platform::ResourceError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("\"Config/Task\""), std::string::npos) << what;
      for (const std::string& part : c.says) EXPECT_NE(what.find(part), std::string::npos) << c.text << ": " << what;
    }
  }
}

// The rows of a table as a whole parsed document gives them, one record at a time.
template <typename T>
std::vector<T> RowsFromTheDocument(std::string_view resource, std::string_view text) {
  std::vector<T> rows;
  for (const nlohmann::json& record : platform::ParseWrappedArray(resource, text)) rows.push_back(record.get<T>());
  return rows;
}

template <typename T>
void ExpectBothReadingsAgree(std::string_view resource, std::string_view text) {
  const std::vector<T> streamed = Configs::GetJsonArray<T>(text, resource);
  const std::vector<T> whole = RowsFromTheDocument<T>(resource, text);
  ASSERT_EQ(streamed.size(), whole.size()) << resource;
  for (size_t i = 0; i < streamed.size(); ++i) {
    EXPECT_EQ(nlohmann::json(streamed[i]), nlohmann::json(whole[i])) << resource << " record " << i;
  }
}

template <typename T>
void ExpectBothReadingsAgreeOnTheShippedTable(std::string_view resource) {
  ExpectBothReadingsAgree<T>(resource, platform::Resources::LoadText(resource));
}

TEST(ConfigRowsTest, StreamedRowsAreTheRowsOfTheParsedDocument) {
  ExpectBothReadingsAgreeOnTheShippedTable<TPlayer>("Config/Player");
  ExpectBothReadingsAgreeOnTheShippedTable<TLife>("Config/Life");
  ExpectBothReadingsAgreeOnTheShippedTable<TLife>("Config/Life2");
  ExpectBothReadingsAgreeOnTheShippedTable<TAchive>("Config/Achive");
  ExpectBothReadingsAgreeOnTheShippedTable<TTask>("Config/Task");
  ExpectBothReadingsAgreeOnTheShippedTable<TActivity>("Config/Activity");
  ExpectBothReadingsAgreeOnTheShippedTable<TSound>("Config/Sound");
  ExpectBothReadingsAgreeOnTheShippedTable<TLanguage>("Config/Language");
  ExpectBothReadingsAgreeOnTheShippedTable<G3CateroryModel>("Config/G003");
  ExpectBothReadingsAgreeOnTheShippedTable<LevelModel>("Config/G00301");

  ExpectBothReadingsAgree<LevelModel>("(text)", R"([
    {"ID": 7.5, "Maps": "[[1,0]]", "Skip": {"Maps": "no", "Row": [1, [2, {"Col": 3}]]}, "Row": true, "Award": -0.5},
    {}, {"Maps": "", "Maps": "\t\u00fc", "Target": 1E3, "Next": -0}
  ])");
  // The text is wrapped as the wrapper's "Array" member: a text that closes it early
  // can add members of its own, and only the last "Array" counts.
  ExpectBothReadingsAgree<TTask>("(text)", R"([{"ID": 1}], "Other": [{"ID": 2}, 3, [{"ID": 4}]])");
  ExpectBothReadingsAgree<TTask>("(text)", R"([{"ID": 1}, {"ID": 2}], "Array": [{"ID": 3}])");
}

}  // namespace
