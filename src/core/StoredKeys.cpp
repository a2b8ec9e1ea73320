// The rule of each stored int and float key: its range, and whether a value above it
// clamps (progress kept) or reads as the default.
#include "core/StoredKeys.h"

#include <limits>

#include "core/Constant.h"
#include "core/Language.h"
#include "platform/StoredKeyRules.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
// Positions on the design canvas (720 x 1280 around its centre) with a generous margin.
constexpr float kFarthestPosition = 4000.0f;
constexpr int kLastGameId = 3;
constexpr int kSkinCount = 2;
constexpr int kMaxFinishCount = 10;
constexpr int kLoginDays = 7;
constexpr const char* kCashBalanceKey = "LocalData_gem";

}  // namespace

void StoredKeys::DefineRules() {
  using platform::StoredKeyRules;
  using Above = StoredKeyRules::Above;
  // The profile.
  StoredKeyRules::DefineInt(Constant::LOCAL_DATA_LEVEL, 1, Constant::CONSTANT_MAXLV, Above::Clamp);
  StoredKeyRules::DefineInt(Constant::LOCAL_DATA_DIAMOND, 0, kIntMax, Above::Clamp);
  StoredKeyRules::DefineInt(Constant::LOCAL_DATA_EXP, 0, kIntMax, Above::Clamp);
  StoredKeyRules::DefineInt(Constant::LOCAL_GAMEID, 0, kLastGameId);
  StoredKeyRules::DefineInt(Constant::LOCALDATA_SKIN_ID, 1, kSkinCount);
  StoredKeyRules::DefineInt(Constant::LOCAL_FIRSTGAME, 0, 1);
  StoredKeyRules::DefineInt(Constant::LOCAL_ISFRISTFINISH, 0, kMaxFinishCount, Above::Clamp);
  StoredKeyRules::DefineInt(Constant::LOCALDATA_FIRSTSHARE, 0, 1);
  StoredKeyRules::DefineInt(Constant::LOCAL_SERIALLOGIN, 0, kLoginDays);
  // Settings.
  StoredKeyRules::DefineInt(Constant::LOCAL_SWITCH_MUSIC, Constant::SWITCH_CLOSE, Constant::SWITCH_OPEN);
  StoredKeyRules::DefineInt(Constant::LOCAL_SWITCH_EFFECT, Constant::SWITCH_CLOSE, Constant::SWITCH_OPEN);
  StoredKeyRules::DefineInt(Constant::LOCAL_REDUCED_MOTION, 0, 1);
  StoredKeyRules::DefineInt(Constant::LOCAL_COLOR_AID, 0, 1);
  StoredKeyRules::DefineIntSet(Constant::LOCAL_LANUAGE_ID,
                               {Language::kChinese, Language::kEnglish, Language::kIndonesian, Language::kJapanese,
                                Language::kPortuguese, Language::kRussian, Language::kChineseSimplified,
                                Language::kChineseTraditional});
  // The first-play guides.
  StoredKeyRules::DefineInt(Constant::LOCALDATA_GUIDEKEY_01, 0, 1);
  StoredKeyRules::DefineInt(Constant::LOCALDATA_GUIDEKEY_0102, 0, 1);
  StoredKeyRules::DefineInt(Constant::LOCALDATA_GUIDEKEY_02, 0, 1);
  // Game 2's saved position.
  StoredKeyRules::DefineFloat(Constant::LOCAL_OLDPOSX, -kFarthestPosition, kFarthestPosition);
  StoredKeyRules::DefineFloat(Constant::LOCAL_OLDPOSY, -kFarthestPosition, kFarthestPosition);
  // The cash layer's balance in dollars: any finite amount from 0 (the layer caps what it adds).
  StoredKeyRules::DefineFloat(kCashBalanceKey, 0.0f, std::numeric_limits<float>::max());
}
