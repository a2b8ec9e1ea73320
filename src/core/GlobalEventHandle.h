// The application-wide typed events: diamonds, experience, scores, navigation, props, skins.
//
// One process-wide listener list per event. Producers call the Emit operation; listeners
// add and remove their callbacks with add_<Event> / remove_<Event> or on the public slot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/EventSlot.h"

namespace ui {
// Carries application events from producers to listeners through static slots, so neither side has
// to know the other. An Emit call runs the listeners one after another on the caller's stack and
// returns when the last is done. The add_ and remove_ operations forward to a slot, and events
// that lack them are subscribed on the slot itself. A slot keeps a callback until it is removed or
// the slot is cleared, so whoever subscribes also has to unsubscribe.
class View;
}

// All members are static: no instance is needed, and a listener can subscribe before any producer
// exists.
class GlobalEventHandle {
 public:
  // The best scores of Games 1, 2 and 3 as texts.
  using ScoreTexts = std::array<std::string, 3>;
  // The views a prop panel lifts above the menu's dimmed layer (only pointers: no view code here).
  using ViewList = std::vector<ui::View*>;

  // Carries the amount asked for and the animation flag. GM::AddDiamond raises it after storing
  // the balance, so the total is read from GM, not summed from these amounts.
  static inline EventSlot<int, bool> GetDiamondHandle{SlotLifetime::Process};
  // Raised by GM::Addmoney, which changes no balance. Its signature equals that of
  // GetDiamondHandle, so the compiler will not notice a listener put on the wrong one.
  static inline EventSlot<int, bool> GetDiamondHandle2{SlotLifetime::Process};
  // The number is the value given to GM::ConsumeGEM, so spending 30 arrives as 30, not -30.
  static inline EventSlot<int> ConsumeDiamondHandle{SlotLifetime::Process};
  // GM::AddExp raises it with false for every award, and a second time with true when levels were
  // gained. Several levels in one award still give a single true; GM::LevelGainedHandle is the one
  // to count.
  static inline EventSlot<bool> AddExpHandle{SlotLifetime::Process};
  // The array belongs to the producer, and GM::SaveScoreRecord passes a temporary: a listener
  // copies the texts it wants to keep beyond the call.
  static inline EventSlot<const ScoreTexts&> OnRefreshMaxScoreHandle{SlotLifetime::Process};
  static inline EventSlot<int> OnRefreshAchiveHandle{SlotLifetime::Process};
  static inline EventSlot<int> OnRefreshTaskHandle{SlotLifetime::Process};
  // Carries no id; listeners ask GM::GetLocalSkinID, which GM::SetLocalSkinID has updated by then.
  static inline EventSlot<> DoTransiformSkin{SlotLifetime::Process};
  static inline EventSlot<> DoClickBottom{SlotLifetime::Process};
  static inline EventSlot<> DoGoHome{SlotLifetime::Process};
  static inline EventSlot<const std::string&, int> OnClickPageButtonHandle{SlotLifetime::Process};
  // The list is passed by reference and holds plain pointers, so it gives no ownership of the
  // views.
  static inline EventSlot<bool, const ViewList&> DoUseProps{SlotLifetime::Process};
  static inline EventSlot<int> DoRefreshCheckPoint{SlotLifetime::Process};
  static inline EventSlot<const std::string&, bool> AdsHandle{SlotLifetime::Process};
  // The launch's go-ahead for Game 1's gem cells to pay (the cash layer of mode B listens).
  static inline EventSlot<> DoAddDollar{SlotLifetime::Process};

  static void add_GetDiamondHandle(Callback<int, bool> listener) { GetDiamondHandle.Add(std::move(listener)); }
  // Removal looks for an equal callback, so the subscriber has to present one that compares equal
  // to what it added. The same holds for the other remove operations.
  static void remove_GetDiamondHandle(const Callback<int, bool>& listener) { GetDiamondHandle.Remove(listener); }
  static void add_GetDiamondHandle2(Callback<int, bool> listener) { GetDiamondHandle2.Add(std::move(listener)); }
  static void remove_GetDiamondHandle2(const Callback<int, bool>& listener) { GetDiamondHandle2.Remove(listener); }
  static void add_ConsumeDiamondHandle(Callback<int> listener) { ConsumeDiamondHandle.Add(std::move(listener)); }
  static void remove_ConsumeDiamondHandle(const Callback<int>& listener) { ConsumeDiamondHandle.Remove(listener); }
  static void add_AddExpHandle(Callback<bool> listener) { AddExpHandle.Add(std::move(listener)); }
  static void remove_AddExpHandle(const Callback<bool>& listener) { AddExpHandle.Remove(listener); }
  static void add_DoClickBottom(Callback<> listener) { DoClickBottom.Add(std::move(listener)); }
  static void remove_DoClickBottom(const Callback<>& listener) { DoClickBottom.Remove(listener); }
  static void add_DoGoHome(Callback<> listener) { DoGoHome.Add(std::move(listener)); }
  static void remove_DoGoHome(const Callback<>& listener) { DoGoHome.Remove(listener); }
  static void add_OnClickPageButtonHandle(Callback<const std::string&, int> listener) {
    OnClickPageButtonHandle.Add(std::move(listener));
  }
  static void remove_OnClickPageButtonHandle(const Callback<const std::string&, int>& listener) {
    OnClickPageButtonHandle.Remove(listener);
  }
  static void add_DoUseProps(Callback<bool, const ViewList&> listener) { DoUseProps.Add(std::move(listener)); }
  static void remove_DoUseProps(const Callback<bool, const ViewList&>& listener) { DoUseProps.Remove(listener); }
  static void add_DoRefreshCheckPoint(Callback<int> listener) { DoRefreshCheckPoint.Add(std::move(listener)); }
  static void remove_DoRefreshCheckPoint(const Callback<int>& listener) { DoRefreshCheckPoint.Remove(listener); }
  static void add_AdsHandle(Callback<const std::string&, bool> listener) { AdsHandle.Add(std::move(listener)); }
  static void remove_AdsHandle(const Callback<const std::string&, bool>& listener) { AdsHandle.Remove(listener); }

  static void EmitGetDiamondHandle(int number, bool isPlayAni) { GetDiamondHandle.Invoke(number, isPlayAni); }
  static void EmitGetDiamondHandle2(int number, bool isPlayAni) { GetDiamondHandle2.Invoke(number, isPlayAni); }
  static void EmitConsumeDiamondHandle(int number) { ConsumeDiamondHandle.Invoke(number); }
  static void EmitAddExpHandle(bool isLevelUp) { AddExpHandle.Invoke(isLevelUp); }
  static void EmitDoClickBottom() { DoClickBottom.Invoke(); }
  static void EmitDoGoHome() { DoGoHome.Invoke(); }
  // The caller's list has to stay unchanged until this returns, since listeners work on it
  // directly and not on a copy.
  static void EmitDoUseProps(bool isDel, const ViewList& objs) { DoUseProps.Invoke(isDel, objs); }
  static void EmitAdsHandle(const std::string& timer, bool isEnd) { AdsHandle.Invoke(timer, isEnd); }
  static void EmitDoAddDollar() { DoAddDollar.Invoke(); }
  static void EmitClickPageButtonHandle(const std::string& name, int value) {
    OnClickPageButtonHandle.Invoke(name, value);
  }
  static void EmitRefreshTaskHandle(int id) { OnRefreshTaskHandle.Invoke(id); }
  static void EmitRefreshAchiveHandle(int id) { OnRefreshAchiveHandle.Invoke(id); }
  static void EmitRefreshMaxScoreHandle(const ScoreTexts& array) { OnRefreshMaxScoreHandle.Invoke(array); }
  static void EmitDoRefreshCheckPoint(int lv) { DoRefreshCheckPoint.Invoke(lv); }
};
