// The sound widgets' flags in the key-value store.
#include "core/views/SoundFlags.h"

#include "platform/KeyValueStore.h"

namespace {

// Keeps each channel's on/off state as 1 or 0 under its own key. A missing key reads as on,
// matching what EnsureStored writes, and a stored value other than 1 reads as off.
constexpr int kOn = 1;
constexpr int kOff = 0;

}  // namespace

void SoundFlags::EnsureStored() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  for (const char* key : {kMusicOn, kSoundOn}) {
    if (!store.HasKey(key)) store.SetInt(key, kOn);
  }
}

bool SoundFlags::IsOn(SoundChannel channel) {
  return platform::KeyValueStore::Current().GetInt(Key(channel), kOn) == kOn;
}

void SoundFlags::Store(SoundChannel channel, bool on) {
  platform::KeyValueStore::Current().SetInt(Key(channel), on ? kOn : kOff);
}
