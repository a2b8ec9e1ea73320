// Short messages that pop in, push the older ones up and fade away without blocking input.
//
// One instance lives on the modal layer; Show() puts that layer on the current canvas
// when no scene has one yet.
#pragma once

#include <list>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"

namespace ui {
class View;
}
class Toast;

class ToastManager : public ui::Component {
 public:
  static constexpr float kGap = 10;
  static constexpr float kMoveSeconds = 0.2f;

  // Template fields.
  ui::TemplatePath ToastTemplate;
  ui::View* m_parent = nullptr;

  // Live toasts, newest first.
  std::list<Toast*> ToastList;

  // With `isID` the text of key `msg`, otherwise `msg` itself.
  static void Show(const std::string& msg, bool isID);
  static ToastManager* Instance() { return m_instance; }

  void CreatToast(const std::string& str);
  // Moves every toast to its place in the stack over `speed` seconds.
  void ToastMove(float speed);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Remove(Toast* toast);

  static inline ToastManager* m_instance = nullptr;
};
