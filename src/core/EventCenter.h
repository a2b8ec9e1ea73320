// Named events by text key: listener lists without an argument, or with one argument of type T.
//
// Game 1 uses it between its controller and its cell views ("道具-1被触发", "抖动1", ...).
// One name carries listeners of one kind only; mixing the kinds under one name is a
// programming error, which is logged and otherwise ignored.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/BaseManager.h"
#include "core/Callback.h"
#include "core/EventSlot.h"

class IEventInfo {
 public:
  virtual ~IEventInfo() = default;
};

// The listeners of one name: EventInfo<> without an argument, EventInfo<T> with one.
template <typename... T>
class EventInfo final : public IEventInfo {
 public:
  static_assert(sizeof...(T) <= 1, "an event carries at most one argument");
  EventSlot<T...> actions;
};

class EventCenter : public BaseManager<EventCenter> {
 public:
  std::map<std::string, std::unique_ptr<IEventInfo>, std::less<>> eventDic;

  void AddEventListener(std::string_view name, Callback<> action) { AddTo<>(name, std::move(action)); }
  void RemoveEventListener(std::string_view name, const Callback<>& action) { RemoveFrom<>(name, action); }
  void EventTrigger(std::string_view name) { TriggerOn<>(name); }

  template <typename T>
  void AddEventListener(std::string_view name, Callback<T> action) {
    AddTo<T>(name, std::move(action));
  }
  template <typename T>
  void RemoveEventListener(std::string_view name, const Callback<T>& action) {
    RemoveFrom<T>(name, action);
  }
  template <typename T>
  void EventTrigger(std::string_view name, T info) {
    TriggerOn<T>(name, std::move(info));
  }

  void Clear() { eventDic.clear(); }

 private:
  // The entry of `name` as the kind asked for; nullptr (and a log line) when it holds the other kind.
  template <typename... T>
  EventInfo<T...>* Entry(std::string_view name) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) return nullptr;
    auto* info = dynamic_cast<EventInfo<T...>*>(it->second.get());
    if (!info) spdlog::error("event \"{}\" is used with listeners of another kind", name);
    return info;
  }

  template <typename... T>
  void AddTo(std::string_view name, Callback<T...> action) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) {
      auto info = std::make_unique<EventInfo<T...>>();
      info->actions.Add(std::move(action));
      eventDic.emplace(std::string(name), std::move(info));
      return;
    }
    if (auto* info = Entry<T...>(name)) info->actions.Add(std::move(action));
  }

  template <typename... T>
  void RemoveFrom(std::string_view name, const Callback<T...>& action) {
    if (auto* info = Entry<T...>(name)) info->actions.Remove(action);
  }

  template <typename... T>
  void TriggerOn(std::string_view name, T... info) {
    if (auto* entry = Entry<T...>(name)) entry->actions.Invoke(std::move(info)...);
  }
};
