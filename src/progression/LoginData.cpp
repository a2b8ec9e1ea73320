// The login streak over its four stored entries.
#include "progression/LoginData.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/StoredText.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"

namespace {

constexpr const char* kNoneStored = "-1";
constexpr int kNeverLoggedIn = 0;

enum SerialStatus { kStreakBroken = -1, kSameDay = 0, kNextDay = 1 };

platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }

std::optional<LoginData::SignInData> ParseSlots(std::string_view text) {
  const auto parts = StoredText::Split(text);
  if (parts.size() != LoginData::kDays) return std::nullopt;
  LoginData::SignInData slots{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto slot = StoredText::ParseInt(parts[i]);
    if (!slot || *slot < LoginData::SLOT_AHEAD || *slot > LoginData::SLOT_CLAIMED) return std::nullopt;
    slots[i] = *slot;
  }
  return slots;
}

// The stored last-login date at midnight; nothing when none, or none readable, is stored.
std::optional<platform::TimePoint> StoredLastLogin() {
  const std::string text = Store().GetString(Constant::LOCAL_LASTLOGIN, kNoneStored);
  if (text == kNoneStored) return std::nullopt;
  if (auto date = platform::ParseDate(text)) return date;
  StoredText::ReportDamaged(Constant::LOCAL_LASTLOGIN, text, kNoneStored);
  return std::nullopt;
}

}  // namespace

LoginData& LoginData::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<LoginData>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

// The installation day counts as day 1 of the streak, so a new player finds its reward
// waiting on the login-reward page; only the offer waits for a later day (LoginRewards).
void LoginData::Initialize() { GetInstance().RunSerialDay(); }

void LoginData::RunSerialDay() {
  switch (GetSerialStatus()) {
    case kNextDay: {
      if (HasClaimableDay()) return;  // an unclaimed reward holds the streak where it is
      int day = GetSerialLoginCount() + 1;
      if (day > kDays) {
        ResetSignData();
        day = 1;
      }
      SetSerialLoginCount(day);
      SaveLastLoginTime(false);
      SetSignInData(day, SLOT_CLAIMABLE);
      return;
    }
    case kStreakBroken:
      ResetSignData();
      SetSerialLoginCount(1);
      SaveLastLoginTime(false);
      SetSignInData(1, SLOT_CLAIMABLE);
      return;
    default:
      return;
  }
}

int LoginData::GetSerialStatus() {
  if (GetSerialLoginCount() == kNeverLoggedIn) return kNextDay;
  // A streak without a readable last-login date cannot be placed in time: it restarts,
  // where "now" as the date would hold it on "the same day" for ever.
  const std::optional<platform::TimePoint> lastLogin = StoredLastLogin();
  if (!lastLogin) return kStreakBroken;
  switch (platform::WholeDays(platform::Clock::Now(), *lastLogin)) {
    case 0:
      return kSameDay;
    case 1:
      return kNextDay;
    default:
      return kStreakBroken;
  }
}

int LoginData::GetSerialLoginCount() {
  const int count = Store().GetInt(Constant::LOCAL_SERIALLOGIN, kNeverLoggedIn);
  if (count >= kNeverLoggedIn && count <= kDays) return count;
  StoredText::ReportDamaged(Constant::LOCAL_SERIALLOGIN, std::to_string(count), std::to_string(kNeverLoggedIn));
  return kNeverLoggedIn;
}

void LoginData::SetSerialLoginCount(int value) { Store().SetInt(Constant::LOCAL_SERIALLOGIN, value); }

LoginData::SignInData LoginData::GetSignInData() {
  const std::string text = Store().GetString(Constant::LOCAL_SIGNINDATA, kNoneStored);
  if (text == kNoneStored) return {};
  if (auto slots = ParseSlots(text)) return *slots;
  StoredText::ReportDamaged(Constant::LOCAL_SIGNINDATA, text, kNoneStored);
  return {};
}

void LoginData::SetSignInData(int id, int value) {
  if (id < 1 || id > kDays) return;
  SignInData slots = GetSignInData();
  slots[static_cast<size_t>(id - 1)] = value;
  StoreSignInData(slots);
}

void LoginData::ResetSignData() { StoreSignInData({}); }

bool LoginData::HasClaimableDay() {
  const SignInData slots = GetSignInData();
  return std::find(slots.begin(), slots.end(), SLOT_CLAIMABLE) != slots.end();
}

platform::TimePoint LoginData::GetLastLoginTime() { return StoredLastLogin().value_or(platform::Clock::Now()); }

void LoginData::SaveLastLoginTime([[maybe_unused]] bool newUser) {
  Store().SetString(Constant::LOCAL_LASTLOGIN, platform::FormatDate(platform::Clock::Now()));
}

std::string LoginData::ConvertArrayToString(std::span<const int> array) {
  std::string text = StoredText::JoinInts(array);
  spdlog::info("{}", text);
  return text;
}

void LoginData::StoreSignInData(const SignInData& slots) {
  Store().SetString(Constant::LOCAL_SIGNINDATA, ConvertArrayToString(slots));
}
