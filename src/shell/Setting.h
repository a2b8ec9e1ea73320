// The settings dialog: music and effect switches, reduced motion and the colour aid, the
// language choice, close.
#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class View;
}
class AudioManager;

class Setting : public ui::Component {
 public:
  // Template fields.
  ui::View* bgmusicON = nullptr;
  ui::View* bgmusicOFF = nullptr;
  ui::View* effectON = nullptr;
  ui::View* effectOFF = nullptr;
  ui::Image* m_img_music_switch = nullptr;
  ui::Image* m_img_effect_switch = nullptr;
  std::string m_asset_switch_on;
  std::string m_asset_switch_off;

  AudioManager* audioManager = nullptr;
  // What the audio player does when the dialog starts; each click stores its switch.
  bool bgmusic = true;
  bool effect = true;

  // The accessibility rows: stored switches (0/1).
  ui::View* reducedMotionON = nullptr;
  ui::View* reducedMotionOFF = nullptr;
  ui::View* colorAidON = nullptr;
  ui::View* colorAidOFF = nullptr;

  // Raised with no argument after any setting changed, so open screens can refresh.
  static constexpr const char* kSettingsChanged = "SettingsChanged";

  void OnClickMusicBtn();
  void OnClickEffectBtn();
  void OnClickReducedMotionBtn();
  void OnClickColorAidBtn();
  void OnClickLanguage();
  void OnClickClose();

 protected:
  void Start() override;

 private:
  void ShowSwitch(ui::View* on, ui::View* off, ui::Image* image, bool isOn) const;
  // Flips the stored switch under `key`, shows it and tells the open screens.
  void ToggleStored(const char* key, ui::View* on, ui::View* off);
  static bool StoredOn(const char* key);
};
