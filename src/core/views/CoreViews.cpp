// The template names and fields of the core views.
#include "core/views/CoreViews.h"

#include <string>

#include "core/views/BackgroundMusic.h"
#include "core/views/CoinMusic.h"
#include "core/views/BottomStripUser.h"
#include "core/views/IconLabel.h"
#include "core/views/LanguageComponent.h"
#include "core/views/MuteBackgroundMusic.h"
#include "core/views/SkinComponent.h"
#include "core/views/OverlayNumber.h"
#include "core/views/SoundSwitchButton.h"
#include "core/views/SoundSwitchSlider.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FocusScope.h"

namespace {

// Both switch buttons share this one field list, so T needs public members with exactly these
// names. The result of Register<T> depends on T, so each chained Field call needs the `template`
// keyword to parse.
template <typename T>
void RegisterSwitchButton(const std::string& name) {
  ui::ComponentRegistry::Register<T>(name)
      .template Field<ui::Image*>("m_image", &T::m_image)
      .template Field<std::string>("m_spriteOn", &T::m_spriteOn)
      .template Field<std::string>("m_spriteOff", &T::m_spriteOff);
}

// The slider counterpart: the knob's view plus one position for each switch state.
template <typename T>
void RegisterSwitchSlider(const std::string& name) {
  ui::ComponentRegistry::Register<T>(name)
      .template Field<ui::View*>("m_knob", &T::m_knob)
      .template Field<ui::Vec2>("m_knobOn", &T::m_knobOn)
      .template Field<ui::Vec2>("m_knobOff", &T::m_knobOff);
}

}  // namespace

// The quoted names are what templates refer to, and they are separate from the C++ identifiers.
// Renaming a member here does not rename its string, and changing a string breaks the templates
// that use it.
void RegisterCoreViews() {
  // m_text may stay unset, since Awake then takes the text of the component's own view.
  ui::ComponentRegistry::Register<LanguageComponent>("LanguageComponent")
      .Field("m_text", &LanguageComponent::m_text)
      .Field("m_id", &LanguageComponent::m_id)
      .Field("m_suffix", &LanguageComponent::m_suffix)
      .Field("m_linespace_ru", &LanguageComponent::m_linespace_ru)
      .Field("m_linespace_default", &LanguageComponent::m_linespace_default)
      .Field("m_linespace_en", &LanguageComponent::m_linespace_en)
      .Field("m_font_language", &LanguageComponent::m_font_language)
      .Method("SetText", &LanguageComponent::SetText);
  // The name "Transiform" is spelled as in the class, and callers by name must match it.
  ui::ComponentRegistry::Register<SkinComponent>("SkinComponent")
      .Field("m_isFont", &SkinComponent::m_isFont)
      .Field("m_isColor", &SkinComponent::m_isColor)
      .Field("m_isSprite", &SkinComponent::m_isSprite)
      .Field("m_colors", &SkinComponent::m_colors)
      .Field("m_sprites", &SkinComponent::m_sprites)
      .Field("m_style", &SkinComponent::m_style)
      .Method("Transiform", &SkinComponent::Transiform);
  ui::ComponentRegistry::Register<BackgroundMusic>("BackgroundMusic").Field("clip", &BackgroundMusic::clip);
  // No fields: having the component on a view is the whole setting. It reaches the music through
  // BackgroundMusic::Instance().
  ui::ComponentRegistry::Register<MuteBackgroundMusic>("MuteBackgroundMusic");
  // Also without fields, because it looks up the children named "icon" and "label" itself.
  ui::ComponentRegistry::Register<IconLabel>("IconLabel");
  ui::ComponentRegistry::Register<BottomStripUser>("BottomStripUser");
  ui::ComponentRegistry::Register<ui::FocusScope>("FocusScope").Field("navigate", &ui::FocusScope::navigate);
  // The format only takes effect from 1000 on; below that Show uses the plain one.
  ui::ComponentRegistry::Register<OverlayNumber>("OverlayNumber")
      .Field("m_text", &OverlayNumber::m_text)
      .Field("format", &OverlayNumber::format);
  RegisterSwitchButton<SoundButton>("SoundButton");
  RegisterSwitchButton<MusicButton>("MusicButton");
  RegisterSwitchSlider<SoundSlider>("SoundSlider");
  RegisterSwitchSlider<MusicSlider>("MusicSlider");
  ui::ComponentRegistry::Register<CoinMusic>("CoinMusic")
      .Field("clip", &CoinMusic::clip)
      .Method("CoinMusicPlay", &CoinMusic::CoinMusicPlay);
}
