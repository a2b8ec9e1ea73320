// The behaviour base class: game classes that live on a view derive from it.
//
// Lifecycle, in the order the frame calls it (see docs/views.md):
//   Awake      once, when the component is attached (after a template has filled the
//              fields of every component of the instance);
//   OnEnable   after Awake, and whenever it becomes enabled and active in hierarchy;
//   Start      once, at the start of the first frame in which it is active and enabled;
//   FixedUpdate(0.02 s) zero or more times per frame, then Update(frame time), once per
//              frame while active and enabled;
//   OnDisable  when it stops being enabled and active in hierarchy, and before OnDestroy;
//   OnDestroy  once, when its view is destroyed (if it was awake).
// And when the app goes to the background and back, or quits (active and enabled
// components, when the main loop tells the canvas): OnApplicationPause, OnApplicationQuit.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/Time.h"

namespace ui {

class Lifecycle;
class Routine;
class Sequence;
class View;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  View& Owner() const { return *m_owner; }

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Shortcuts for the owner's most used services.
  View* Find(std::string_view path) const;
  template <typename T>
  T* GetComponent() const;
  // A delayed call that ends with the owner.
  void Invoke(Seconds delay, std::function<void()> call) const;
  // A new sequence whose target is the owner: it stops when the owner is destroyed.
  Sequence& NewSequence() const;
  // Runs a routine (it has run up to its first wait already) tied to the owner.
  void StartRoutine(Routine routine) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate(Seconds /*step*/) {}
  virtual void Update(Seconds /*frameTime*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class View;
  friend class Lifecycle;

  View* m_owner = nullptr;
  Lifecycle* m_lifecycle = nullptr;
  size_t m_slot = 0;
  bool m_enabled = true;
  bool m_awake = false;
  bool m_started = false;
  bool m_resourceFault = false;  // a step stopped on a missing or broken resource (logged once)
  bool m_enabledCalled = false;
  bool m_destroyed = false;
};

}  // namespace ui

#include "platform/ui/View.h"

namespace ui {

template <typename T>
T* Component::GetComponent() const {
  return m_owner->GetComponent<T>();
}

}  // namespace ui
