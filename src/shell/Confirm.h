// The confirmation dialog: a message, an optional number of diamonds, and one of four
// button layouts chosen by its type.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Component.h"

namespace ui {
class Text;
class View;
}

enum class ConfirmType { OK = 0, OkAndCancel = 1, VIDEO = 2, VIDEO2 = 3 };

class Confirm : public ui::Component {
 public:
  // Template fields.
  ui::Text* m_txt_content = nullptr;
  ui::Text* m_txt_value = nullptr;
  ui::View* m_btn_ok = nullptr;
  ui::View* m_btn_cancel = nullptr;
  ui::View* m_btn_confirm = nullptr;
  ui::View* m_btn_vedio = nullptr;

  std::function<void()> m_onClickOkHandle;
  std::function<void()> m_onClickCancelHandle;

  void SetType(ConfirmType type);
  ConfirmType Type() const { return m_type; }
  // With `isID` the message is the text of key `txt`, otherwise `txt` itself.
  void SetText(const std::string& txt, bool isID);
  void SetValue(int value);
  void SetCallFunc(std::function<void()> okCallFunc, std::function<void()> cancelCallFunc);

  // Adds the shown number to the diamonds, closes the top dialog, then the ok action.
  void OnClickOk();
  // The video button: a rewarded video first; its reward is the ok.
  void OnClickVideo();
  // Closes the top dialog, then the cancel action.
  void OnClickCancel();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowButtons();

  ConfirmType m_type = ConfirmType::OkAndCancel;
};
