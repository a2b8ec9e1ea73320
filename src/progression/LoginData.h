// The seven-day login streak: the streak day, its seven reward slots, the last login date.
//
// No state of its own: every operation reads and writes the key-value store directly.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/Clock.h"

class LoginData {
 public:
  static constexpr int kDays = 7;
  // Reward slot values, one per streak day.
  static constexpr int SLOT_AHEAD = 0;
  static constexpr int SLOT_CLAIMABLE = 1;
  static constexpr int SLOT_CLAIMED = 2;

  using SignInData = std::array<int, kDays>;

  static LoginData& GetInstance();
  // Advances the streak, the installation date included (it is day 1). At start-up.
  static void Initialize();

  void RunSerialDay();
  // 1: first login ever, or the next calendar day; 0: the same day; -1: the streak broke.
  int GetSerialStatus();

  int GetSerialLoginCount();
  void SetSerialLoginCount(int value);
  // The seven slots, day 1 first; all 0 when nothing (or nothing readable) is stored.
  SignInData GetSignInData();
  // Sets the slot of day `id` (1 to 7); any other day changes nothing.
  void SetSignInData(int id, int value);
  void ResetSignData();
  bool HasClaimableDay();

  // Midnight of the stored last-login date, or now when none is stored.
  platform::TimePoint GetLastLoginTime();
  void SaveLastLoginTime(bool newUser);

  static std::string ConvertArrayToString(std::span<const int> array);

 private:
  void StoreSignInData(const SignInData& slots);

  static inline std::unique_ptr<LoginData> m_instance;
};
