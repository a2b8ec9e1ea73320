// The settings dialog: music and effect switches, the language choice, close.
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

  void OnClickMusicBtn();
  void OnClickEffectBtn();
  void OnClickLanguage();
  void OnClickClose();

 protected:
  void Start() override;

 private:
  void ShowSwitch(ui::View* on, ui::View* off, ui::Image* image, bool isOn) const;
};
