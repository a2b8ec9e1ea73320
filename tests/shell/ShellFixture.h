// A canvas with the modal layer, the language and sound tables and a silent audio device
// that remembers the effects it was asked to play.
#pragma once

#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Template.h"
#include "platform/ui/UiTestSupport.h"
#include "shell/DialogManager.h"
#include "shell/ShellViews.h"

namespace shelltest {

class ShellTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    Configs::LoadLanguage();
    Configs::LoadSound();
    RegisterCoreViews();
    RegisterShellViews();
    platform::AudioDevice::Install(&audio);
    Language::GetInstance().SetId(Language::kEnglish);
    layer = &AttachModalLayer(Root());
    Frames(1);
  }
  void TearDown() override { platform::AudioDevice::Install(nullptr); }

  DialogManager& Dialogs() { return *DialogManager::Instance(); }
  // A plain dialog view with a card that takes the pointer.
  std::unique_ptr<ui::View> Card(const std::string& name) {
    auto card = std::make_unique<ui::View>(name);
    card->SetSize({400, 300});
    card->AddImage();
    return card;
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  int Count(const std::string& effect) const {
    int n = 0;
    for (const std::string& e : audio.effects) n += e == effect;
    return n;
  }

  platform::SilentAudio audio;
  ui::View* layer = nullptr;
};

}  // namespace shelltest
