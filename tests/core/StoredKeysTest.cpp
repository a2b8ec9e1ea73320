// Stored values outside their keys' ranges, as a hand-edited or damaged store holds them:
// each reads as its key's default, or clamped where that keeps progress, with one log
// line per key and run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/StoredKeys.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace {

// Writes bad values straight into the store and checks what comes back through GetInt and through
// GM. StoredKeys::DefineRules attaches a range to each key; the write keeps the raw value and the
// read corrects it. The first tests define the rules themselves, and the last goes through GM's
// Init as the game does. The log is captured to show that repeated reads of a bad key do not flood
// it.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

platform::KeyValueStore& Store() { return testsupport::Store(); }

size_t LinesNaming(platform::LogCapture& log, const std::string& key) {
  size_t n = 0;
  // The quotes are part of the search, so a key that is only the beginning of a longer key is not
  // counted. A line naming the key twice still counts once.
  for (const std::string& line : log.Lines()) n += line.find("\"" + key + "\"") != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace

TEST(StoredKeys, IntsOutsideTheirRangeReadAsTheDefaultOrClamped) {
  StoredKeys::DefineRules();
  struct Case {
    const char* key;
    int stored, defaultValue, want;
  };
  // The wanted column shows which way each key goes: level 12345 becomes 120 and 500 becomes 10 by
  // clamping, while switch 5 and language 99 fall back to their defaults. Rows such as 57 or the
  // switch at 0 are in range and must pass unchanged.
  const Case cases[] = {
      {Constant::LOCAL_DATA_LEVEL, 12345, 1, Constant::CONSTANT_MAXLV},  // above the cap: clamped, progress kept
      {Constant::LOCAL_DATA_LEVEL, kIntMin, 1, 1},
      {Constant::LOCAL_DATA_LEVEL, 57, 1, 57},
      {Constant::LOCAL_DATA_DIAMOND, -7, 0, 0},
      {Constant::LOCAL_DATA_DIAMOND, kIntMax, 0, kIntMax},
      {Constant::LOCAL_DATA_EXP, -1, 0, 0},
      {Constant::LOCAL_SWITCH_MUSIC, 5, Constant::SWITCH_OPEN, Constant::SWITCH_OPEN},
      {Constant::LOCAL_SWITCH_EFFECT, -1, Constant::SWITCH_OPEN, Constant::SWITCH_OPEN},
      {Constant::LOCAL_SWITCH_EFFECT, 0, Constant::SWITCH_OPEN, 0},
      {Constant::LOCAL_LANUAGE_ID, 99, Language::kEnglish, Language::kEnglish},
      {Constant::LOCAL_LANUAGE_ID, Language::kRussian, Language::kEnglish, Language::kRussian},
      {Constant::LOCALDATA_SKIN_ID, 9, 1, 1},
      {Constant::LOCAL_SERIALLOGIN, 8, 0, 0},
      {Constant::LOCALDATA_GUIDEKEY_0102, 7, 0, 0},
      {Constant::LOCAL_ISFRISTFINISH, 500, 0, 10},
  };
  for (const Case& c : cases) {
    // Several rows share a key, so the trace needs the stored value as well to tell which one
    // failed.
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    Store().SetInt(c.key, c.stored);
    EXPECT_EQ(Store().GetInt(c.key, c.defaultValue), c.want);
  }
}

TEST(StoredKeys, GameTwosPositionMustBeAFiniteNumberOnTheCanvas) {
  StoredKeys::DefineRules();
  // NaN compares false with everything, so a test for below the minimum or above the maximum would
  // let it through. -1e30 is finite but far off the canvas.
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f}) {
    Store().SetFloat(Constant::LOCAL_OLDPOSX, bad);
    Store().SetFloat(Constant::LOCAL_OLDPOSY, 120.5f);
    const SavedPosition pos = GM::GetInstance().GetSavedPos();
    EXPECT_EQ(pos.x, 0.0f) << bad;
    // The axes are judged separately: a bad x does not cost the player a good y.
    EXPECT_EQ(pos.y, 120.5f);
  }
}

TEST(StoredKeys, OneLogLinePerKeyAndRun) {
  StoredKeys::DefineRules();
  Store().SetInt(Constant::LOCAL_DATA_DIAMOND, -100);
  Store().SetInt(Constant::LOCAL_DATA_LEVEL, 999);
  // Attached after the writes, so the counted lines come from the reads below.
  auto log = platform::LogCapture::Attach();
  for (int i = 0; i < 3; ++i) {
    Store().GetInt(Constant::LOCAL_DATA_DIAMOND);
    Store().GetInt(Constant::LOCAL_DATA_LEVEL, 1);
  }
  log->Detach();
  EXPECT_EQ(LinesNaming(*log, Constant::LOCAL_DATA_DIAMOND), 1u);
  EXPECT_EQ(LinesNaming(*log, Constant::LOCAL_DATA_LEVEL), 1u);
  // 999 is above the level cap, and the line must report the value actually handed out.
  EXPECT_TRUE(log->Contains("reading it as 120"));
}

TEST(StoredKeys, TheProfileLoadsWithoutNegativeOrWrappedNumbers) {
  Store().SetInt(Constant::LOCAL_DATA_LEVEL, 12345);
  Store().SetInt(Constant::LOCAL_DATA_DIAMOND, -5);
  Store().SetInt(Constant::LOCAL_DATA_EXP, -9);
  // One score per game, separated by commas and counted from 1: game 1 holds -5 and reads as 0,
  // game 2 keeps its 30. One bad entry must not spoil its neighbours.
  Store().SetString(Constant::LOCAL_OLDSCORE, "-5,30,-1");
  Store().SetString(Constant::LOCAL_RECORD_SCORE, "10,-2,3");
  Store().SetString(std::string(Constant::LOCAL_G003_RECORD_SCORE) + "1", "-99");
  GM& gm = GM::GetInstance();
  // DefineRules is not called in this test, so the ranges must be in force by the time Init reads
  // the profile.
  gm.Init();
  EXPECT_EQ(gm.lv, Constant::CONSTANT_MAXLV);
  EXPECT_EQ(gm.diamond, 0);
  EXPECT_EQ(gm.exp, 0);
  EXPECT_EQ(gm.GetScore(1), 0);
  EXPECT_EQ(gm.GetScore(2), 30);
  EXPECT_EQ(gm.GetScoreRecord(2), 0);
  EXPECT_EQ(gm.GetScoreRecord(3), 3);
  // Unlike the other records, a negative one here reads as -1 and not as 0.
  EXPECT_EQ(gm.GetG003ScoreRecord(1), -1);
}
