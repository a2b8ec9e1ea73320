// The table loaders: keys, the later row wins, defaults for missing fields, reloads, errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/ConfigFolder.h"
#include "core/Configs.h"
#include "platform/Singletons.h"

namespace {

// Feeds hand-written tables to the loaders and checks what ends up in the static dictionaries of
// Configs. A test builds a ConfigFolder, which points the resources at temporary files, writes the
// tables it cares about, and then loads one table or the whole set. The folder must stay alive
// until the load is done, since its destructor points the resources back at the source assets. The
// dictionaries outlive a test, so the tests lean on the singleton reset to empty them.
template <typename T>
std::vector<std::string> Keys(const ConfigTable<T>& table) {
  std::vector<std::string> keys;
  for (const auto& [key, row] : table) keys.push_back(key);
  return keys;
}

TEST(ConfigsTest, LaterRowWinsAndKeepsTheFirstPosition) {
  ConfigFolder folder;
  // ID 3 comes first with Value 1 and again last with Value 9, so the keys run 3, 1 while the row
  // found under 3 is the last one read.
  folder.Write("Task", R"([{"ID": 3, "Value": 1}, {"ID": 1, "Value": 2}, {"ID": 3, "Value": 9, "Desc": "TXT_NO_1"}])");
  Configs::LoadTasks();
  EXPECT_EQ(Keys(Configs::TTasks), (std::vector<std::string>{"3", "1"}));
  ASSERT_NE(Configs::TTasks.Find("3"), nullptr);
  EXPECT_EQ(Configs::TTasks.Find("3")->Value, 9);
  EXPECT_EQ(Configs::TTasks.Find("3")->Desc, "TXT_NO_1");
}

TEST(ConfigsTest, MissingKeysLeaveDefaultsAndUnknownKeysAreIgnored) {
  ConfigFolder folder;
  folder.Write("Achive", R"([{"ID": 10101, "Type": 1, "Colour": "red"}])");
  Configs::LoadAchives();
  const TAchive* row = Configs::TAchives.Find("10101");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Type, 1);
  EXPECT_EQ(row->Next, 0);
  EXPECT_EQ(row->Value, 0);
  EXPECT_EQ(row->Title, "");
  EXPECT_EQ(row->Desc, "");
}

TEST(ConfigsTest, KeysAreTheDecimalIdOrTheTextIdAsWritten) {
  ConfigFolder folder;
  folder.Write("Player", R"([{"ID": 7, "Exp": 70}, {"ID": -2, "Exp": 1}])");
  folder.Write("Sound", R"([{"ID": "Sound_Eff_Coin", "Path": "audio/coin"}])");
  folder.Write("Language", R"([{"ID": "TXT_NO_50016", "L_EN": "Not yet"}])");
  Configs::LoadConfig();

  struct Case {
    std::string key;
    bool found;
  };
  const Case players[] = {{"7", true}, {"07", false}, {"+7", false}, {" 7", false}, {"-2", true}};
  // Keys match as text: the row with ID 7 is stored under "7", so "07", "+7" and " 7" miss
  // although they spell the same number.
  for (const Case& c : players) EXPECT_EQ(Configs::TPlayers.ContainsKey(c.key), c.found) << c.key;
  ASSERT_NE(Configs::TPlayers.Find(7), nullptr);
  EXPECT_EQ(Configs::TPlayers.Find(7)->Exp, 70);

  const Case sounds[] = {{"Sound_Eff_Coin", true}, {"sound_eff_coin", false}, {"SOUND_EFF_COIN", false}};
  for (const Case& c : sounds) EXPECT_EQ(Configs::TSounds.ContainsKey(c.key), c.found) << c.key;
  EXPECT_TRUE(Configs::TLanguages.ContainsKey("TXT_NO_50016"));
  EXPECT_FALSE(Configs::TLanguages.ContainsKey("txt_no_50016"));
}

TEST(ConfigsTest, ReloadLeavesExactlyTheRowsOfTheResource) {
  ConfigFolder folder;
  folder.Write("Activity", R"([{"ID": 1}, {"ID": 2}, {"ID": 3}])");
  folder.Write("G00301", R"([{"ID": 5, "G003": 1}, {"ID": 6, "G003": 1}])");
  Configs::LoadConfig();
  // The second text drops rows 1 and 3 and changes row 2; a load that merged into the old
  // dictionary would leave three keys.
  folder.Write("Activity", R"([{"ID": 2, "Item": 40}])");
  folder.Write("G00301", "[]");
  Configs::LoadConfig();
  EXPECT_EQ(Keys(Configs::TActivitys), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Configs::TActivitys.Find("2")->Item, 40);
  EXPECT_TRUE(Configs::TG00301.Empty());
}

TEST(ConfigsTest, EmptyTablesAreValid) {
  ConfigFolder folder;
  EXPECT_NO_THROW(Configs::LoadConfig());
  EXPECT_TRUE(Configs::TSounds.Empty());
  EXPECT_TRUE(Configs::TG003.Empty());
}

// Each table in load order, with the dictionary it fills.
struct TableCase {
  std::string_view table;
  // Called after the load, so it gives the count at that moment and not the one from when the list
  // was built.
  std::function<size_t()> rows;
};

// The order must stay that of LoadConfig, because the broken-table test uses a table's index to
// tell which ones were filled before the stop.
std::vector<TableCase> AllTables() {
  return {
      {"Player", [] { return Configs::TPlayers.Count(); }},    {"Life", [] { return Configs::TLifes.Count(); }},
      {"Life2", [] { return Configs::TLifes2.Count(); }},      {"Achive", [] { return Configs::TAchives.Count(); }},
      {"Task", [] { return Configs::TTasks.Count(); }},        {"Activity", [] { return Configs::TActivitys.Count(); }},
      {"Sound", [] { return Configs::TSounds.Count(); }},      {"Language", [] { return Configs::TLanguages.Count(); }},
      {"G003", [] { return Configs::TG003.Count(); }},         {"G00301", [] { return Configs::TG00301.Count(); }},
  };
}

// Sound and Language have text IDs and need a quoted one; a number there would be a wrong field
// type by itself and hide the fault under test.
std::string OneRow(std::string_view table) {
  return table == "Sound" || table == "Language" ? R"([{"ID": "x"}])" : R"([{"ID": 1}])";
}

// A broken table stops the load there with an error naming it: the tables before it are
// filled, the ones after it are not touched.
TEST(ConfigsTest, BrokenTableStopsTheLoadWithItsName) {
  struct Fault {
    const char* what;
    std::function<void(const ConfigFolder&, std::string_view)> apply;
  };
  const Fault faults[] = {
      {"missing", [](const ConfigFolder& f, std::string_view t) { f.Remove(t); }},
      {"empty", [](const ConfigFolder& f, std::string_view t) { f.Write(t, ""); }},
      {"not JSON", [](const ConfigFolder& f, std::string_view t) { f.Write(t, R"([{"ID": 1,)"); }},
      {"not an array", [](const ConfigFolder& f, std::string_view t) { f.Write(t, R"({"ID": 1})"); }},
      {"wrong field type", [](const ConfigFolder& f, std::string_view t) { f.Write(t, R"([{"ID": [1]}])"); }},
  };
  const std::vector<TableCase> tables = AllTables();
  for (const Fault& fault : faults) {
    for (size_t broken = 0; broken < tables.size(); ++broken) {
      // Rows left from the round before would be counted in tables this round must not reach.
      platform::Singletons::ResetAll();
      // A new folder writes the tables again, which also brings back a file removed in an earlier
      // round.
      ConfigFolder folder;
      for (const TableCase& t : tables) folder.Write(t.table, OneRow(t.table));
      fault.apply(folder, tables[broken].table);
      const std::string path = "Config/" + std::string(tables[broken].table);
      try {
        Configs::LoadConfig();
        ADD_FAILURE() << fault.what << " " << path << " loaded";
      } catch (const platform::ResourceError& e) {
        // The quotes are part of the search, so an error about "Config/Life2" cannot pass for one
        // about "Config/Life".
        EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << fault.what << ": " << e.what();
      }
      for (size_t i = 0; i < tables.size(); ++i) {
        // With Life2 broken, index 2, Player and Life hold one row each, and Life2 and the tables
        // after it hold none.
        EXPECT_EQ(tables[i].rows(), i < broken ? 1u : 0u) << fault.what << " " << path << ", table " << tables[i].table;
      }
    }
  }
}

// A table's text comes back byte for byte, whatever its size or line ends.
TEST(ConfigsTest, TableTextsAreReadWhole) {
  ConfigFolder folder;
  std::string large = "[";
  // A row takes at least 111 bytes, so 3000 of them make a text of more than 330,000 bytes, with
  // CR LF between rows.
  for (int id = 1; id <= 3000; ++id) large += fmt::format("{}{{\"ID\": {}, \"Maps\": \"{}\"}}", id > 1 ? ",\r\n" : "", id, std::string(90, 'x'));
  large += "]";
  // The length 5 is given because the literal holds a zero byte, at which the text would otherwise
  // end. The large text must stay last: the load after the loop reads the file it leaves behind.
  for (const std::string& text : {std::string(), std::string("[]\r\n"), std::string("[\n\0\n]", 5), large}) {
    folder.Write("G00301", text);
    EXPECT_EQ(platform::Resources::LoadText("Config/G00301"), text) << text.size() << " bytes";
  }
  Configs::LoadG00301();
  EXPECT_EQ(Configs::TG00301.Count(), 3000u);
  ASSERT_NE(Configs::TG00301.Find(3000), nullptr);
  EXPECT_EQ(Configs::TG00301.Find(3000)->Maps, std::string(90, 'x'));
}

TEST(ConfigsTest, GetJsonArrayReadsABareArrayOfRows) {
  const auto rows = Configs::GetJsonArray<TLife>(R"([{"ID": 1, "Number": 2, "Percent": 30}, {"ID": 2}])");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Number, 2);
  EXPECT_EQ(rows[0].Percent, 30);
  EXPECT_EQ(rows[1].Number, 0);
  // An object is refused even when it has an "Array" member; the argument has to be the array
  // itself.
  EXPECT_THROW(Configs::GetJsonArray<TLife>(R"({"Array": []})"), platform::ResourceError);
}

TEST(ConfigsTest, TablesAreEmptiedBetweenTests) {
  Configs::TPlayers.Set("1", TPlayer{1, 1, 10, 5});
  Configs::TLanguages.Set("TXT_NO_1", TLanguage{});
  platform::Singletons::ResetAll();
  EXPECT_TRUE(Configs::TPlayers.Empty());
  EXPECT_TRUE(Configs::TLanguages.Empty());
  // A table filled again after a reset is emptied by the next reset too.
  Configs::TPlayers.Set("2", TPlayer{2, 2, 20, 5});
  platform::Singletons::ResetAll();
  EXPECT_TRUE(Configs::TPlayers.Empty());
}

}  // namespace
