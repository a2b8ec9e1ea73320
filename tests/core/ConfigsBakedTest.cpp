// The tables read at build time: the shipped texts load from their bake with the rows that
// reading the text gives, and any other text is read (and reported) as it always was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigFolder.h"
#include "core/Configs.h"
#include "core/ConfigsBaked.h"
#include "platform/Resources.h"

namespace {

template <typename T>
void ExpectTheBakeGivesTheRowsOfTheText(std::string_view path) {
  const std::string text = platform::Resources::LoadText(path);
  const std::optional<std::vector<T>> baked = BakedRows<T>(path, text);
  ASSERT_TRUE(baked.has_value()) << path << " has no bake of its shipped text";
  const std::vector<T> read = Configs::GetJsonArray<T>(text, path);
  ASSERT_EQ(baked->size(), read.size()) << path;
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(nlohmann::json((*baked)[i]), nlohmann::json(read[i])) << path << " row " << i;
}

TEST(ConfigsBakedTest, EveryShippedTableHasABakeWithTheRowsOfItsText) {
  ExpectTheBakeGivesTheRowsOfTheText<TPlayer>("Config/Player");
  ExpectTheBakeGivesTheRowsOfTheText<TLife>("Config/Life");
  ExpectTheBakeGivesTheRowsOfTheText<TLife>("Config/Life2");
  ExpectTheBakeGivesTheRowsOfTheText<TAchive>("Config/Achive");
  ExpectTheBakeGivesTheRowsOfTheText<TTask>("Config/Task");
  ExpectTheBakeGivesTheRowsOfTheText<TActivity>("Config/Activity");
  ExpectTheBakeGivesTheRowsOfTheText<TSound>("Config/Sound");
  ExpectTheBakeGivesTheRowsOfTheText<TLanguage>("Config/Language");
  ExpectTheBakeGivesTheRowsOfTheText<G3CateroryModel>("Config/G003");
  ExpectTheBakeGivesTheRowsOfTheText<LevelModel>("Config/G00301");
}

TEST(ConfigsBakedTest, ABakeIsNotTakenForAnotherTextNorAnotherRowShape) {
  const std::string shipped = platform::Resources::LoadText("Config/G00301");
  EXPECT_FALSE(BakedRows<LevelModel>("Config/G00301", shipped + " "));
  EXPECT_FALSE(BakedRows<LevelModel>("Config/G00301", shipped.substr(0, shipped.size() - 1)));
  EXPECT_FALSE(BakedRows<LevelModel>("Config/G003", shipped));
  EXPECT_FALSE(BakedRows<LevelModel>("Config/Nothing", shipped));
  // The same text read into rows of other fields.
  EXPECT_FALSE(BakedRows<TTask>("Config/G00301", shipped));
  EXPECT_FALSE(BakedRows<TAchive>("Config/Player", platform::Resources::LoadText("Config/Player")));
}

// The shipped text with one edit, in a folder of its own: the loader reads the edited text.
TEST(ConfigsBakedTest, AnEditedShippedTableIsReadFromItsText) {
  const std::string shipped = platform::Resources::LoadText("Config/G00301");
  const size_t firstTarget = shipped.find("\"Target\":4");
  ASSERT_NE(firstTarget, std::string::npos);
  std::string retargeted = shipped;
  retargeted.replace(firstTarget, 10, "\"Target\":7");
  std::string extraRow = shipped;
  extraRow.insert(extraRow.rfind(']'), R"(,{"ID": 99999, "G003": 301})");

  struct Case {
    const char* edit;
    std::string text;
    std::function<void()> expect;
  };
  const Case cases[] = {
      {"a changed value", retargeted, [] { EXPECT_EQ(Configs::TG00301.Find(30001)->Target, 7); }},
      {"a row more", extraRow, [] { EXPECT_NE(Configs::TG00301.Find(99999), nullptr); }},
      {"the shipped text", shipped, [] { EXPECT_EQ(Configs::TG00301.Find(30001)->Target, 4); }},
  };
  for (const Case& c : cases) {
    ConfigFolder folder;
    folder.Write("G00301", c.text);
    Configs::LoadG00301();
    ASSERT_NE(Configs::TG00301.Find(30001), nullptr) << c.edit;
    c.expect();
  }
}

// A shipped table broken by an edit stops the load with its name, as any broken table does.
TEST(ConfigsBakedTest, ABrokenShippedTableIsReportedByName) {
  const std::string shipped = platform::Resources::LoadText("Config/Language");
  const std::string broken[] = {
      shipped.substr(0, shipped.size() / 2),
      shipped + "]",
      std::string(shipped).replace(shipped.find("\"ID\": \"TXT_NO_70001\""), 20, "\"ID\": 70001"),
  };
  for (const std::string& text : broken) {
    ConfigFolder folder;
    folder.Write("Language", text);
    try {
      Configs::LoadLanguage();
      ADD_FAILURE() << "a broken Config/Language loaded";
    } catch (const platform::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("\"Config/Language\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
