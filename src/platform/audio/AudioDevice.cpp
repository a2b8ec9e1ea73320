// The installed audio device.
#include "platform/audio/AudioDevice.h"

namespace platform {
namespace {
AudioDevice* g_device = nullptr;
}  // namespace

AudioDevice& AudioDevice::Current() {
  if (!g_device) {
    static SilentAudio silent;
    return silent;
  }
  return *g_device;
}

void AudioDevice::Install(AudioDevice* device) { g_device = device; }

}  // namespace platform
