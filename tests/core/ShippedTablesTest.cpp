// The tables that ship with the game load and keep the invariants the game relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Constant.h"

namespace {

// Loads the real configuration tables before each test and checks the relations between rows that
// a loader cannot see. The tests read the static tables in Configs directly and change nothing in
// them. Most walk a table while holding the previous row, so that growth from row to row can be
// compared. ASSERT guards the lookups whose pointer is used next, and EXPECT lets one run report
// several bad rows.
class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Configs::LoadConfig(); }
};

TEST_F(ShippedTablesTest, PlayerLevelsOneTo120GetLongerAndPayMore) {
  ASSERT_EQ(Configs::TPlayers.Count(), static_cast<size_t>(Constant::CONSTANT_MAXLV));
  const TPlayer* previous = nullptr;
  for (int level = 1; level <= Constant::CONSTANT_MAXLV; ++level) {
    const TPlayer* row = Configs::TPlayers.Find(level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_EQ(row->Lv, level);
    EXPECT_GT(row->Exp, 0) << level;
    // Level 1 has no row before it. Experience must rise strictly, while the reward may stay level
    // but not fall.
    if (previous) {
      EXPECT_GT(row->Exp, previous->Exp) << level;
      EXPECT_GE(row->Item, previous->Item) << level;
    }
    previous = row;
  }
  // The loop accepts equal neighbours, so a completely flat reward column would pass without this
  // line.
  EXPECT_GT(Configs::TPlayers.Find(120)->Item, Configs::TPlayers.Find(1)->Item);
}

// Every chain starts at the first row of its kind, walks Next through rows of the same kind
// with growing targets, reaches every row of the kind once, and ends in Next 0.
TEST_F(ShippedTablesTest, AchievementChainsAreWalkableFromTheirHeads) {
  std::map<int, int> heads;
  std::map<int, int> rowsOfKind;
  for (const auto& [key, row] : Configs::TAchives) {
    EXPECT_EQ(key, std::to_string(row.ID));
    // try_emplace keeps the first ID met for a kind and ignores later ones. This finds the chain's
    // head only because the table is iterated in row order.
    heads.try_emplace(row.Type, row.ID);
    ++rowsOfKind[row.Type];
  }
  ASSERT_EQ(heads.size(), 6u);
  for (const auto& [kind, head] : heads) {
    EXPECT_GE(kind, Constant::CONSATNT_ACHIVE_TYPE_1);
    EXPECT_LE(kind, Constant::CONSATNT_ACHIVE_TYPE_6);
    std::set<int> seen;
    const TAchive* previous = nullptr;
    int id = head;
    int tier = 1;
    while (id != 0) {
      const TAchive* row = Configs::TAchives.Find(id);
      ASSERT_NE(row, nullptr) << "kind " << kind << " reaches missing row " << id;
      // A Next pointing back to a visited row would keep the loop running forever. The failed
      // insert ends the test instead.
      ASSERT_TRUE(seen.insert(id).second) << "kind " << kind << " loops at " << id;
      EXPECT_EQ(row->Type, kind) << id;
      // The last two digits of an ID are its place in the chain: the head ends in 01, the row
      // after it in 02. Inserting a row in the middle therefore means renumbering the ones behind
      // it.
      EXPECT_EQ(row->ID % 100, tier) << id;
      EXPECT_GT(row->Value, 0) << id;
      EXPECT_GT(row->Item, 0) << id;
      if (previous) {
        EXPECT_GT(row->Value, previous->Value) << id;
        EXPECT_GE(row->Item, previous->Item) << id;
      }
      previous = row;
      id = row->Next;
      ++tier;
    }
    // The walk counts each row once, so equal sizes mean the whole kind was reached. If a kind has
    // five rows and its third has Next 0, this compares 3 with 5.
    EXPECT_EQ(seen.size(), static_cast<size_t>(rowsOfKind[kind])) << "kind " << kind << " has unreachable rows";
  }
  // Kind 1 counts the player level, which cannot pass the level cap.
  for (const auto& [key, row] : Configs::TAchives) {
    if (row.Type == Constant::CONSATNT_ACHIVE_TYPE_1) {
      EXPECT_LE(row.Value, Constant::CONSTANT_MAXLV) << key;
    }
  }
}

TEST_F(ShippedTablesTest, DailyTasksAreTheFiveKnownIds) {
  // The count together with the five lookups rules out extra rows as well as missing ones.
  ASSERT_EQ(Configs::TTasks.Count(), 5u);
  for (int id = 100101; id <= 100105; ++id) {
    const TTask* task = Configs::TTasks.Find(id);
    ASSERT_NE(task, nullptr) << id;
    EXPECT_GT(task->Value, 0) << id;
    EXPECT_GT(task->Item, 0) << id;
  }
}

TEST_F(ShippedTablesTest, LoginDaysOneToSevenWithDaySevenTheBiggest) {
  ASSERT_EQ(Configs::TActivitys.Count(), 7u);
  for (int day = 1; day <= 7; ++day) {
    const TActivity* row = Configs::TActivitys.Find(day);
    ASSERT_NE(row, nullptr) << day;
    EXPECT_GT(row->Item, 0) << day;
    // Day 7 is left out because it cannot be smaller than itself; a tie with an earlier day fails.
    if (day < 7) {
      EXPECT_LT(row->Item, Configs::TActivitys.Find(7)->Item) << day;
    }
  }
}

TEST_F(ShippedTablesTest, GameTwoDrawsPowersOfTwoFavouringSmallOnes) {
  ASSERT_FALSE(Configs::TLifes2.Empty());
  const TLife* previous = nullptr;
  for (const auto& [key, row] : Configs::TLifes2) {
    EXPECT_GE(row.Number, 2) << key;
    EXPECT_LE(row.Number, 64) << key;
    // Subtracting one flips the lowest set bit and those below it, so the AND is 0 only for a
    // single bit: 8 & 7 is 0, but 12 & 11 is 8.
    EXPECT_EQ(row.Number & (row.Number - 1), 0) << key << ": " << row.Number << " is not a power of two";
    EXPECT_GT(row.Percent, 0) << key;
    if (previous) {
      EXPECT_GT(row.Number, previous->Number) << key;
      // Numbers grow strictly, while neighbouring weights may be equal; a larger number must not
      // be likelier than a smaller one.
      EXPECT_LE(row.Percent, previous->Percent) << key;
    }
    previous = &row;
  }
  EXPECT_EQ(Configs::TLifes2.Find(1)->Number, 2);
  // After the loop this is the last row, and the check for an empty table above keeps it from
  // being null. With the strict growth it makes 64 the top value.
  EXPECT_EQ(previous->Number, 64);
}

// Every text key of the tables is in the language table, with a text in every column.
TEST_F(ShippedTablesTest, TableTextKeysHaveAllLanguages) {
  std::vector<std::string> keys;
  for (const auto& [id, row] : Configs::TAchives) keys.insert(keys.end(), {row.Title, row.Desc});
  for (const auto& [id, row] : Configs::TTasks) keys.push_back(row.Desc);
  for (const auto& [id, row] : Configs::TActivitys) keys.push_back(row.Desc);
  for (const auto& [id, row] : Configs::TG003) keys.push_back(row.Lang);
  for (const std::string& key : keys) {
    ASSERT_FALSE(key.empty());
    const TLanguage* text = Configs::TLanguages.Find(key);
    ASSERT_NE(text, nullptr) << key;
    // A language column added to TLanguage has to be added to this list too, or its gaps go
    // unnoticed.
    for (const std::string* column : {&text->L_ZH_CN, &text->L_ZH_TW, &text->L_EN, &text->L_ID, &text->L_HI,
                                      &text->L_PT, &text->L_JP, &text->L_RU}) {
      EXPECT_FALSE(column->empty()) << key;
    }
  }
}

}  // namespace
