// The purchase dialog of a locked skin: its picture and price, buy or close.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class SkinUnLock : public ui::Component {
 public:
  static constexpr const char* kToastTooFewDiamonds = "TXT_NO_50001";

  // Template fields.
  std::vector<std::string> m_skins;  // the skins' pictures, skin 1 first
  ui::Image* m_skinIcon = nullptr;
  ui::Text* m_skinPrice = nullptr;
  std::vector<int> prices = {0, 100};

  std::function<void(int)> OnUnlockSuccess;

  void Load(int skinID);
  // Buys the skin when the diamonds cover its price; otherwise a toast and the dialog stays.
  void OnClickBuy();
  void OnClickClose();
  void OnClickVedio() {}
  void SetOnUnlockSuccess(std::function<void(int)> callfunc) { OnUnlockSuccess = std::move(callfunc); }

  int SkinID() const { return m_skinID; }

 private:
  int Price() const;
  int m_skinID = 1;
};
