// The audio manager: its two stored switches, the background music and the named effects.
#include <gtest/gtest.h>

#include <string>

#include "RecordingAudio.h"
#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/EventSlot.h"
#include "support/TestSupport.h"

namespace {

// Runs the AudioManager singleton against a recording device, which notes the clips, starts and
// stops that reach it. The sound table is loaded before each test, because effects are looked up
// there by name and Init takes its music from there. The two switches come from the store and gate
// everything that is played. One set of setters changes them for the running manager only, the
// other also writes them to the store.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override { Configs::LoadSound(); }

  localetest::RecordingAudio device;
};

TEST_F(Audio, WithNothingStoredBothSwitchesAreOnAndTheMusicLoops) {
  AudioManager& audio = AudioManager::GetInstance();
  audio.Init();
  EXPECT_EQ(audio.Switch_bg(), 1);
  EXPECT_EQ(audio.Switch_eff(), 1);
  EXPECT_EQ(device.music, "audio/sound_bgm");
  EXPECT_TRUE(device.musicLoops);
  EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);

  audio.PlayEffect("sound_eff_button");
  ASSERT_EQ(device.effects.size(), 1u);
  EXPECT_EQ(device.effects[0].clip, "audio/sound_eff_button");
  // Falling back to the default must not write it, so an untouched switch stays absent from the
  // store.
  EXPECT_FALSE(testsupport::Store().HasKey("LocalData_Music"));
}

TEST_F(Audio, StoredSwitchesOffSilenceMusicAndEffects) {
  testsupport::Store().SetInt("LocalData_Music", 0);
  testsupport::Store().SetInt("LocalData_Effect", 0);
  AudioManager& audio = AudioManager::GetInstance();
  audio.Init();
  EXPECT_EQ(device.musicStarts, 0);
  // With the switch off, Init sends a stop and no start, which silences music that might already
  // be running.
  EXPECT_EQ(device.musicStops, 1);
  for (const char* name : {"sound_eff_button", "sound_eff_coin", "sound_eff_victory"}) audio.PlayEffect(name);
  EXPECT_TRUE(device.effects.empty());
}

TEST_F(Audio, ANameWithoutARowPlaysNothing) {
  AudioManager& audio = AudioManager::GetInstance();
  audio.PlayEffect("sound_eff_nothing");
  audio.PlayEffect("");
  // Names are matched with their case; the lower-case form does have a row.
  audio.PlayEffect("SOUND_EFF_BUTTON");
  EXPECT_TRUE(device.effects.empty());
  // A known name at the end proves that the silence above came from the lookup and not from a
  // switch or a dead device.
  audio.PlayEffect("sound_eff_click_1");
  EXPECT_EQ(device.effects.size(), 1u);
}

TEST_F(Audio, StopThenPlayRestartsTheMusicWhileItsSwitchIsOn) {
  AudioManager& audio = AudioManager::GetInstance();
  audio.Init();
  audio.StopBgMusic();
  EXPECT_TRUE(device.music.empty());
  audio.PlayBgMusic();
  EXPECT_EQ(device.music, "audio/sound_bgm");
  // One start from Init and one from PlayBgMusic; the stop in between does not lower the count.
  EXPECT_EQ(device.musicStarts, 2);

  audio.SetSwitch_bg(0);
  // With the switch off this call must not start anything, so the count stays at 2.
  audio.PlayBgMusic();
  EXPECT_TRUE(device.music.empty());
  EXPECT_EQ(device.musicStarts, 2);
}

TEST_F(Audio, TheSetSwitchesStoreAndThePropertiesDoNot) {
  AudioManager& audio = AudioManager::GetInstance();
  audio.SetSwitch_eff(0);
  audio.PlayEffect("sound_eff_button");
  EXPECT_TRUE(device.effects.empty());
  EXPECT_FALSE(testsupport::Store().HasKey("LocalData_Effect"));

  audio.SetEffectSwitch(1);
  audio.SetMusicSwitch(0);
  // The -1 default tells a missing key apart from a stored 0.
  EXPECT_EQ(testsupport::Store().GetInt("LocalData_Effect", -1), 1);
  EXPECT_EQ(testsupport::Store().GetInt("LocalData_Music", -1), 0);
  audio.PlayEffect("sound_eff_button");
  EXPECT_EQ(device.effects.size(), 1u);

  // A second manager beside the singleton shares only the store with it. Init is not called on it,
  // so the switches must be right without it.
  AudioManager next;  // the next run reads what was stored
  EXPECT_EQ(next.Switch_bg(), 0);
  EXPECT_EQ(next.Switch_eff(), 1);
}

TEST_F(Audio, WithoutAMusicRowTheMusicStaysSilentUnlessAClipIsSet) {
  // Emptied after SetUp filled it, so Init finds no music to start even though the switch is on.
  Configs::TSounds.Clear();
  AudioManager& audio = AudioManager::GetInstance();
  audio.Init();
  EXPECT_EQ(device.musicStarts, 0);
  audio.SetBgClip("audio/menu_theme");
  audio.PlayBgMusic();
  EXPECT_EQ(device.music, "audio/menu_theme");
}

// The games raise their effects on a listener list of names; the manager's PlayEffect listens there.
TEST_F(Audio, PlayEffectListensToAGameModelsEffectList) {
  EventSlot<const std::string&> playEffect;
  // The callback pairs the singleton with its member function, so the name given to Invoke arrives
  // as PlayEffect's argument.
  playEffect.Add(Callback<const std::string&>(&AudioManager::GetInstance(), &AudioManager::PlayEffect));
  playEffect.Invoke("sound_eff_item_star");
  ASSERT_EQ(device.effects.size(), 1u);
  EXPECT_EQ(device.effects[0].clip, "audio/sound_eff_item_star");
}

}  // namespace
