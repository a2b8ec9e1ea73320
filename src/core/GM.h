// The player profile: diamonds, level and experience, the saved game, scores, skins, flags.
//
// Every value is mirrored in the key-value store the moment it changes. Stored texts are
// read as outside input: one that does not parse reads as its key's default (StoredText).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventSlot.h"
#include "platform/Clock.h"
#include "platform/Random.h"

struct SavedPosition {
  float x = 0.0f;
  float y = 0.0f;
};

class GM {
 public:
  // A coordinate of SaveGame with this value keeps the stored one.
  static constexpr float kKeepStoredPosition = -9999999.0f;
  // How long a skin trial lasts before the check that ends it (it ends on day 4 or later).
  static constexpr int kSkinTrialDays = 3;

  int diamond = 800;
  int lv = 1;
  int exp = 0;
  int m_consumeCount = 0;  // continues bought with diamonds in the running game; not stored
  int dieThree = 0;        // continues taken through the continue screen; not stored
  int m_gameId = 0;        // the saved game: 0 none, 1, 2 or 3
  int m_skinID = 1;
  platform::Random m_random;

  // Raised once for every level gained by AddExp (progression counts achievement kind 1 here).
  // Add a listener once: removing it first makes that safe to repeat.
  static inline EventSlot<> LevelGainedHandle{SlotLifetime::Process};
  // Raised last when IsBpackage1 is written, with the new value (true: mode A, the plain
  // game; false: mode B). The cash layer shows its mode-dependent views on false.
  static inline EventSlot<bool> ApplyModeHandle{SlotLifetime::Process};

  static GM& GetInstance();

  bool Init();
  void LoadLocalData();
  void SaveInstallTime();
  platform::TimePoint GetInstallTime();
  bool IsNewUser();

  int AddDiamond(int value, bool isPlayAni);
  void ConsumeGEM(int value);
  bool isFullGEM(int value) const { return diamond >= value; }
  void Addmoney(int value, bool isPlayAni);

  bool AddExp(int value);

  void ResetConsumeCount() { m_consumeCount = 0; }
  void AddConsumeCount() { ++m_consumeCount; }
  int ConsumeCount() const { return m_consumeCount; }
  void SetConsumeCount(int value) { m_consumeCount = value; }
  int DieThree() const { return dieThree; }
  void SetDieThree(int value) { dieThree = value; }
  void ResetToNewGame() {}

  bool isSavedGame() const { return GetSavedGameID() != 0; }
  int GetSavedGameID() const { return m_gameId; }
  void SetSavedGameID(int value);
  std::string GetSavedGameMap() const;
  std::string GetSavedLife() const;
  SavedPosition GetSavedPos() const;
  void SaveGame(const std::string& value, const std::string& life, float x, float y);

  void SaveScore(int gameID, int score);
  int GetScore(int gameID);
  void SaveScoreRecord(int gameID, int score);
  int GetScoreRecord(int gameID);
  void SaveG003ScoreRecord(int LvID, int CheckPoint);
  int GetG003ScoreRecord(int LvID);

  bool isFirstGame() const;
  void SetFristGame();
  bool IsFirstFinishGame() const;
  void SetFirstFinishGame();
  bool isFirstShare() const;
  void ResetFirstShare(int value);
  bool IsRandomStatus(int value);

  int GetLocalSkinID() const { return m_skinID; }
  void SetLocalSkinID(int id);
  std::vector<int> GetSkinData();
  void SetSkinData(int skinID, int status);
  platform::TimePoint GetSkinFreeTime(int skinID);
  void SetSkinFreeTime(int skinID, platform::TimePoint time);
  void ResetSkinFreeTime();

  // The mode switch, true in every new process. Writing it marks the first game, sends the
  // mode event ("A" or "B") and the ten ad-source events, then raises ApplyModeHandle.
  static bool IsBpackage1() { return isBpackage1; }
  static void SetIsBpackage1(bool value);

 private:
  std::vector<int> ReadScoreList(const char* key);
  void WriteScoreList(const char* key, const std::vector<int>& parts);
  std::vector<platform::TimePoint> ReadSkinFreeTimes();
  int ReadG003Record(const std::string& key);

  static inline bool isBpackage1 = true;
  static inline std::unique_ptr<GM> m_instance;
};
