// Each event by its name, through the attribution manager.
#include "monetisation/AF.h"

#include "monetisation/AttributionManager.h"

// Sends each analytics event as a fixed string to AttributionManager::Log, with no need for an AF
// instance. The instance pointer m_aF is cleared only by the object it points at, so an older view
// going away does not drop a newer one.
void AF::OnDestroy() {
  if (m_aF == this) m_aF = nullptr;
}

void AF::EndGame() { AttributionManager::Log("end-game"); }
void AF::EnterResurrection() { AttributionManager::Log("enter-resurrection"); }
// The string is sent exactly as written, punctuation included; editing it yields a different
// event.
void AF::Play_2() { AttributionManager::Log("play-+2"); }
void AF::Play_1() { AttributionManager::Log("play--1"); }
void AF::PlayHammer() { AttributionManager::Log("play-hammer"); }
void AF::EnterTask() { AttributionManager::Log("enter-task"); }
void AF::EnterOfferWall() { AttributionManager::Log("enter-offer wall"); }
void AF::EnterTurntable() { AttributionManager::Log("enter-turntable"); }
void AF::EnterClickTurntable() { AttributionManager::Log("enter-click-turntable"); }
void AF::EnterWithdraw() { AttributionManager::Log("enter-withdraw"); }
void AF::Enter_BoxCoin() { AttributionManager::Log("enter-boxcoin"); }
void AF::EnterFreeVideo() { AttributionManager::Log("enter-freevideo"); }
