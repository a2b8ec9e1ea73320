// Sharing through the bridge.
#include "monetisation/FacebookUtil.h"

#include "monetisation/JavaInvokeCShape.h"
#include "monetisation/NativeBridge.h"

// Stores the finish handler before making the bridge call, so a success callback arriving during
// that call already finds it.
int FacebookUtil::Share(std::function<void()> finishCallback, std::function<void()>) {
  JavaInvokeCShape::m_instance().OnShareHandle = std::move(finishCallback);
  int result = 0;
  NativeBridge::CallAndroiSDKdFunc("FacebookHelper", "share", result);
  return result;
}
