// The profile: fresh install, experience and levels, scores, saved game, flags, skins, mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/RecordingAnalyticsSink.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Singletons.h"
#include "support/TestSupport.h"

namespace {

using platform::MakeLocal;
using platform::MakeLocalDate;

// Drives the one GM profile and checks it from three sides: its public fields, the texts and
// numbers it leaves in the key-value store, and the events it raises. Store is a short name for
// the test store, through which the tests plant values before a call and read them afterwards. The
// fixture supplies the level rows and records the experience events, while the clock is moved by
// hand where dates matter. Profile, store and level rows are shared state, so the looping tests
// clear or overwrite what the case before left.
platform::KeyValueStore& Store() { return testsupport::Store(); }

class GMTest : public ::testing::Test {
 protected:
  // Levels 1 to 5 need 10, 20, 30, 40, 50; no rows from 6 to 119; level 120 needs 1000.
  void SetUp() override {
    for (int level = 1; level <= 5; ++level) Configs::TPlayers.Set(std::to_string(level), {level, level, 10 * level, 5});
    Configs::TPlayers.Set("120", {120, 120, 1000, 100});
    GlobalEventHandle::AddExpHandle += Callback<bool>(this, [this](bool up) { expEvents.push_back(up); });
    GM::LevelGainedHandle += Callback<>(this, [this] { ++levelsGained; });
  }

  // Fetched when the fixture is built, before SetUp. A test that resets the singletons has to call
  // GetInstance again and not use this reference.
  GM& gm = GM::GetInstance();
  std::vector<bool> expEvents;
  // Counts the levels passed, while expEvents records the announcements made per call; the two
  // differ when one call passes several levels.
  int levelsGained = 0;
};

TEST_F(GMTest, FreshInstallStartsAtLevelOneWithNoDiamonds) {
  // The 800 is what the object holds until Init loads the balance from the store, which gives 0 on
  // a fresh install.
  EXPECT_EQ(gm.diamond, 800);  // before Init
  EXPECT_TRUE(gm.Init());
  EXPECT_EQ(Store().GetString(Constant::LOCAL_DATA_INITTIME), "2026-03-14");
  EXPECT_EQ(gm.diamond, 0);
  EXPECT_EQ(gm.lv, 1);
  EXPECT_EQ(gm.exp, 0);
  EXPECT_EQ(gm.m_gameId, 0);
  EXPECT_EQ(gm.m_skinID, 1);
  EXPECT_FALSE(gm.isSavedGame());
  EXPECT_EQ(gm.GetSkinData(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(gm.isFirstGame());
  EXPECT_TRUE(gm.isFirstShare());
  EXPECT_TRUE(GM::IsBpackage1());
  // A second Init keeps the install date.
  testsupport::Clock().Set(MakeLocalDate(2026, 4, 2));
  // The clock now says 2 April, so a date written again would show up in the next check.
  gm.Init();
  EXPECT_EQ(Store().GetString(Constant::LOCAL_DATA_INITTIME), "2026-03-14");
}

TEST_F(GMTest, NewUserOnlyOnTheInstallDay) {
  gm.Init();  // installed 2026-03-14 at 10:00
  struct Case {
    platform::TimePoint now;
    bool newUser;
  };
  // The stored install date has no time of day, so the days are counted from midnight. By 15 March
  // at 0:00 just 14 hours have passed since the install, yet the user is no longer new.
  const Case cases[] = {
      {MakeLocal({2026, 3, 14, 0, 0, 1}), true},
      {MakeLocal({2026, 3, 14, 23, 59, 59}), true},
      {MakeLocal({2026, 3, 15, 0, 0, 0}), false},
      {MakeLocal({2026, 3, 20, 12, 0, 0}), false},
      // A clock set back less than a whole day is still day 0.
      {MakeLocal({2026, 3, 13, 12, 0, 0}), true},
  };
  for (const Case& c : cases) {
    testsupport::Clock().Set(c.now);
    EXPECT_EQ(gm.IsNewUser(), c.newUser) << platform::FormatDateTime(c.now);
  }
}

TEST_F(GMTest, AddExpPassesALevelOnlyWhenStrictlyAboveItsExp) {
  struct Case {
    const char* what;
    int lv, exp, add;
    bool levelledUp;
    int endLv, endExp, gained;
  };
  // Passing a level subtracts its Exp. From level 1 with 65: 65 - 10 = 55, 55 - 20 = 35, 35 - 30 =
  // 5, which ends at level 4. From level 5 with 200, levels 6 and 7 have no row and use level 5's
  // 50 again: 150, 100, 50, and 50 is not above 50, so it ends at level 8. Starting at level 7
  // there is no earlier row to use, so nothing is passed.
  const Case cases[] = {
      {"exactly the level's Exp", 1, 0, 10, false, 1, 10, 0},
      {"one more", 1, 0, 11, true, 2, 1, 1},
      {"three levels in one call", 1, 0, 65, true, 4, 5, 3},
      {"remainder exactly the next Exp", 1, 5, 25, true, 2, 20, 1},
      {"past the last row the previous row stays", 5, 0, 200, true, 8, 50, 3},
      {"a level with no row stops levelling", 7, 0, 500, false, 7, 500, 0},
      {"level 120 clamps to its Exp", 120, 990, 50, false, 120, 1000, 0},
      {"a level above 120 comes back to 120", 125, 0, 5, false, 120, 5, 0},
  };
  for (const Case& c : cases) {
    gm.lv = c.lv;
    gm.exp = c.exp;
    // With the store empty, the default -1 in the checks below means that the key was not written
    // by this call.
    Store().DeleteAll();
    expEvents.clear();
    levelsGained = 0;
    EXPECT_EQ(gm.AddExp(c.add), c.levelledUp) << c.what;
    EXPECT_EQ(gm.lv, c.endLv) << c.what;
    EXPECT_EQ(gm.exp, c.endExp) << c.what;
    EXPECT_EQ(levelsGained, c.gained) << c.what;
    EXPECT_EQ(Store().GetInt(Constant::LOCAL_DATA_EXP, -1), c.endExp) << c.what;
    // The level is stored only on a level-up.
    EXPECT_EQ(Store().GetInt(Constant::LOCAL_DATA_LEVEL, -1), c.levelledUp ? c.endLv : -1) << c.what;
    // The call announces false first and adds a single true after a level-up, however many levels
    // were passed.
    EXPECT_EQ(expEvents, (c.levelledUp ? std::vector<bool>{false, true} : std::vector<bool>{false})) << c.what;
  }
}

TEST_F(GMTest, AddExpStopsAtALevelThatNeedsNoExperience) {
  // The new row needs 0. After level 1 takes 10 of the 50, the 40 left is above 0, but such a row
  // ends the levelling and is not passed for free.
  Configs::TPlayers.Set("2", {2, 2, 0, 5});
  gm.lv = 1;
  EXPECT_TRUE(gm.AddExp(50));  // passes level 1, then level 2 cannot be passed
  EXPECT_EQ(gm.lv, 2);
  EXPECT_EQ(gm.exp, 40);
  EXPECT_FALSE(gm.AddExp(1));
  EXPECT_EQ(gm.lv, 2);
}

TEST_F(GMTest, DiamondsAreStoredAndAnnounced) {
  gm.Init();
  std::vector<std::pair<int, bool>> gains;
  std::vector<int> spends;
  GlobalEventHandle::add_GetDiamondHandle(Callback<int, bool>(this, [&](int n, bool ani) { gains.push_back({n, ani}); }));
  GlobalEventHandle::add_ConsumeDiamondHandle(Callback<int>(this, [&](int n) { spends.push_back(n); }));
  EXPECT_EQ(gm.AddDiamond(250, true), 250);
  // Having exactly the amount is enough: 250 covers 250 but not 251.
  EXPECT_TRUE(gm.isFullGEM(250));
  EXPECT_FALSE(gm.isFullGEM(251));
  gm.ConsumeGEM(300);  // no check: the caller asks isFullGEM first
  EXPECT_EQ(gm.diamond, -50);
  EXPECT_EQ(Store().GetInt(Constant::LOCAL_DATA_DIAMOND), 0) << "written, and a stored balance below zero reads as none";
  gm.Addmoney(3, false);  // no balance changes
  EXPECT_EQ(gm.diamond, -50);
  // One entry, so neither ConsumeGEM nor Addmoney raised the gain event. Checked before the two
  // large gains below, which would add their own.
  EXPECT_EQ(gains, (std::vector<std::pair<int, bool>>{{250, true}}));
  EXPECT_EQ(spends, std::vector<int>{300});
  // The balance stops at the end of int instead of wrapping round.
  gm.AddDiamond(2'000'000'000, false);
  // The first gain brings -50 to 1,999,999,950. The second would make 3,999,999,950, past the int
  // limit of 2,147,483,647, so the balance stops there.
  gm.AddDiamond(2'000'000'000, false);
  EXPECT_EQ(gm.diamond, std::numeric_limits<int>::max());
}

TEST_F(GMTest, ScoreListsReplaceOnePlace) {
  struct Case {
    // Empty means the key is absent, which is a different start from a stored empty text.
    std::optional<std::string> stored;
    int gameID, score;
    std::string after;
  };
  // Places count from 1, so game 2 changes the middle number, and 0 and 4 are outside the list and
  // change nothing. A lower score replaces a higher one here: 7 becomes 0. That is what separates
  // this list from the records.
  const Case cases[] = {
      {std::nullopt, 1, 120, "120,0,0"},
      {"5,6,7", 2, 80, "5,80,7"},
      {"5,6,7", 3, 0, "5,6,0"},
      {"5,6,7", 4, 99, "5,6,7"},
      {"5,6,7", 0, 99, "5,6,7"},
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    if (c.stored) Store().SetString(Constant::LOCAL_OLDSCORE, *c.stored);
    gm.SaveScore(c.gameID, c.score);
    // The default stands in for a key that was not written.
    EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDSCORE, "0,0,0"), c.after) << c.gameID;
  }
  Store().SetString(Constant::LOCAL_OLDSCORE, "5,6,7");
  EXPECT_EQ(gm.GetScore(1), 5);
  EXPECT_EQ(gm.GetScore(3), 7);
  EXPECT_EQ(gm.GetScore(4), 0);
  EXPECT_EQ(gm.GetScore(0), 0);
}

TEST_F(GMTest, ScoreRecordOnlyRisesAndAnnouncesAllThree) {
  std::vector<GlobalEventHandle::ScoreTexts> events;
  GlobalEventHandle::OnRefreshMaxScoreHandle +=
      Callback<const GlobalEventHandle::ScoreTexts&>(this, [&](const auto& texts) { events.push_back(texts); });
  Store().SetString(Constant::LOCAL_RECORD_SCORE, "100,200,3");
  gm.SaveScoreRecord(1, 100);  // equal: nothing
  gm.SaveScoreRecord(2, 150);  // smaller: nothing
  EXPECT_TRUE(events.empty());
  gm.SaveScoreRecord(1, 101);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_RECORD_SCORE), "101,200,3");
  ASSERT_EQ(events.size(), 1u);
  // The event carries all three records, although just the first one changed.
  EXPECT_EQ(events[0], (GlobalEventHandle::ScoreTexts{"101", "200", "3"}));
  EXPECT_EQ(gm.GetScoreRecord(1), 101);
  EXPECT_EQ(gm.GetScoreRecord(3), 3);
}

TEST_F(GMTest, GameThreeCategoryRecordOnlyRises) {
  // Each category has its own key: the prefix followed by its number.
  const std::string key = std::string(Constant::LOCAL_G003_RECORD_SCORE) + "4";
  // A category with nothing stored reads as -1, which keeps it apart from one with a record of 0.
  EXPECT_EQ(gm.GetG003ScoreRecord(4), -1);
  gm.SaveG003ScoreRecord(4, 0);  // unlocks the category: -1 < 0
  EXPECT_EQ(Store().GetString(key), "0");
  gm.SaveG003ScoreRecord(4, 6);
  gm.SaveG003ScoreRecord(4, 2);
  gm.SaveG003ScoreRecord(4, -1);
  EXPECT_EQ(Store().GetString(key), "6");
  EXPECT_EQ(gm.GetG003ScoreRecord(4), 6);
  EXPECT_EQ(gm.GetG003ScoreRecord(5), -1);
}

TEST_F(GMTest, SaveGameKeepsWhatItIsToldToKeep) {
  // Passed for a coordinate that must not be written. An empty board or life text has the same
  // effect for its own key.
  constexpr float keep = GM::kKeepStoredPosition;
  struct Case {
    std::string board, life;
    float x, y;
    std::vector<const char*> written;
  };
  // 0.0 is a real position and is written, so zero cannot serve as the mark for leaving a
  // coordinate alone.
  const Case cases[] = {
      {"", "", keep, keep, {}},
      {"1,2,3", "", keep, keep, {Constant::LOCAL_OLDGAME}},
      {"", "1,0", keep, 4.5f, {Constant::LOCAL_OLDLIFE, Constant::LOCAL_OLDPOSY}},
      {"", "", 0.0f, 0.0f, {Constant::LOCAL_OLDPOSX, Constant::LOCAL_OLDPOSY}},
      {"9", "8", 1.0f, 2.0f,
       {Constant::LOCAL_OLDGAME, Constant::LOCAL_OLDLIFE, Constant::LOCAL_OLDPOSX, Constant::LOCAL_OLDPOSY}},
  };
  const char* keys[] = {Constant::LOCAL_OLDGAME, Constant::LOCAL_OLDLIFE, Constant::LOCAL_OLDPOSX,
                        Constant::LOCAL_OLDPOSY};
  for (const Case& c : cases) {
    // Without this, keys written by an earlier case would look as if this call had written them.
    Store().DeleteAll();
    gm.SaveGame(c.board, c.life, c.x, c.y);
    for (const char* key : keys) {
      const bool written = std::find(c.written.begin(), c.written.end(), key) != c.written.end();
      EXPECT_EQ(Store().HasKey(key), written) << key << " after SaveGame(\"" << c.board << "\", \"" << c.life << "\")";
    }
  }
  // Reads back what the last case stored, so the case that fills all four keys has to stay at the
  // end of the list.
  EXPECT_EQ(gm.GetSavedGameMap(), "9");
  EXPECT_EQ(gm.GetSavedLife(), "8");
  EXPECT_EQ(gm.GetSavedPos().x, 1.0f);
  EXPECT_EQ(gm.GetSavedPos().y, 2.0f);
  gm.SetSavedGameID(2);
  EXPECT_TRUE(gm.isSavedGame());
  EXPECT_EQ(Store().GetInt(Constant::LOCAL_GAMEID), 2);
}

TEST_F(GMTest, FinishedGamesCountStopsAtTen) {
  EXPECT_TRUE(gm.IsFirstFinishGame());
  gm.SetFirstFinishGame();
  // One finished game still counts as the first; the answer turns false at the second.
  EXPECT_TRUE(gm.IsFirstFinishGame());
  gm.SetFirstFinishGame();
  EXPECT_FALSE(gm.IsFirstFinishGame());
  for (int i = 0; i < 12; ++i) gm.SetFirstFinishGame();
  // Two calls and twelve more make 14, but the stored count stops at 10.
  EXPECT_EQ(Store().GetInt(Constant::LOCAL_ISFRISTFINISH), 10);
}

TEST_F(GMTest, FlagsAndCounters) {
  gm.SetFristGame();
  EXPECT_FALSE(gm.isFirstGame());
  // A 1 marks the share as done and a 0 opens it again.
  gm.ResetFirstShare(1);
  EXPECT_FALSE(gm.isFirstShare());
  gm.ResetFirstShare(0);
  EXPECT_TRUE(gm.isFirstShare());
  gm.AddConsumeCount();
  gm.AddConsumeCount();
  EXPECT_EQ(gm.ConsumeCount(), 2);
  gm.ResetConsumeCount();
  EXPECT_EQ(gm.ConsumeCount(), 0);
  // The draw is from 1 to 99: below 1 never, below 100 always.
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(gm.IsRandomStatus(1));
    EXPECT_TRUE(gm.IsRandomStatus(100));
  }
}

TEST_F(GMTest, SkinsAreStoredAndSwitchingAnnouncesIt) {
  gm.Init();
  int switches = 0;
  GlobalEventHandle::DoTransiformSkin += Callback<>(this, [&] { ++switches; });
  gm.SetLocalSkinID(2);
  EXPECT_EQ(gm.GetLocalSkinID(), 2);
  EXPECT_EQ(Store().GetInt(Constant::LOCALDATA_SKIN_ID), 2);
  EXPECT_EQ(switches, 1);
  // Skins count from 1, so this changes the second number of the default "0,1".
  gm.SetSkinData(2, 0);
  gm.SetSkinData(3, 2);  // no third skin: nothing
  EXPECT_EQ(Store().GetString(Constant::LOCALDATA_SKIN_DATA), "0,0");
  EXPECT_EQ(gm.GetSkinFreeTime(1), testsupport::DefaultNow());  // "-1" reads as now
  gm.SetSkinFreeTime(2, MakeLocalDate(2026, 3, 2));
  // Storing a date for skin 2 rewrites the whole pair, so the "-1" of skin 1, read as now, is
  // stored as today's date.
  EXPECT_EQ(Store().GetString(Constant::LOCALDATA_SKIN_FREE_TIME), "2026-03-14,2026-03-02");
  EXPECT_EQ(gm.GetSkinFreeTime(2), MakeLocalDate(2026, 3, 2));
}

// A trial ends on the first check made four or more calendar days after its start date.
TEST_F(GMTest, SkinTrialsExpireOnTheFourthDay) {
  struct Case {
    const char* freeTime;
    const char* skinData;
    int skinInUse;
    const char* afterData;
    int afterSkin;
  };
  // Today is 2026-03-14 and a 2 in the skin data marks a trial. From 11 March three days have
  // passed and the 2 stays; from 10 March it is four and the 2 turns into 1. The skin in use goes
  // back to 1 when its own trial ends.
  const Case cases[] = {
      {"-1,2026-03-11", "0,2", 2, "0,2", 2},          // three days ago: still on
      {"-1,2026-03-10", "0,2", 2, "0,1", 1},          // four days ago: over, back to skin 1
      {"-1,2026-03-10", "0,2", 1, "0,1", 1},          // over while another skin is in use
      {"2026-03-01,2026-03-01", "2,0", 1, "1,0", 1},  // skin 1 on trial
      {"-1,-1", "0,2", 2, "0,2", 2},                  // no start date: reads as now
      {"-1,2026-03-01", "0,1", 1, "0,1", 1},          // not on trial
  };
  for (const Case& c : cases) {
    Store().SetString(Constant::LOCALDATA_SKIN_FREE_TIME, c.freeTime);
    Store().SetString(Constant::LOCALDATA_SKIN_DATA, c.skinData);
    // Set straight on the field, so no switch is announced and the case starts with the skin it
    // names.
    gm.m_skinID = c.skinInUse;
    gm.ResetSkinFreeTime();
    EXPECT_EQ(Store().GetString(Constant::LOCALDATA_SKIN_DATA), c.afterData) << c.freeTime << " " << c.skinData;
    EXPECT_EQ(gm.GetLocalSkinID(), c.afterSkin) << c.freeTime << " " << c.skinData;
  }
}

TEST_F(GMTest, WritingTheModeSendsTheElevenEventsEveryTime) {
  RecordingAnalyticsSink sink;
  AnalyticsSink::Install(&sink);
  std::vector<bool> applied;
  GM::ApplyModeHandle += Callback<bool>(this, [&](bool mode) { applied.push_back(mode); });

  GM::SetIsBpackage1(false);
  GM::SetIsBpackage1(false);
  GM::SetIsBpackage1(true);

  EXPECT_TRUE(GM::IsBpackage1());
  EXPECT_FALSE(gm.isFirstGame());
  // Writing false a second time is applied again: the mode is not compared with the one already
  // set.
  EXPECT_EQ(applied, (std::vector<bool>{false, false, true}));
  // Three writes of eleven events. This has to stop the test on failure, because the ranges and
  // the index 22 below would otherwise run past the end.
  ASSERT_EQ(sink.events.size(), 33u);
  const std::vector<RecordingAnalyticsSink::Event> firstAnswer(sink.events.begin(), sink.events.begin() + 11);
  const std::vector<RecordingAnalyticsSink::Event> secondAnswer(sink.events.begin() + 11, sink.events.begin() + 22);
  EXPECT_EQ(firstAnswer, secondAnswer);
  // The first event names the mode: "B" for false and "A" for true.
  EXPECT_EQ(firstAnswer[0], (RecordingAnalyticsSink::Event{"B", {}}));
  EXPECT_EQ(firstAnswer[1], (RecordingAnalyticsSink::Event{"AdSource_Admob", {{"AdSource_Admob", "Pellam"}}}));
  const char* revenueSources[] = {"AdSource_Unity",     "AdSource_Ironsource", "AdSource_Applovin",
                                  "AdSource_Mintegral", "AdSource_Adconlony",  "AdSource_Chartboost",
                                  "AdSource_Vungle",    "AdSource_Facebook",   "AdSource_Pangle"};
  // The nine sources fill places 2 to 10, after the mode event and the Admob one.
  for (size_t i = 0; i < std::size(revenueSources); ++i) {
    EXPECT_EQ(firstAnswer[2 + i], (RecordingAnalyticsSink::Event{revenueSources[i], {{revenueSources[i], "Revenue"}}}));
  }
  // Index 22 is the first event of the third write, the one that set the mode to true.
  EXPECT_EQ(sink.events[22].name, "A");
}

TEST(GMModeTest, ModeStartsTrueInEveryRun) {
  // The test before may have written it; every run (and test) starts in mode A.
  EXPECT_TRUE(GM::IsBpackage1());
  GM::SetIsBpackage1(false);
  // The reset alone must bring the mode back to true; nothing in between writes it.
  platform::Singletons::ResetAll();
  EXPECT_TRUE(GM::IsBpackage1());
}

// A damaged store reads as the key's default, logs one line naming the key and carries on.
TEST_F(GMTest, DamagedStoredTextsReadAsTheirDefaults) {
  struct Case {
    const char* key;
    const char* text;
    // Gets the profile as an argument because each case runs on a new one, made after the reset in
    // the loop.
    std::function<void(GM&)> check;
  };
  const Case cases[] = {
      {Constant::LOCAL_OLDSCORE, "abc",
       [](GM& g) {
         EXPECT_EQ(g.GetScore(1), 0);
         g.SaveScore(2, 50);
         // Saving starts from the default list and not from the damaged text, so the other two
         // places become 0.
         EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDSCORE), "0,50,0");
       }},
      {Constant::LOCAL_OLDSCORE, "1,2", [](GM& g) { EXPECT_EQ(g.GetScore(1), 0); }},
      {Constant::LOCAL_OLDSCORE, "", [](GM& g) { EXPECT_EQ(g.GetScore(3), 0); }},
      {Constant::LOCAL_RECORD_SCORE, "7,,9",
       [](GM& g) {
         // The third entry, 9, is readable by itself, but one bad entry spoils the list as a
         // whole, so it reads as 0.
         EXPECT_EQ(g.GetScoreRecord(3), 0);
         g.SaveScoreRecord(1, 5);
         EXPECT_EQ(Store().GetString(Constant::LOCAL_RECORD_SCORE), "5,0,0");
       }},
      {"LocalData_G003_Record_Score_2", "two",
       [](GM& g) {
         EXPECT_EQ(g.GetG003ScoreRecord(2), -1);
         // The damaged text counts as -1, so a score of 0 is still a rise and replaces it.
         g.SaveG003ScoreRecord(2, 0);
         EXPECT_EQ(Store().GetString("LocalData_G003_Record_Score_2"), "0");
       }},
      {Constant::LOCALDATA_SKIN_DATA, "1", [](GM& g) { EXPECT_EQ(g.GetSkinData(), (std::vector<int>{0, 1})); }},
      {Constant::LOCALDATA_SKIN_FREE_TIME, "2026-13-45,-1",
       [](GM& g) { EXPECT_EQ(g.GetSkinFreeTime(1), testsupport::DefaultNow()); }},
      {Constant::LOCALDATA_SKIN_FREE_TIME, "2026-03-01",
       [](GM& g) {
         // Skin 2 is on trial but the stored text has just one date. If the trial took that date,
         // it would have run out on 14 March.
         Store().SetString(Constant::LOCALDATA_SKIN_DATA, "0,2");
         g.ResetSkinFreeTime();  // reads as "-1,-1": no trial has run out
         EXPECT_EQ(Store().GetString(Constant::LOCALDATA_SKIN_DATA), "0,2");
       }},
      {Constant::LOCAL_DATA_INITTIME, "yesterday",
       [](GM& g) {
         EXPECT_EQ(g.GetInstallTime(), testsupport::DefaultNow());
         EXPECT_TRUE(g.IsNewUser());
         g.Init();  // stores a real install date over the damaged one
         EXPECT_EQ(Store().GetString(Constant::LOCAL_DATA_INITTIME), "2026-03-14");
       }},
  };
  for (const Case& c : cases) {
    platform::Singletons::ResetAll();  // a fresh profile and a fresh once-per-key log
    Store().DeleteAll();
    Store().SetString(c.key, c.text);
    auto log = platform::LogCapture::Attach();
    // Fetched anew, since the reset above has dropped the profile the fixture refers to.
    c.check(GM::GetInstance());
    log->Detach();
    int lines = 0;
    // Several checks read the damaged key more than once, so a total of one shows that repeats are
    // not logged.
    for (const std::string& line : log->Lines()) lines += line.find(c.key) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << c.key << " = \"" << c.text << "\"";
  }
}

TEST_F(GMTest, StoredNumbersOutOfRangeLoadAsTheirDefaults) {
  Store().SetInt(Constant::LOCAL_DATA_LEVEL, 0);
  Store().SetInt(Constant::LOCAL_GAMEID, 7);
  Store().SetInt(Constant::LOCALDATA_SKIN_ID, 9);
  // A value within range among the bad ones: it must load as stored, so a bad neighbour does not
  // reset the whole profile.
  Store().SetInt(Constant::LOCAL_DATA_DIAMOND, 42);
  auto log = platform::LogCapture::Attach();
  // The numbers were stored after the profile object was made, so it is Init that reads them and
  // logs the bad ones. The capture has to be attached before it.
  gm.Init();
  log->Detach();
  EXPECT_EQ(gm.lv, 1);
  EXPECT_EQ(gm.m_gameId, 0);
  EXPECT_EQ(gm.m_skinID, 1);
  EXPECT_EQ(gm.diamond, 42);
  EXPECT_TRUE(log->Contains(Constant::LOCAL_DATA_LEVEL));
  EXPECT_TRUE(log->Contains(Constant::LOCAL_GAMEID));
  EXPECT_TRUE(log->Contains(Constant::LOCALDATA_SKIN_ID));
}

}  // namespace
