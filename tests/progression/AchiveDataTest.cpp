// The achievement store: first start, progress and its events, claiming along a chain,
// chains that grow, damaged stored entries, the level gains of the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/GM.h"
#include "platform/Log.h"
#include "progression/AchiveData.h"
#include "progression/DotManager.h"
#include "progression/ProgressFixture.h"
#include "support/TestSupport.h"

namespace {

using Achive = AchiveData;

// store is bound when the fixture is built, to the singleton of that moment. After
// Singletons::ResetAll() a test must ask GetInstance() again or read the stored text instead.
class AchiveDataTest : public ProgressFixture {
 protected:
  AchiveData& store = AchiveData::GetInstance();
};

// A stored entry reads kind, value, tier id, status. The status is -1 in progress, -2 once the
// target is reached and -3 once claimed with no further tier to move to. Kind 1 counts the level
// and so begins at 1, the others at 0.
TEST_F(AchiveDataTest, FirstStartWritesOneEntryPerKindAtItsChainHead) {
  AchiveData::Initialize();
  const std::vector<std::string> expected = {"1,1,10101,-1", "2,0,10201,-1", "3,0,10301,-1",
                                             "4,0,10401,-1", "5,0,10501,-1", "6,0,10601,-1"};
  for (int type = 1; type <= 6; ++type) {
    EXPECT_EQ(StoredAchive(type), expected[type - 1]) << type;
    EXPECT_EQ(store.Get(type), Achive::ConvertLocalData(expected[type - 1])) << type;
  }
  EXPECT_EQ(store.achives.size(), 6u);
  EXPECT_TRUE(achiveEvents.empty());
}

TEST_F(AchiveDataTest, StoredEntriesAreTakenAsTheyAre) {
  testsupport::Store().SetString(Achive::GetLocalKey(3), "3,9,10304,-2");
  testsupport::Store().SetString(Achive::GetLocalKey(5), "5,-20,10501,-1");
  AchiveData::Initialize();
  EXPECT_EQ(store.Get(3), (LocalData{3, 9, 10304, -2}));
  EXPECT_TRUE(store.isFinised(3));
  EXPECT_EQ(store.Get(5), (LocalData{5, -20, 10501, -1}));
  EXPECT_EQ(store.Get(7), LocalData{});  // not a kind
  EXPECT_FALSE(store.isFinised(7));
}

TEST_F(AchiveDataTest, AddSumsOrReplacesAndIgnoresUnknownKinds) {
  AchiveData::Initialize();
  // The third argument chooses the rule: true adds to the value (0 + 3 + 4 = 7), false puts the
  // new number in its place.
  store.Add(2, 3, true);
  store.Add(2, 4, true);
  EXPECT_EQ(store.Get(2).value, 7);
  store.Add(3, 12, false);
  store.Add(3, 9, false);  // lowers: raising to the maximum is the callers' rule
  EXPECT_EQ(store.Get(3).value, 9);
  EXPECT_EQ(StoredAchive(3), "3,9,10301,-2");

  achiveEvents.clear();
  store.Add(7, 1, true);
  store.Add(0, 1, true);
  EXPECT_TRUE(achiveEvents.empty());
  EXPECT_EQ(StoredAchive(7), "nil");
  EXPECT_FALSE(store.Finish(7));
}

// Two writes and two events for an entry in progress; the dot is looked at between them,
// before the status moves, so the dot of a just reached tier lights at the next check
// (the next Add of any kind, a claim, or the daily refresh).
TEST_F(AchiveDataTest, ReachingATargetRaisesTwoEventsAroundTheDotCheck) {
  AchiveData::Initialize();
  store.Add(1, 4, true);  // level 5: the first tier's target
  // Each RefreshSeen holds the kind, the entry's text and the dot as they were when the event was
  // raised. The value 5 goes out with the old status first, then with -2.
  EXPECT_EQ(achiveEvents, (std::vector<RefreshSeen>{{1, "1,5,10101,-1", false}, {1, "1,5,10101,-2", false}}));
  EXPECT_TRUE(store.isFinised(1));
  EXPECT_FALSE(DotManager::GetInstance().IsAchiveDotShown());

  achiveEvents.clear();
  store.Add(2, 1, true);
  // Kind 2 is still in progress; the dot check inside its Add finds kind 1 at -2, so the dot
  // lights between the two events.
  EXPECT_EQ(achiveEvents, (std::vector<RefreshSeen>{{2, "2,1,10201,-1", false}, {2, "2,1,10201,-1", true}}));
  EXPECT_TRUE(DotManager::GetInstance().IsAchiveDotShown());
}

TEST_F(AchiveDataTest, ReachedAndClaimedEntriesTakeTheValueButKeepTheirStatus) {
  testsupport::Store().SetString(Achive::GetLocalKey(3), "3,9,10304,-2");
  testsupport::Store().SetString(Achive::GetLocalKey(6), "6,8192,10607,-3");
  AchiveData::Initialize();
  store.Add(3, 2, false);
  store.Add(6, 16384, false);
  // With status -2 or -3 an Add raises a single event. Kind 3 falls from 9 to 2 and stays reached;
  // the dot check follows its event, so only kind 6's event sees the dot lit.
  EXPECT_EQ(achiveEvents, (std::vector<RefreshSeen>{{3, "3,2,10304,-2", false}, {6, "6,16384,10607,-3", true}}));
}

TEST_F(AchiveDataTest, ClaimingPastSeveralTiersMovesOneTierPerClaim) {
  AchiveData::Initialize();
  store.Add(1, 24, true);  // level 25: past the targets 5, 10 and 20, short of 30
  ASSERT_TRUE(store.isFinised(1));
  DotManager::GetInstance().CheckAchiev();

  // Each claim moves to the next tier and measures the same 25 against that tier's target: 10 and
  // 20 are reached, giving -2; 30 is not, giving -1, and a further claim is refused.
  EXPECT_TRUE(store.Finish(1));
  EXPECT_EQ(StoredAchive(1), "1,25,10102,-2");
  EXPECT_TRUE(store.Finish(1));
  EXPECT_EQ(StoredAchive(1), "1,25,10103,-2");
  EXPECT_TRUE(DotManager::GetInstance().IsAchiveDotShown());
  EXPECT_TRUE(store.Finish(1));
  EXPECT_EQ(StoredAchive(1), "1,25,10104,-1");
  EXPECT_FALSE(DotManager::GetInstance().IsAchiveDotShown());
  EXPECT_FALSE(store.Finish(1));
  EXPECT_EQ(StoredAchive(1), "1,25,10104,-1");
  EXPECT_EQ(achiveEvents.size(), 2u);  // only the Add's: a claim raises none
}

TEST_F(AchiveDataTest, TheLastTierEndsTheChainAndLaterProgressOnlyCounts) {
  testsupport::Store().SetString(Achive::GetLocalKey(4), "4,99,10406,-1");
  AchiveData::Initialize();
  store.Add(4, 1, true);
  ASSERT_TRUE(store.Finish(4));
  // 10406 has no next tier here, so the claim keeps the tier id and writes -3.
  EXPECT_EQ(StoredAchive(4), "4,100,10406,-3");
  EXPECT_FALSE(store.Finish(4));

  achiveEvents.clear();
  store.Add(4, 50, true);
  EXPECT_EQ(achiveEvents, (std::vector<RefreshSeen>{{4, "4,150,10406,-3", false}}));
  EXPECT_FALSE(store.isFinised(4));
}

TEST_F(AchiveDataTest, AClaimedChainMovesOnWhenTheTableGainsATier) {
  struct Case {
    int value;
    std::string expected;
  };
  for (const Case& c : {Case{120, "4,120,10407,-1"}, Case{200, "4,200,10407,-2"}}) {
    platform::Singletons::ResetAll();
    Configs::LoadAchives();
    // In a row the third number is the next tier's id, 0 at the end of a chain, and the fourth is
    // the target.
    Configs::TAchives.Set("10406", {10406, 4, 10407, 100, 250, "TXT_NO_70004", "TXT_NO_70406"});
    Configs::TAchives.Set("10407", {10407, 4, 0, 150, 300, "TXT_NO_70004", "TXT_NO_70406"});
    testsupport::Store().SetString(Achive::GetLocalKey(4), "4," + std::to_string(c.value) + ",10406,-3");
    AchiveData::Initialize();
    // Initialize() moves the claimed entry on to 10407 and keeps its value: 120 is short of 150,
    // so -1; 200 is past it, so -2.
    EXPECT_EQ(StoredAchive(4), c.expected) << c.value;
    EXPECT_EQ(AchiveData::GetInstance().Get(4), Achive::ConvertLocalData(c.expected));
  }
}

TEST_F(AchiveDataTest, AChainWhoseNextTierIsMissingEndsThereUntilTheTierExists) {
  Configs::TAchives.Set("10406", {10406, 4, 10407, 100, 250, "TXT_NO_70004", "TXT_NO_70406"});
  testsupport::Store().SetString(Achive::GetLocalKey(4), "4,100,10406,-2");
  AchiveData::Initialize();
  // 10406 points to 10407, which has no row. The claim still succeeds and the entry rests at -3 on
  // 10406, the state from which a later Initialize() moves on once the row exists.
  EXPECT_TRUE(store.Finish(4));
  EXPECT_EQ(StoredAchive(4), "4,100,10406,-3");
}

TEST_F(AchiveDataTest, DamagedStoredEntriesStartAfreshWithOneLogLineEach) {
  // Besides text that does not parse, well-formed entries count as damaged when they name another
  // kind, another kind's tier, an unknown tier or an unknown status. A space before a number is
  // damage too.
  const std::vector<std::string> damaged = {"garbage",
                                            "1,2,3",
                                            "1,a,10101,-1",
                                            "",
                                            "2,5,10201,-1" /* kind 2's */,
                                            "1,5,10201,-1" /* kind 2's tier */,
                                            "1,5,99999,-1",
                                            "1,5,10101,7",
                                            "1, 5,10101,-1"};
  for (const std::string& text : damaged) {
    platform::Singletons::ResetAll();
    Configs::LoadAchives();
    // Attached after the table load, so that only lines logged from here on are counted.
    auto log = platform::LogCapture::Attach();
    testsupport::Store().SetString(Achive::GetLocalKey(1), text);
    AchiveData::Initialize();
    EXPECT_EQ(StoredAchive(1), "1,1,10101,-1") << text;
    const auto lines = log->Lines();
    EXPECT_EQ(lines.size(), 1u) << text;
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("LocalData_Achive_1"), std::string::npos) << lines[0];
    }
    log->Detach();
  }
}

TEST_F(AchiveDataTest, ExtraPartsAfterTheFourNumbersAreIgnored) {
  testsupport::Store().SetString(Achive::GetLocalKey(2), "2,40,10201,-1,9");
  AchiveData::Initialize();
  EXPECT_EQ(store.Get(2), (LocalData{2, 40, 10201, -1}));
}

TEST_F(AchiveDataTest, ProgressStopsAtTheTopOfInt) {
  testsupport::Store().SetString(Achive::GetLocalKey(2), "2,2147483000,10208,-3");
  AchiveData::Initialize();
  store.Add(2, 1000, true);
  // 2147483000 + 1000 passes the largest int by 353, and signed overflow is undefined, so the sum
  // is held at 2147483647.
  EXPECT_EQ(StoredAchive(2), "2,2147483647,10208,-3");
}

TEST_F(AchiveDataTest, EveryLevelTheProfileGainsCountsForKindOne) {
  Configs::LoadPlayers();
  AchiveData::Initialize();
  AchiveData::Initialize();  // a second start-up does not count twice
  GM& gm = GM::GetInstance();
  gm.Init();
  const int before = gm.lv;
  int exp = 0;
  // Adds up what three levels need, so that a single AddExp() call crosses them all.
  for (int level = before; level < before + 3; ++level) exp += Configs::TPlayers.Find(level)->Exp;
  gm.AddExp(exp + 1);
  ASSERT_EQ(gm.lv, before + 3);
  // 1 at the start plus one per level gained is 4. Had the second Initialize() made each level
  // count twice, this would be 7.
  EXPECT_EQ(store.Get(1).value, 4);
}

}  // namespace
