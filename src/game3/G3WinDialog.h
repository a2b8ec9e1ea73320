// The dialog that closes a won dot-puzzle level: the award of a first win, and next, next
// with 5 diamonds, or home.
//
// The board controller creates it, loads it with the won level and pays the award in the
// step that records the win (GrantAward); the dialog shows it and moves on. When the won
// level is the last one (its next level is itself or names no row), next goes back to the
// level list instead of replaying a solved board.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class Text;
class View;
}  // namespace ui

class G3WinDialog : public ui::Component {
 public:
  static constexpr int kAgainDiamonds = 5;

  int gameID = 3;
  int m_level = 1;
  int m_next = 0;
  int m_lv = 0;
  int m_award = 0;
  int m_exp = 0;
  bool isShowAward = false;

  // Template fields.
  ui::Image* m_img_circle = nullptr;
  ui::Text* m_txt_tips = nullptr;
  std::vector<ui::Vec2> m_tips_component;
  std::vector<std::string> m_tips_content;
  ui::Text* m_txt_coin = nullptr;

  void Load(int score, int next, int lv, int award, int exp);
  void IsShowAward(bool flag);
  // Pays the award when it is shown (diamonds with their animation, experience) and clears
  // the saved game: called in the step that records the win.
  void GrantAward();

  void OnClickNext();
  void OnClickAgain();
  void OnClickHome();

  // Whether next has a level to go to (not the won level itself, and a row of the table).
  bool HasNextLevel() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void GoNext();
  bool m_granted = false;
  bool m_clicked = false;
};
