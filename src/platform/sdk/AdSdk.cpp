// The desktop advertising SDK: timed loads, shows through the presenter, notifications.
#include "platform/sdk/AdSdk.h"

#include <spdlog/spdlog.h>

#include "platform/Settings.h"

namespace sdk {

namespace {
// In seconds, for when the setting is absent.
constexpr double kDefaultLoadDelay = 1.5;
}

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
  }
  return "ad";
}

// Empty values are only logged and still count as initialised. A load that finishes before this
// has run is reported as failed.
void AdSdk::Init(const std::string& appId, const std::string& appKey) {
  m_appId = appId;
  m_appKey = appKey;
  m_initialised = true;
  spdlog::info("ad SDK (desktop) initialised{}", appId.empty() || appKey.empty() ? " without an application id or key" : "");
}

void AdSdk::Debug(const char* what, AdKind kind) const {
  if (m_debug) spdlog::debug("ad SDK: {} {}", AdKindName(kind), what);
}

// The pointer leads into m_listeners, so do not keep it across a callback that may change the
// listeners; Finished looks it up again for that reason.
const AdListener* AdSdk::ListenerOf(AdKind kind) const {
  auto it = m_listeners.find(kind);
  return it == m_listeners.end() ? nullptr : &it->second;
}

// Starts a timed load that FinishLoad completes. The request is counted and its extras kept even
// when an ad of this kind is showing and nothing is started.
void AdSdk::Load(AdKind kind, const std::string& placement, const Extras& extras) {
  Slot& slot = m_slots[kind];
  ++slot.requests;
  slot.extras = extras;
  if (slot.showing) return;  // the one on screen is reloaded when it closes
  slot.placement = placement;
  slot.loaded = false;
  slot.loading = true;
  // Each load takes a new number. After two quick loads the timers carry 1 and 2; the first finds
  // 2 stored and gives up, so only the second reports.
  const long generation = ++m_generation[kind];
  const double delay = platform::Settings::GetDouble("ads.loadDelaySeconds", kDefaultLoadDelay);
  Debug("load requested", kind);
  m_timeline.After(delay, [this, kind, generation] { FinishLoad(kind, generation); });
}

void AdSdk::FinishLoad(AdKind kind, long generation) {
  if (m_generation[kind] != generation) return;  // a newer load replaced this one
  Slot& slot = m_slots[kind];
  slot.loading = false;
  const AdListener* listener = ListenerOf(kind);
  // The setting is read when the load ends, not when it was asked for.
  if (!m_initialised || platform::Settings::GetBool("ads.failLoads", false)) {
    Debug("load failed", kind);
    if (listener && listener->loadFailed) listener->loadFailed(slot.placement, kNoFill, "no fill");
    return;
  }
  slot.loaded = true;
  Debug("loaded", kind);
  if (listener && listener->loaded) listener->loaded(slot.placement);
  // Keeps the promise made by Show for a banner that was not loaded yet. If the loaded callback
  // has already shown it, showWhenLoaded is cleared and nothing happens here.
  if (kind == AdKind::Banner && slot.showWhenLoaded) Show(kind, slot.placement);
}

// A banner that is not loaded is remembered and shown later; the full-screen kinds report
// showFailed instead. Showing what is already on screen does nothing.
void AdSdk::Show(AdKind kind, const std::string& placement) {
  Slot& slot = m_slots[kind];
  if (kind == AdKind::Banner) {
    if (!slot.loaded) {
      slot.showWhenLoaded = true;
      return;
    }
    slot.showWhenLoaded = false;
    if (slot.showing) return;
    slot.showing = true;
    if (m_presenter) m_presenter->ShowBanner();
    if (const AdListener* l = ListenerOf(kind); l && l->shown) l->shown(placement);
    return;
  }
  if (slot.showing) return;
  const AdListener* listener = ListenerOf(kind);
  if (!slot.loaded || !m_presenter) {
    Debug("not ready to show", kind);
    if (listener && listener->showFailed) listener->showFailed(placement);
    return;
  }
  ShowFullScreen(kind);
}

void AdSdk::ShowFullScreen(AdKind kind) {
  Slot& slot = m_slots[kind];
  // A loaded full-screen ad is good for one show; the next needs another Load.
  slot.loaded = false;
  // Set before the presenter is called: Finished ignores a report while this is false, even one
  // made from inside that call.
  slot.showing = true;
  Debug("shown", kind);
  if (const AdListener* l = ListenerOf(kind); l && l->shown) l->shown(slot.placement);
  m_presenter->ShowFullScreen(kind, [this, kind](bool watched) { Finished(kind, watched); });
}

void AdSdk::Finished(AdKind kind, bool watched) {
  Slot& slot = m_slots[kind];
  // A second report for the same show stops here, so a reward is given once.
  if (!slot.showing) return;
  slot.showing = false;
  // Copied because the reward's callback may call Load, which overwrites the slot's placement.
  // showing is already false by then, so such a load really starts.
  const std::string placement = slot.placement;
  const AdListener* listener = ListenerOf(kind);
  if (watched && kind == AdKind::RewardedVideo && listener && listener->rewarded) listener->rewarded(placement);
  // The listener may have been replaced by the reward's reaction: look it up again.
  listener = ListenerOf(kind);
  if (listener && listener->closed) listener->closed(placement);
}

void AdSdk::CloseBanner() {
  Slot& slot = m_slots[AdKind::Banner];
  if (!slot.showing) return;
  slot.showing = false;
  // The closed banner is used up and has to be loaded again before it can be shown.
  slot.loaded = false;
  if (m_presenter) m_presenter->HideBanner();
  if (const AdListener* l = ListenerOf(AdKind::Banner); l && l->closed) l->closed(slot.placement);
}

// Looks with find, as the const queries below do, so asking creates no slot; a kind without one
// counts as not loaded.
bool AdSdk::IsLoaded(AdKind kind) const {
  auto it = m_slots.find(kind);
  return it != m_slots.end() && it->second.loaded;
}

bool AdSdk::IsShowing(AdKind kind) const {
  auto it = m_slots.find(kind);
  return it != m_slots.end() && it->second.showing;
}

int AdSdk::LoadRequests(AdKind kind) const {
  auto it = m_slots.find(kind);
  return it == m_slots.end() ? 0 : it->second.requests;
}

const AdSdk::Extras& AdSdk::LastExtras(AdKind kind) const {
  // Shared by the kinds with no slot, so that a reference can be returned in any case. A reference
  // to a real slot's extras shows the new ones after the next Load.
  static const Extras none;
  auto it = m_slots.find(kind);
  return it == m_slots.end() ? none : it->second.extras;
}

}  // namespace sdk
