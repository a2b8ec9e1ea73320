// The login streak's stored entries: their texts, damaged contents, slot bounds, status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constant.h"
#include "platform/Dates.h"
#include "platform/Log.h"
#include "platform/Singletons.h"
#include "progression/LoginData.h"
#include "support/TestSupport.h"

namespace {

platform::KeyValueStore& Store() { return testsupport::Store(); }

class LoginDataTest : public ::testing::Test {
 protected:
  // Tests that call ResetAll ask for the instance again instead of using this reference, which was
  // bound before the reset.
  LoginData& login = LoginData::GetInstance();
};

TEST_F(LoginDataTest, AFreshStreakStoresDayOneFollowedBySixZeros) {
  // With nothing stored yet the status is 1, a new day to count; RunSerialDay brings it to 0 until
  // the date changes.
  EXPECT_EQ(login.GetSerialStatus(), 1);
  login.RunSerialDay();
  EXPECT_EQ(Store().GetString(Constant::LOCAL_SIGNINDATA), "1,0,0,0,0,0,0");
  EXPECT_EQ(Store().GetInt(Constant::LOCAL_SERIALLOGIN), 1);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_LASTLOGIN), "2026-03-14");
  EXPECT_EQ(login.GetLastLoginTime(), platform::MakeLocalDate(2026, 3, 14));
  EXPECT_EQ(login.GetSerialStatus(), 0);
  login.RunSerialDay();  // the same day changes nothing
  EXPECT_EQ(Store().GetString(Constant::LOCAL_SIGNINDATA), "1,0,0,0,0,0,0");
}

TEST_F(LoginDataTest, OnlyTheSevenDaysHaveSlots) {
  login.ResetSignData();
  // Ids run from 1 to 7, so 0 and 8 are the nearest ones outside. Such writes are dropped and
  // leave the stored text as it was.
  for (int id : {0, -3, 8, 100}) login.SetSignInData(id, 1);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_SIGNINDATA), "0,0,0,0,0,0,0");
  login.SetSignInData(7, 2);
  EXPECT_EQ(login.GetSignInData(), (LoginData::SignInData{0, 0, 0, 0, 0, 0, 2}));
  // The conversion only joins the numbers: it checks neither how many there are nor their range.
  EXPECT_EQ(LoginData::ConvertArrayToString(std::vector<int>{3, -1, 0}), "3,-1,0");
}

TEST_F(LoginDataTest, TheStatusFollowsTheWholeDaysSinceTheLastLogin) {
  struct Case {
    platform::LocalDateTime now;
    int status;
  };
  Store().SetInt(Constant::LOCAL_SERIALLOGIN, 4);
  Store().SetString(Constant::LOCAL_LASTLOGIN, "2026-03-14");
  // Days are counted from midnight of the stored date and cut towards zero. March 13 at 10:00 is
  // 14 hours back, which gives 0 days and status 0; March 12 at 10:00 is 38 hours back, a whole
  // day, and breaks the streak. Rounding down instead would break it in the first case too.
  for (const Case& c :
       {Case{{2026, 3, 14, 23, 59, 59}, 0}, Case{{2026, 3, 15, 0, 0, 0}, 1}, Case{{2026, 3, 15, 23, 0, 0}, 1},
        Case{{2026, 3, 16, 0, 0, 0}, -1}, Case{{2026, 3, 13, 10, 0, 0}, 0} /* back less than a day */,
        Case{{2026, 3, 12, 10, 0, 0}, -1} /* back two days */}) {
    testsupport::Clock().Set(platform::MakeLocal(c.now));
    EXPECT_EQ(login.GetSerialStatus(), c.status) << platform::FormatDateTime(platform::Clock::Now());
  }
}

TEST_F(LoginDataTest, DamagedSlotTextsReadAsNoSlotsWithOneLogLine) {
  // Too few and too many entries, a letter, a 3 where the states used here end at 2, no text, and
  // an empty last entry. One bad entry discards all seven.
  for (const std::string text : {"1,0,0", "1,0,0,0,0,0,0,0", "a,0,0,0,0,0,0", "3,0,0,0,0,0,0", "", "1,0,0,0,0,0,"}) {
    // A fresh instance for each text keeps slots read in an earlier round from answering for this
    // one.
    platform::Singletons::ResetAll();
    auto log = platform::LogCapture::Attach();
    Store().SetString(Constant::LOCAL_SIGNINDATA, text);
    EXPECT_EQ(LoginData::GetInstance().GetSignInData(), LoginData::SignInData{}) << text;
    EXPECT_FALSE(LoginData::GetInstance().HasClaimableDay());
    // Both reads above share this single line: the damage is not reported again by the second.
    EXPECT_EQ(log->Lines().size(), 1u) << text;
    log->Detach();
  }
}

TEST_F(LoginDataTest, ADamagedStreakCountStartsOverAtDayOne) {
  // 8 is the first count past the seven days.
  for (int count : {-3, 8, 1000}) {
    platform::Singletons::ResetAll();
    Store().SetInt(Constant::LOCAL_SERIALLOGIN, count);
    // Yesterday's date would let a sound streak go on, so the restart comes from the count alone.
    Store().SetString(Constant::LOCAL_LASTLOGIN, "2026-03-13");
    Store().SetString(Constant::LOCAL_SIGNINDATA, "2,2,2,0,0,0,0");
    LoginData::GetInstance().RunSerialDay();
    EXPECT_EQ(Store().GetInt(Constant::LOCAL_SERIALLOGIN), 1) << count;
    // Only the first slot is rewritten, from 2 to 1; the other slots keep their contents, unlike
    // the restart after a broken streak, which clears them.
    EXPECT_EQ(Store().GetString(Constant::LOCAL_SIGNINDATA), "1,2,2,0,0,0,0") << count;
  }
}

// A streak that cannot be placed in time restarts instead of staying on "the same day".
TEST_F(LoginDataTest, AStreakWithoutAReadableLastLoginRestarts) {
  for (const char* text : {"-1", "2026-13-01", "yesterday"}) {
    platform::Singletons::ResetAll();
    Store().SetInt(Constant::LOCAL_SERIALLOGIN, 3);
    Store().SetString(Constant::LOCAL_SIGNINDATA, "2,2,2,0,0,0,0");
    Store().SetString(Constant::LOCAL_LASTLOGIN, text);
    LoginData& fresh = LoginData::GetInstance();
    // The fallback time checked next is the present, which by itself would read as the same day,
    // status 0. The status therefore has to notice the unreadable text separately, or RunSerialDay
    // would leave the old streak standing.
    EXPECT_EQ(fresh.GetSerialStatus(), -1) << text;
    EXPECT_EQ(fresh.GetLastLoginTime(), platform::Clock::Now()) << text;
    fresh.RunSerialDay();
    EXPECT_EQ(Store().GetString(Constant::LOCAL_SIGNINDATA), "1,0,0,0,0,0,0") << text;
    EXPECT_EQ(Store().GetString(Constant::LOCAL_LASTLOGIN), "2026-03-14") << text;
  }
}

}  // namespace
