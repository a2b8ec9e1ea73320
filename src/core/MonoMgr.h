// Per-frame callbacks for plain objects, through one long-lived controller ("MonoController").
//
// The controller is a plain object here that the app ticks once a frame (Main::Update does);
// when the view layer is there it also gets its view object of that name.
#pragma once

#include "core/BaseManager.h"
#include "core/MonoControner.h"

class MonoMgr : public BaseManager<MonoMgr> {
 public:
  static constexpr const char* kControllerName = "MonoController";

  void AddUpdateListener(Callback<> fun) { m_controller.updateEvent.Add(std::move(fun)); }
  void RemoveUpdateListener(const Callback<>& fun) { m_controller.updateEvent.Remove(fun); }
  void StartCoroutine(MonoControner::Routine routine) { m_controller.StartCoroutine(std::move(routine)); }

  MonoControner& Controller() { return m_controller; }

  // The frame tick of the controller, when anything has made the manager yet.
  static void UpdateIfCreated() {
    if (HasInstate()) Getinstate().m_controller.Update();
  }

 private:
  MonoControner m_controller;
};
