// Game 1's idle tip: a small dialog with two actions, each closing it.
#pragma once

#include <functional>

#include "platform/ui/Component.h"

class G1Dialog : public ui::Component {
 public:
  std::function<void()> OnClickAdsHandle;
  std::function<void()> OnClickCloseHandle;

  void OnClickADS();
  void OnClickClose();
};
