// The process's helper for delayed ad actions (every retry) and the no-video tip.
#pragma once

#include <functional>

#include "platform/ui/Component.h"

class LoadAD : public ui::Component {
 public:
  static constexpr const char* kTipTemplate = "Prefabs/Tipss";
  static constexpr const char* kTipsParent = "TipsParent";
  static constexpr float kTipSeconds = 2.5f;

  // The helper on the current canvas, made there when none exists.
  static LoadAD& Instance();

  // Runs `action` once after `sleepTime` seconds.
  void LoadBanner(float sleepTime, std::function<void()> action);
  // The no-video tip, shown under "TipsParent" when that has no tip yet; gone after 2.5 s.
  void ShowTips();

 protected:
  void Awake() override { m_instance = this; }
  void OnDestroy() override;

 private:
  static inline LoadAD* m_instance = nullptr;
};
