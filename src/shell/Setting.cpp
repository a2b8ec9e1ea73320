// The settings dialog's switches and buttons.
#include "shell/Setting.h"

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/EventCenter.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

namespace {
// Keeps the dialog's switches, the audio player and the stored settings in step. Start reads the
// current states; after that music and effects flip a member and pass it to AudioManager, while
// the two accessibility switches flip the value in the key-value store directly. All four finish
// by raising kSettingsChanged, after the new value has been handed over, so listeners that read it
// then find the new state.
constexpr const char* kButtonSound = "sound_eff_button";
constexpr const char* kLanguageDialog = "Prefabs/setting_language";
}  // namespace

// The switches show what the audio player does now. (Showing both as on at every opening
// would show "on" for effects that an earlier visit switched off in this run.)
void Setting::Start() {
  audioManager = &AudioManager::GetInstance();
  bgmusic = audioManager->Switch_bg() == 1;
  effect = audioManager->Switch_eff() == 1;
  ShowSwitch(bgmusicON, bgmusicOFF, m_img_music_switch, bgmusic);
  ShowSwitch(effectON, effectOFF, m_img_effect_switch, effect);
  ShowSwitch(reducedMotionON, reducedMotionOFF, nullptr, StoredOn(Constant::LOCAL_REDUCED_MOTION));
  ShowSwitch(colorAidON, colorAidOFF, nullptr, StoredOn(Constant::LOCAL_COLOR_AID));
}

// Exactly one of the two views is active afterwards when both exist. Each part may be null, and
// the accessibility rows pass no image.
void Setting::ShowSwitch(ui::View* on, ui::View* off, ui::Image* image, bool isOn) const {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
  if (image) {
    const std::string& sprite = isOn ? m_asset_switch_on : m_asset_switch_off;
    // A template that names no sprite for this state keeps the image it has.
    if (!sprite.empty()) image->sprite = sprite;
  }
}

void Setting::OnClickMusicBtn() {
  spdlog::info("点击按钮C");
  // The fallback covers a click handled before Start has filled the pointer.
  AudioManager& audio = audioManager ? *audioManager : AudioManager::GetInstance();
  bgmusic = !bgmusic;
  ShowSwitch(bgmusicON, bgmusicOFF, m_img_music_switch, bgmusic);
  // Stored, so the player's choice holds at the next start too.
  audio.SetMusicSwitch(bgmusic ? 1 : 0);
  // Besides setting the switch, playback itself is started or stopped, so the change is heard at
  // once.
  if (bgmusic) {
    audio.PlayBgMusic();
  } else {
    audio.StopBgMusic();
  }
  EventCenter::Getinstate().EventTrigger(kSettingsChanged);
}

void Setting::OnClickEffectBtn() {
  spdlog::info("点击按钮E");
  AudioManager& audio = audioManager ? *audioManager : AudioManager::GetInstance();
  effect = !effect;
  ShowSwitch(effectON, effectOFF, m_img_effect_switch, effect);
  audio.SetEffectSwitch(effect ? 1 : 0);
  EventCenter::Getinstate().EventTrigger(kSettingsChanged);
}

// A key that was never stored reads as 0, so both accessibility options start out off.
bool Setting::StoredOn(const char* key) { return platform::KeyValueStore::Current().GetInt(key, 0) == 1; }

void Setting::ToggleStored(const char* key, ui::View* on, ui::View* off) {
  // The new state comes from the store and not from a member, so there is no second copy to go
  // stale.
  const bool isOn = !StoredOn(key);
  platform::KeyValueStore::Current().SetInt(key, isOn ? 1 : 0);
  ShowSwitch(on, off, nullptr, isOn);
  AudioManager::GetInstance().PlayEffect(kButtonSound);
  EventCenter::Getinstate().EventTrigger(kSettingsChanged);
}

void Setting::OnClickReducedMotionBtn() { ToggleStored(Constant::LOCAL_REDUCED_MOTION, reducedMotionON, reducedMotionOFF); }

void Setting::OnClickColorAidBtn() { ToggleStored(Constant::LOCAL_COLOR_AID, colorAidON, colorAidOFF); }

void Setting::OnClickLanguage() { DialogManager::GetInstance().Show(kLanguageDialog); }

void Setting::OnClickClose() {
  DialogManager::GetInstance().Close();
  AudioManager::GetInstance().PlayEffect(kButtonSound);
}
