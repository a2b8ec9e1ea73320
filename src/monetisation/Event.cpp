// Events through the attribution SDK.
#include "monetisation/Event.h"

#include "platform/sdk/DesktopSdks.h"

// Forwards each event to the attribution SDK at once and keeps no state here between calls.
void Event::SendEvent(const std::string& eventName) { sdk::DesktopSdks::Get().attribution.SendEvent(eventName, {}); }

void Event::SendEvent(const std::string& eventName, const std::string& eventvalue) {
  sdk::DesktopSdks::Get().attribution.SendEvent(eventName, {{eventName, eventvalue}});
}
