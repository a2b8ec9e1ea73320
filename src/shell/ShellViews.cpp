// The template names and fields of the dialogs and toasts, and the modal layer.
#include "shell/ShellViews.h"

#include "core/views/LanguageComponent.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/Confirm.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"
#include "shell/Setting.h"
#include "shell/SettingLanguage.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "shell/ToggleMark.h"
#include "shell/Utils.h"

namespace {
// Registers the dialog and toast components under the names templates use, and adds the modal
// layer to a scene. Registration belongs at start-up, ahead of instantiating templates that name
// these components. AttachModalLayer can be called repeatedly for the same root, because it
// recognises its layer by name.
constexpr const char* kModalLayer = "Prefabs/common/modal_layer";
constexpr const char* kModalLayerName = "ModalLayer";
}  // namespace

// Bound fields are those a template supplies; state that the components work out or receive at run
// time is left out. The keys must agree with the templates letter for letter, including
// "m_btn_vedio".
void RegisterShellViews() {
  ui::ComponentRegistry::Register<DialogManager>("DialogManager")
      .Field("m_backdrop", &DialogManager::m_backdrop)
      .Field("m_parent", &DialogManager::m_parent);
  ui::ComponentRegistry::Register<ToastManager>("ToastManager")
      .Field("ToastTemplate", &ToastManager::ToastTemplate)
      .Field("m_parent", &ToastManager::m_parent);
  // Toast binds no methods, so a template has no handler of it to name.
  ui::ComponentRegistry::Register<Toast>("Toast").Field("image", &Toast::image).Field("text", &Toast::text);
  ui::ComponentRegistry::Register<Confirm>("Confirm")
      .Field("m_txt_content", &Confirm::m_txt_content)
      .Field("m_txt_value", &Confirm::m_txt_value)
      .Field("m_btn_ok", &Confirm::m_btn_ok)
      .Field("m_btn_cancel", &Confirm::m_btn_cancel)
      .Field("m_btn_confirm", &Confirm::m_btn_confirm)
      .Field("m_btn_vedio", &Confirm::m_btn_vedio)
      .Method("OnClickOk", &Confirm::OnClickOk)
      .Method("OnClickVideo", &Confirm::OnClickVideo)
      .Method("OnClickCancel", &Confirm::OnClickCancel);
  // The three action callbacks and the score aren't bound here: the code that opens the dialog
  // supplies them through the object itself.
  ui::ComponentRegistry::Register<Pause>("Pause")
      .Field("m_lb_title", &Pause::m_lb_title)
      .Field("m_lb_score", &Pause::m_lb_score)
      .Field("m_lb_score_value", &Pause::m_lb_score_value)
      .Field("m_btn_home", &Pause::m_btn_home)
      .Field("m_btn_refresh", &Pause::m_btn_refresh)
      .Field("m_btn_continue", &Pause::m_btn_continue)
      .Method("OnClickHome", &Pause::OnClickHome)
      .Method("OnClickRefresh", &Pause::OnClickRefresh)
      .Method("OnClickContinue", &Pause::OnClickContinue);
  // audioManager, bgmusic and effect are left out because Setting::Start reads them from the audio
  // player. Fields and methods may be mixed in the chain, as the accessibility rows at its end
  // show.
  ui::ComponentRegistry::Register<Setting>("Setting")
      .Field("bgmusicON", &Setting::bgmusicON)
      .Field("bgmusicOFF", &Setting::bgmusicOFF)
      .Field("effectON", &Setting::effectON)
      .Field("effectOFF", &Setting::effectOFF)
      .Field("m_img_music_switch", &Setting::m_img_music_switch)
      .Field("m_img_effect_switch", &Setting::m_img_effect_switch)
      .Field("m_asset_switch_on", &Setting::m_asset_switch_on)
      .Field("m_asset_switch_off", &Setting::m_asset_switch_off)
      .Method("OnClickMusicBtn", &Setting::OnClickMusicBtn)
      .Method("OnClickEffectBtn", &Setting::OnClickEffectBtn)
      .Method("OnClickLanguage", &Setting::OnClickLanguage)
      .Method("OnClickClose", &Setting::OnClickClose)
      .Field("reducedMotionON", &Setting::reducedMotionON)
      .Field("reducedMotionOFF", &Setting::reducedMotionOFF)
      .Field("colorAidON", &Setting::colorAidON)
      .Field("colorAidOFF", &Setting::colorAidOFF)
      .Method("OnClickReducedMotionBtn", &Setting::OnClickReducedMotionBtn)
      .Method("OnClickColorAidBtn", &Setting::OnClickColorAidBtn);
  // One OnClickToggle serves the whole list, since it looks through m_toggles itself. m_dicts is
  // built in Start and needs no key.
  ui::ComponentRegistry::Register<SettingLanguage>("SettingLanguage")
      .Field("m_toggles", &SettingLanguage::m_toggles)
      .Method("OnClickToggle", &SettingLanguage::OnClickToggle)
      .Method("OnClickClose", &SettingLanguage::OnClickClose);
  ui::ComponentRegistry::Register<ToggleMark>("ToggleMark")
      .Field("graphic", &ToggleMark::graphic)
      .Field("image", &ToggleMark::image)
      .Field("onColor", &ToggleMark::onColor)
      .Field("offColor", &ToggleMark::offColor);
  // This call is part of registration, so a second call of RegisterShellViews would repeat it as
  // well.
  Utils::ConnectProgression();
}

// The returned reference is to a view under root and is valid only as long as that view lives.
ui::View& AttachModalLayer(ui::View& root) {
  // An existing layer is returned where it stands; it isn't moved in front of siblings added
  // since.
  if (ui::View* existing = root.Find(kModalLayerName)) return *existing;
  ui::View& layer = ui::Template::Instantiate(kModalLayer, root);
  // The search above depends on this name. Without it, the next call could miss the layer and
  // instantiate another one.
  layer.SetName(kModalLayerName);
  return layer;
}
