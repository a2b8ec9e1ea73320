// The game's sounds: the looping background music and the named effects of the sound table.
//
// Two switches, read from the store ("LocalData_Music", "LocalData_Effect", 1 on by
// default), decide whether the music plays and whether effects sound. An effect is
// looked up by name in the sound table; a name without a row plays nothing.
#pragma once

#include <memory>
#include <string>

class AudioManager {
 public:
  // The sound-table row of the background music.
  static constexpr const char* kBgMusicName = "sound_bgm";

  // Reads the switches from the store; the music starts with Init().
  AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // The instance, made on the first call (the view that carries it calls Init() when it starts).
  static AudioManager& GetInstance();
  static bool HasInstance() { return g_intance != nullptr; }

  // Reads both switches from the store, then PlayBgMusic().
  void Init();
  // Starts the music when its switch is 1, otherwise stops it.
  void PlayBgMusic();
  void StopBgMusic();
  // Plays the effect named `name` once, when effects are on and the sound table has the name.
  void PlayEffect(const std::string& name);

  // Set a switch and store it.
  void SetMusicSwitch(int value);
  void SetEffectSwitch(int value);

  // The switches, read and written without storing.
  int Switch_bg() const { return switch_bg; }
  void SetSwitch_bg(int value) { switch_bg = value; }
  int Switch_eff() const { return switch_eff; }
  void SetSwitch_eff(int value) { switch_eff = value; }

  // The clip of the background music: the sound table's "sound_bgm" row unless one is set.
  std::string BgClip() const;
  void SetBgClip(std::string clipPath) { audio_bg = std::move(clipPath); }

 private:
  void ReportMissingClips();
  void ReadSwitches();

  std::string audio_bg;  // the clip set with the view; empty: the sound table's "sound_bgm" row
  int switch_bg = 1;
  int switch_eff = 1;

  static inline std::unique_ptr<AudioManager> g_intance;
};
