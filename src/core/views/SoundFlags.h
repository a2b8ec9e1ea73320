// The two stored on/off flags of the sound widgets: "music_on" and "sound_on" (1 on, 0 off).
#pragma once

enum class SoundChannel { Music, Sound };

class SoundFlags {
 public:
  static constexpr const char* kMusicOn = "music_on";
  static constexpr const char* kSoundOn = "sound_on";

  // Stores 1 for a flag that is not stored yet.
  static void EnsureStored();
  static bool IsOn(SoundChannel channel);
  static void Store(SoundChannel channel, bool on);
  // 1 for on, 0 for off: the volume a flag stands for.
  static float Volume(bool on) { return on ? 1.0f : 0.0f; }

 private:
  static const char* Key(SoundChannel channel) { return channel == SoundChannel::Music ? kMusicOn : kSoundOn; }
};
