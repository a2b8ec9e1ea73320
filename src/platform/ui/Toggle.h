// An on/off view with change listeners, and the group that keeps one of its toggles on.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class View;
class ToggleGroup;

class Toggle {
 public:
  using Listener = std::function<void(bool isOn)>;

  explicit Toggle(View& owner) : m_owner(&owner) {}
  ~Toggle();
  Toggle(const Toggle&) = delete;
  Toggle& operator=(const Toggle&) = delete;

  View& Owner() const { return *m_owner; }

  bool interactable = true;

  bool IsOn() const { return m_isOn; }
  // Changes the state and tells the listeners; turning on switches the group's others off
  // first (they tell their listeners), then this toggle's listeners run.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { m_isOn = on; }
  // What the pointer's click does when interactable: flips the state, except that the
  // last toggle on in a group that does not allow switching off stays on.
  void Click();

  void AddListener(Listener listener, std::string source = {});
  void RemoveAllListeners() { m_listeners.clear(); }

  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return m_group; }

  struct Entry {
    Listener listener;
    std::string source;
  };
  const std::vector<Entry>& Listeners() const { return m_listeners; }

 private:
  friend class ToggleGroup;
  void Notify();

  View* m_owner;
  bool m_isOn = false;
  ToggleGroup* m_group = nullptr;
  std::vector<Entry> m_listeners;
};

class ToggleGroup {
 public:
  explicit ToggleGroup(View& owner) : m_owner(&owner) {}
  ~ToggleGroup();
  ToggleGroup(const ToggleGroup&) = delete;
  ToggleGroup& operator=(const ToggleGroup&) = delete;

  View& Owner() const { return *m_owner; }

  bool allowSwitchOff = false;

  const std::vector<Toggle*>& Toggles() const { return m_toggles; }
  Toggle* FirstOn() const;

 private:
  friend class Toggle;
  void TurnOthersOff(Toggle& keep);

  View* m_owner;
  std::vector<Toggle*> m_toggles;
};

}  // namespace ui
