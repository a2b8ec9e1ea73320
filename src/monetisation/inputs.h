// The star-rating dialog: more than three stars opens the rating page and thanks the
// player; fewer opens the feedback field, whose send opens the feedback mail with the
// text as its body.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Text;
class View;
}
class FeedbackField;

class inputs : public ui::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/inputs";
  static constexpr float kScoreDelay = 0.3f;

  // Template fields.
  std::vector<ui::View*> button;  // the five star buttons
  std::vector<ui::View*> empty;   // their empty stars
  std::vector<ui::View*> press;   // their filled stars
  std::vector<ui::View*> extra;   // the hint and the dismiss button, which go with the stars
  ui::View* InputField = nullptr;  // the feedback field's panel
  FeedbackField* field = nullptr;
  ui::View* think = nullptr;       // the thank-you view
  ui::Text* N = nullptr;
  ui::Text* outputl = nullptr;
  float ThinkOFFTime = 2.0f;

  // Opens the dialog.
  static inputs& Show();

  void Buton(int m);
  void ScoreSmall();
  void ScoreBig();
  void Save();
  void Clear();
  void HideAll();
  void Test();
  void OnClickClose();

  // The mail address that Save opens for `text` (the body percent-encoded).
  static std::string FeedbackAddress(const std::string& mail, const std::string& text);

 protected:
  void Start() override;
  void Update(ui::Seconds frameTime) override;

 private:
  void ShowFilled(int m);
  void ShowThanks();
  int m_chosen = 0;
  bool m_scored = false;
};
