// Two small state machines that views of the cash layer wire to their buttons and pages.
// Each drives its own view: the trigger "isDone" plays a short pop, the flag "isEhough"
// (enough money) dims the view while it is false.
//
// NoInter registers itself as the process's instance when created, so code can reach the
// one on screen; IsAnimation is reached through the fields that point at it.
#pragma once

#include "platform/ui/Component.h"

class AnimatorToggle : public ui::Component {
 public:
  static constexpr float kPopScale = 1.15f;
  static constexpr float kPopSeconds = 0.12f;  // each way
  static constexpr float kDimSeconds = 0.15f;

  float dimAlpha = 0.45f;  // the view's opacity while "isEhough" is false

  // Fires the trigger "isDone".
  void isTrue();
  // Sets "isEhough" to false.
  void isFalse();
  // Sets "isEhough" (back to true when the money is there again).
  void SetEnough(bool enough);
  bool IsEnough() const { return m_enough; }
  int DoneCount() const { return m_doneCount; }

 private:
  bool m_enough = true;
  int m_doneCount = 0;
};

class NoInter : public AnimatorToggle {
 public:
  static NoInter* Instance() { return m_instance; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline NoInter* m_instance = nullptr;
};

class IsAnimation : public AnimatorToggle {};
