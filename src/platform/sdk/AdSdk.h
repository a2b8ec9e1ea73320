// The advertising SDK as the desktop has it: banner, interstitial and rewarded-video
// placements that load after a delay (or fail, by a setting), show through a presenter
// that the game draws, and report to one listener per ad kind.
//
// Application ids, keys and placement ids are kept but never logged.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/sdk/SdkTimeline.h"

namespace sdk {

enum class AdKind { Banner, Interstitial, RewardedVideo };

const char* AdKindName(AdKind kind);

// What the SDK tells the game about one placement. Unset members are not called.
struct AdListener {
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, int code, const std::string& message)> loadFailed;
  std::function<void(const std::string& placement)> shown;       // shown / play started
  std::function<void(const std::string& placement)> showFailed;  // failed to show / play failed
  std::function<void(const std::string& placement)> rewarded;    // a rewarded video earned its reward
  std::function<void(const std::string& placement)> closed;
};

// Where the ads appear: the game's own views.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // A full-screen ad; `finished(true)` when it ran to the end, false when closed early.
  virtual void ShowFullScreen(AdKind kind, std::function<void(bool watched)> finished) = 0;
};

class AdSdk {
 public:
  using Extras = std::map<std::string, std::string>;
  static constexpr int kNoFill = 3;

  // The load delay and failing switch come from the settings "ads.loadDelaySeconds" and
  // "ads.failLoads", read at every load.
  explicit AdSdk(SdkTimeline& timeline) : m_timeline(timeline) {}

  void SetDebugLog(bool on) { m_debug = on; }
  void Init(const std::string& appId, const std::string& appKey);
  bool IsInitialised() const { return m_initialised; }

  void SetListener(AdKind kind, AdListener listener) { m_listeners[kind] = std::move(listener); }
  bool HasListener(AdKind kind) const { return m_listeners.contains(kind); }
  void RemoveListener(AdKind kind) { m_listeners.erase(kind); }
  void SetPresenter(AdPresenter* presenter) { m_presenter = presenter; }

  void Load(AdKind kind, const std::string& placement, const Extras& extras = {});
  // Banners show at the bottom as soon as they are loaded; the others need a loaded ad.
  void Show(AdKind kind, const std::string& placement);
  bool IsLoaded(AdKind kind) const;
  bool IsShowing(AdKind kind) const;
  // The player closed the banner.
  void CloseBanner();
  // How many loads of a kind were asked for (for the debug overlay and tests).
  int LoadRequests(AdKind kind) const;
  const Extras& LastExtras(AdKind kind) const;

 private:
  struct Slot {
    std::string placement;
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    bool showWhenLoaded = false;
    int requests = 0;
    Extras extras;
  };

  void FinishLoad(AdKind kind, long generation);
  void ShowFullScreen(AdKind kind);
  void Finished(AdKind kind, bool watched);
  const AdListener* ListenerOf(AdKind kind) const;
  void Debug(const char* what, AdKind kind) const;

  SdkTimeline& m_timeline;
  AdPresenter* m_presenter = nullptr;
  std::map<AdKind, AdListener> m_listeners;
  std::map<AdKind, Slot> m_slots;
  std::map<AdKind, long> m_generation;
  std::string m_appId;
  std::string m_appKey;
  bool m_initialised = false;
  bool m_debug = false;
};

}  // namespace sdk
