// The view kit's sound widgets: the single music holder and its fades, the mute marker, switches, coin sound.
#include <gtest/gtest.h>

#include "RecordingAudio.h"
#include "core/Configs.h"
#include "core/views/BackgroundMusic.h"
#include "core/views/CoinMusic.h"
#include "core/views/CoreViews.h"
#include "core/views/MuteBackgroundMusic.h"
#include "core/views/SoundSwitchButton.h"
#include "core/views/SoundSwitchSlider.h"
#include "platform/ui/Template.h"
#include "platform/ui/UiTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Builds the sound widgets on a test canvas, advances them by frames and judges them by what
// reaches a recording audio device and what lands in the store. A music holder reads or creates
// the two flags, music_on and sound_on; the first drives the music volume and the second the
// global volume. Buttons, sliders and the mute marker then act on those flags and volumes. The
// device is a member, so it is installed before SetUp() and each test starts with fresh counters.
class SoundWidgets : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    Configs::LoadSound();
    RegisterCoreViews();
  }

  // The view tree owns the component, so the reference is good only while its view lives. Callers
  // run a frame before they look at what the holder did.
  BackgroundMusic& Holder(const std::string& name = "music") {
    return Root().AddChild(name).AddComponent<BackgroundMusic>();
  }
  // Returns -1 for a flag that was never stored, which keeps it apart from a stored 0.
  int Flag(const char* key) { return testsupport::Store().GetInt(key, -1); }

  localetest::RecordingAudio device;
};

TEST_F(SoundWidgets, TheFirstHolderStoresTheFlagsAndPlaysItsLoop) {
  BackgroundMusic& holder = Holder();
  Frames(1);
  EXPECT_EQ(BackgroundMusic::Instance(), &holder);
  // Nothing was stored beforehand, so both ones must have been written by the holder.
  EXPECT_EQ(Flag("music_on"), 1);
  EXPECT_EQ(Flag("sound_on"), 1);
  EXPECT_EQ(device.music, "audio/sound_bgm");
  EXPECT_TRUE(device.musicLoops);
  EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(device.globalVolume, 1.0f);
}

TEST_F(SoundWidgets, StoredFlagsSetTheMusicVolumeAndTheGlobalVolumeApart) {
  testsupport::Store().SetInt("music_on", 1);
  testsupport::Store().SetInt("sound_on", 0);
  Holder();
  Frames(1);
  // Switching the effects off lowers the global volume alone; the music keeps its own volume of 1.
  EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(device.globalVolume, 0.0f);
  EXPECT_EQ(Flag("sound_on"), 0);  // a stored flag is kept
}

TEST_F(SoundWidgets, ASecondHolderDestroysItsOwnViewAndTheFirstPlaysOn) {
  BackgroundMusic& first = Holder("first");
  Frames(1);
  // The returned reference is dropped on purpose, because this view is gone after the next frame.
  Holder("second");
  Frames(1);
  EXPECT_EQ(BackgroundMusic::Instance(), &first);
  EXPECT_EQ(Root().Find("second"), nullptr);
  // Still one start: the surplus holder neither restarted the loop nor took over.
  EXPECT_EQ(device.musicStarts, 1);

  // Destroying the holder's view frees the single place and stops the music, so the next holder
  // can register and start it a second time.
  first.Owner().Destroy();
  Frames(1);
  EXPECT_EQ(BackgroundMusic::Instance(), nullptr);
  EXPECT_TRUE(device.music.empty());
  BackgroundMusic& next = Holder("next");
  Frames(1);
  EXPECT_EQ(BackgroundMusic::Instance(), &next);
  EXPECT_EQ(device.musicStarts, 2);
}

TEST_F(SoundWidgets, FadesMoveTheVolumeLinearlyOverOneSecond) {
  BackgroundMusic& holder = Holder();
  Frames(1);
  holder.FadeOut();
  // A one-second fade spans 60 frames, so 30 frames leave about half. The 31 that follow go one
  // past the end, where the volume must be exactly 0.
  Frames(30);
  EXPECT_NEAR(device.musicVolume, 0.5f, 0.02f);
  Frames(31);
  EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
  holder.FadeIn();
  // Checked before any frame runs: the fade in begins at the current volume and does not jump.
  EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
  Frames(15);
  EXPECT_NEAR(device.musicVolume, 0.25f, 0.02f);
  Frames(46);
  EXPECT_FLOAT_EQ(holder.Volume(), 1.0f);
}

TEST_F(SoundWidgets, WithMusicOffTheFadesDoNothing) {
  testsupport::Store().SetInt("music_on", 0);
  BackgroundMusic& holder = Holder();
  Frames(1);
  holder.FadeIn();
  // Longer than a whole fade, so a fade that had started would show in the volume.
  Frames(70);
  EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(holder.Volume(), 0.0f);
}

TEST_F(SoundWidgets, TheMuteMarkerFadesOutForItsLifetime) {
  Holder();
  Frames(1);
  ui::View& video = Root().AddChild("video");
  video.AddComponent<MuteBackgroundMusic>();
  // Two frames more than the fade takes, which leaves room for the marker to start.
  Frames(62);
  EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
  video.Destroy();
  Frames(62);
  EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
  // The music was only silenced and raised again; a restart would have counted a second start.
  EXPECT_EQ(device.musicStarts, 1);
}

TEST_F(SoundWidgets, ButtonsFlipTheirFlagVolumeAndPicture) {
  BackgroundMusic& holder = Holder();
  ui::View& effects = Root().AddChild("btn_sound");
  effects.AddImage();
  effects.AddButton();
  auto& sound = effects.AddComponent<SoundButton>();
  sound.m_spriteOn = "icon/volume-up";
  sound.m_spriteOff = "icon/volume-off";
  ui::View& music = Root().AddChild("btn_music");
  music.AddImage();
  music.AddButton();
  auto& musicButton = music.AddComponent<MusicButton>();
  musicButton.m_spriteOn = "icon/music";
  musicButton.m_spriteOff = "icon/music-off";
  Frames(1);
  EXPECT_EQ(effects.GetImage()->sprite, "icon/volume-up");

  // No frame runs between the click and the checks: flag, volume and picture must change within
  // the click itself.
  effects.GetButton()->Click();
  EXPECT_FLOAT_EQ(device.globalVolume, 0.0f);
  EXPECT_EQ(Flag("sound_on"), 0);
  EXPECT_EQ(effects.GetImage()->sprite, "icon/volume-off");
  EXPECT_FLOAT_EQ(holder.Volume(), 1.0f);  // the music has its own switch

  music.GetButton()->Click();
  EXPECT_FLOAT_EQ(device.musicVolume, 0.0f);
  EXPECT_EQ(Flag("music_on"), 0);
  EXPECT_EQ(music.GetImage()->sprite, "icon/music-off");

  // The second click on each button must undo the first, in the flags as well as in the volumes.
  effects.GetButton()->Click();
  music.GetButton()->Click();
  EXPECT_FLOAT_EQ(device.globalVolume, 1.0f);
  EXPECT_FLOAT_EQ(device.musicVolume, 1.0f);
  EXPECT_EQ(Flag("sound_on"), 1);
  EXPECT_EQ(Flag("music_on"), 1);
}

TEST_F(SoundWidgets, SlidersShowTheStoredStateAndSlideOnAClick) {
  testsupport::Store().SetInt("music_on", 0);
  // Built from template text so that the fields are filled by name, with m_knob naming a child
  // view.
  ui::View& view = ui::Template::FromText(R"({
        "name": "music_slider",
        "button": {},
        "children": [{"name": "knob", "size": [48, 48], "image": {"color": "#FFFFFF"}}],
        "components": [{"type": "MusicSlider",
                        "fields": {"m_knob": "knob", "m_knobOn": [30, 0], "m_knobOff": [-30, 0]}}]
      })", "Prefabs/test_slider").InstantiateUnder(Root());
  Frames(1);
  ui::View& knob = *view.Find("knob");
  // The stored off state places the knob at once, with no slide from the other side.
  EXPECT_EQ(knob.LocalPosition(), (ui::Vec2{-30, 0}));

  view.GetButton()->Click();  // no holder: only the flag and the knob change
  EXPECT_EQ(Flag("music_on"), 1);
  // Fifteen frames, a quarter of a second, must be enough for the slide to end exactly on its
  // target.
  Frames(15);
  EXPECT_EQ(knob.LocalPosition(), (ui::Vec2{30, 0}));
}

TEST_F(SoundWidgets, CoinMusicPlaysItsClipOncePerCall) {
  ui::View& view = Root().AddChild("coins");
  auto& coin = view.AddComponent<CoinMusic>();
  // Called before any frame has run and with no clip assigned, so the component's default clip has
  // to be ready.
  coin.CoinMusicPlay();
  coin.clip = "audio/sound_eff_popup";
  coin.CoinMusicPlay();
  // Stops the test if a call is missing, since the lines below index into the list.
  ASSERT_EQ(device.effects.size(), 2u);
  EXPECT_EQ(device.effects[0].clip, "audio/sound_eff_coin");
  EXPECT_EQ(device.effects[1].clip, "audio/sound_eff_popup");
}

}  // namespace
