// Music and effects through the installed audio device, under the two stored switches.
#include "core/AudioManager.h"

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "platform/audio/AudioDevice.h"

namespace {

// Plays music and effects through the current audio device, gated by two switches cached in
// memory. ReadSwitches fills the cache from the store; SetMusicSwitch and SetEffectSwitch write
// both cache and store but start or stop nothing, so PlayBgMusic must follow for a music change to
// be heard. Clip paths come from Configs::TSounds, so Init finds music only after that table is
// loaded, unless a clip was set by hand.
constexpr float kFullVolume = 1.0f;

platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }

}  // namespace

AudioManager::AudioManager() { ReadSwitches(); }

AudioManager& AudioManager::GetInstance() {
  if (!g_intance) {
    g_intance = std::make_unique<AudioManager>();
    platform::Singletons::Register([] { g_intance.reset(); });
  }
  return *g_intance;
}

void AudioManager::Init() {
  // Read again although the constructor did so: this picks up values stored since, and overwrites
  // any set through SetSwitch_bg or SetSwitch_eff without storing.
  ReadSwitches();
  ReportMissingClips();
  PlayBgMusic();
}

// A sound row whose clip is not there would play nothing without a word: one line a row.
void AudioManager::ReportMissingClips() {
  for (const auto& [id, row] : Configs::TSounds) {
    try {
      (void)platform::Resources::Locate(row.Path, {".wav", ".ogg"});
    } catch (const platform::ResourceError&) {
      // Caught inside the loop, so one missing clip neither ends the check nor keeps Init from
      // starting the music.
      spdlog::warn("audio: the sound row \"{}\" names the clip \"{}\", which is missing; it plays nothing", id, row.Path);
    }
  }
}

void AudioManager::ReadSwitches() {
  switch_bg = Store().GetInt(Constant::LOCAL_SWITCH_MUSIC, Constant::SWITCH_OPEN);
  switch_eff = Store().GetInt(Constant::LOCAL_SWITCH_EFFECT, Constant::SWITCH_OPEN);
}

void AudioManager::PlayBgMusic() {
  // Any value other than SWITCH_OPEN counts as off, not just SWITCH_CLOSE.
  if (switch_bg != Constant::SWITCH_OPEN) {
    StopBgMusic();
    return;
  }
  const std::string clip = BgClip();
  if (clip.empty()) {
    spdlog::warn("audio: no background music (no sound row \"{}\")", kBgMusicName);
    return;
  }
  platform::AudioDevice::Current().PlayMusic(clip, true, kFullVolume);
}

std::string AudioManager::BgClip() const {
  // A clip set by hand wins over the table; with neither, the empty result makes PlayBgMusic warn
  // and return.
  if (!audio_bg.empty()) return audio_bg;
  const TSound* row = Configs::TSounds.Find(kBgMusicName);
  return row ? row->Path : std::string();
}

void AudioManager::StopBgMusic() { platform::AudioDevice::Current().StopMusic(); }

void AudioManager::PlayEffect(const std::string& name) {
  if (switch_eff != Constant::SWITCH_OPEN) return;
  const TSound* row = Configs::TSounds.Find(name);
  if (!row) return;
  platform::AudioDevice::Current().PlayEffect(row->Path, kFullVolume);
}

void AudioManager::SetMusicSwitch(int value) {
  switch_bg = value;
  Store().SetInt(Constant::LOCAL_SWITCH_MUSIC, value);
}

void AudioManager::SetEffectSwitch(int value) {
  switch_eff = value;
  Store().SetInt(Constant::LOCAL_SWITCH_EFFECT, value);
}
