// An ordered list of listeners, raised synchronously in the order they were added.
//
// A listener added twice is called twice; removing takes away its last added occurrence;
// removing one that is not there changes nothing. Raising calls the listeners that were
// there when the raise began, so a listener may add or remove listeners while it runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/Callback.h"
#include "platform/Singletons.h"

// Slots that live for the whole process (static members) are emptied between tests:
// such a slot registers its reset with platform::Singletons when it takes its first listener.
enum class SlotLifetime { Owned, Process };

template <typename... Args>
class EventSlot {
 public:
  using Listener = Callback<Args...>;

  constexpr EventSlot() = default;
  constexpr explicit EventSlot(SlotLifetime lifetime) : m_lifetime(lifetime) {}
  EventSlot(const EventSlot&) = delete;
  EventSlot& operator=(const EventSlot&) = delete;

  void Add(Listener listener) {
    RegisterResetOnce();
    m_listeners.push_back(std::move(listener));
  }

  void Remove(const Listener& listener) {
    auto last = std::find(m_listeners.rbegin(), m_listeners.rend(), listener);
    if (last != m_listeners.rend()) m_listeners.erase(std::next(last).base());
  }

  EventSlot& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  EventSlot& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  void Invoke(Args... args) const {
    if (m_listeners.empty()) return;
    const std::vector<Listener> snapshot = m_listeners;
    for (const Listener& listener : snapshot) listener(args...);
  }

  size_t Count() const { return m_listeners.size(); }
  bool Empty() const { return m_listeners.empty(); }
  void Clear() { m_listeners.clear(); }

 private:
  void RegisterResetOnce() {
    if (m_lifetime != SlotLifetime::Process || m_resetRegistered) return;
    m_resetRegistered = true;
    platform::Singletons::Register([this] {
      m_listeners.clear();
      m_resetRegistered = false;
    });
  }

  std::vector<Listener> m_listeners;
  SlotLifetime m_lifetime = SlotLifetime::Owned;
  bool m_resetRegistered = false;
};
