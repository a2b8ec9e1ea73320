// Game 1's analytics events, forwarded to the analytics sink unless a receiver is set.
#include "game1/G1Analytics.h"

#include "core/AnalyticsSink.h"
#include "platform/Singletons.h"

namespace {
G1Analytics::Receiver g_receiver;
bool g_resetRegistered = false;
}  // namespace

void G1Analytics::SendEvent(std::string_view eventName) {
  if (g_receiver) {
    g_receiver(eventName);
    return;
  }
  AnalyticsSink::Current().SendEvent(eventName);
}

void G1Analytics::SetReceiver(Receiver receiver) {
  g_receiver = std::move(receiver);
  if (g_resetRegistered) return;
  g_resetRegistered = true;
  platform::Singletons::Register([] {
    g_receiver = nullptr;
    g_resetRegistered = false;
  });
}
