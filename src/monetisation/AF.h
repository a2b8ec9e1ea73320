// The named analytics events of view buttons and games ("end-game", "enter-task", ...).
#pragma once

#include "platform/ui/Component.h"

// Offers a set of analytics events as static methods, with instance wrappers for seven of them
// because button bindings need an object to call. Awake makes the latest instance the one that
// aF() returns, and the static events work without it.
class AF : public ui::Component {
 public:
  // Null until an instance has run Awake, and again once the registered one is destroyed.
  static AF* aF() { return m_aF; }

  static void EndGame();
  static void EnterResurrection();
  static void Play_2();
  static void Play_1();
  static void PlayHammer();
  static void EnterTask();
  static void EnterOfferWall();
  static void EnterTurntable();
  static void EnterClickTurntable();
  static void EnterWithdraw();
  static void Enter_BoxCoin();
  static void EnterFreeVideo();

  // For button bindings ("AF.OnEnterTask", ...), which call instance methods.
  void OnEnterTask() { EnterTask(); }
  void OnEnterOfferWall() { EnterOfferWall(); }
  void OnEnterTurntable() { EnterTurntable(); }
  void OnEnterClickTurntable() { EnterClickTurntable(); }
  void OnEnterWithdraw() { EnterWithdraw(); }
  void OnEnter_BoxCoin() { Enter_BoxCoin(); }
  void OnEnterFreeVideo() { EnterFreeVideo(); }

 protected:
  void Awake() override { m_aF = this; }
  void OnDestroy() override;

 private:
  static inline AF* m_aF = nullptr;
};
