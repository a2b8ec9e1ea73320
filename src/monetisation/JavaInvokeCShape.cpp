// The receiver's three callbacks.
#include "monetisation/JavaInvokeCShape.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "platform/Singletons.h"
#include "shell/ToastManager.h"

// Turns callbacks named by text into calls of stored handlers. Invoke matches the name and passes
// the channel to one of three callbacks, which run the handler held in their public field if one
// is set. A handler stays in its field after running, so a later callback runs it again until
// someone replaces it.
JavaInvokeCShape& JavaInvokeCShape::m_instance() {
  static std::unique_ptr<JavaInvokeCShape> instance;
  if (!instance) {
    instance = std::make_unique<JavaInvokeCShape>();
    platform::Singletons::Register([] { instance.reset(); });
  }
  return *instance;
}

// A handler may replace itself while it runs: run a copy.
void JavaInvokeCShape::OnAdsComplateCallback(const std::string&) {
  if (Handle h = OnAdsComplateHandle) h();
}

void JavaInvokeCShape::OnAdsCancelCallback(const std::string&) {
  if (Handle h = OnAdsCancelHandle) h();
}

void JavaInvokeCShape::OnShareSuccess(const std::string&) {
  ToastManager::Show("share sucess", false);
  if (Handle h = OnShareHandle) h();
}

bool JavaInvokeCShape::Invoke(const std::string& methodName, const std::string& channel) {
  if (methodName == "OnAdsComplateCallback") {
    OnAdsComplateCallback(channel);
  } else if (methodName == "OnAdsCancelCallback") {
    OnAdsCancelCallback(channel);
  } else if (methodName == "OnShareSuccess") {
    OnShareSuccess(channel);
  } else {
    spdlog::warn("receiver: no method {}; the call is refused", methodName);
    return false;
  }
  // True means the name was known, even if no handler was set for it.
  return true;
}
