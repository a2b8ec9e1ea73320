// The achievement store: one entry per achievement kind, walking up that kind's chain of tiers.
//
// Every change is written through to the key-value store at once, raised as
// OnRefreshAchiveHandle (where the Add rules say) and re-checks the achievement dot.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "progression/LocalData.h"

class AchiveData {
 public:
  static constexpr int ACHIVE_STATUS_FINISHING = -1;  // the target is still ahead
  static constexpr int ACHIVE_STATUS_FINISHED = -2;   // the target is reached; claimable
  static constexpr int ACHIVE_STATUS_RECEIVED = -3;   // claimed, and the chain has no further tier

  // Entries by the decimal text of the achievement kind ("1" to "6").
  std::map<std::string, LocalData> achives;

  static AchiveData& GetInstance();
  // Creates the store if needed, reads it against the TAchives table and starts counting
  // the profile's level gains as kind 1. Once, at start-up, after the profile.
  static void Initialize();

  void Read();
  // A copy of the entry; the all-zero record for a kind the store does not hold.
  LocalData Get(int type) const;
  bool isFinised(int type) const;
  // Progress: adds `value` to the stored value when isMerge, else replaces it.
  void Add(int type, int value, bool isMerge);
  // Claims a reached tier and moves on along the chain; false when nothing was due.
  bool Finish(int type);
  // Moves a claimed entry on to a tier that the configuration has gained since.
  void Update(int type);

  // "LocalData_Achive_{type}".
  static std::string GetLocalKey(int key);
  // "nil" and every text that is not four integers read as the all-zero record.
  static LocalData ConvertLocalData(std::string_view str);

 private:
  void SetLocalData(int type, int value, int id, int status);
  void Store(const LocalData& entry);
  LocalData GetLocalData(int type) const;
  LocalData* Find(int type);

  static inline std::unique_ptr<AchiveData> m_instance;
};
