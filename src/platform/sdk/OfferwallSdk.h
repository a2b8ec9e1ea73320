// The offerwall SDK on the desktop: it initialises and opens, and has no offers.
#pragma once

#include <functional>
#include <string>

namespace sdk {

struct OfferwallListener {
  std::function<void(bool available)> available;
  std::function<void()> opened;
  std::function<void(const std::string& error)> showFailed;
  std::function<void(int credits, int totalCredits)> credited;
  std::function<void(const std::string& error)> creditsFailed;
  std::function<void()> closed;
};

class OfferwallSdk {
 public:
  static constexpr const char* kNoOffers = "no offers";

  void Init(const std::string& appKey, const std::string& adUnit);
  bool IsInitialised() const { return m_initialised; }
  void SetClientSideCallbacks(bool on) { m_clientSide = on; }
  void OnPause(bool paused) { m_paused = paused; }
  bool Paused() const { return m_paused; }
  // Subscribes (again): the latest listener gets the notifications.
  void Subscribe(OfferwallListener listener);
  // Tells at once that nothing can be shown: the desktop has no offers.
  void ShowOfferwall();
  int Subscriptions() const { return m_subscriptions; }

 private:
  OfferwallListener m_listener;
  std::string m_appKey;
  bool m_initialised = false;
  bool m_clientSide = false;
  bool m_paused = false;
  int m_subscriptions = 0;
};

}  // namespace sdk
