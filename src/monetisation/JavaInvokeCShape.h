// The receiver through which the Android side (or the desktop's ad simulator) calls back
// by method name with one text argument, the channel.
#pragma once

#include <functional>
#include <string>

class JavaInvokeCShape {
 public:
  using Handle = std::function<void()>;

  static JavaInvokeCShape& m_instance();

  Handle OnAdsComplateHandle;
  Handle OnAdsCancelHandle;
  Handle OnShareHandle;

  void OnAdsComplateCallback(const std::string& channel);
  void OnAdsCancelCallback(const std::string& channel);
  void OnShareSuccess(const std::string& channel);

  // A call by method name, as the Android side makes it; an unknown name is refused with
  // one log line. Returns whether a method of that name exists.
  bool Invoke(const std::string& methodName, const std::string& channel);
};
