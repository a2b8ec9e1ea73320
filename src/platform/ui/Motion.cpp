// Reduced motion read from the store (kept in memory there, so a query costs a lookup).
#include "platform/ui/Motion.h"

#include "platform/KeyValueStore.h"

namespace ui {

bool Motion::Reduced() { return platform::KeyValueStore::Current().GetInt(kStoredKey, 0) == 1; }

float Motion::Duration(float seconds) { return Reduced() ? seconds * kShortenedShare : seconds; }

}  // namespace ui
