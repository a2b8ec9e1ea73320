// The level-up dialog: the new level, its diamonds, a pulsing glow; OK pays and resumes Game 2.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class LevelUp : public ui::Component {
 public:
  static constexpr const char* kLevelFormat = "Level {0}";
  // The word "Level" in the player's language; kLevelFormat when the table lacks it.
  static constexpr const char* kLevelTextId = "TXT_NO_78015";
  static std::string LevelText(int level);

  // Levels whose dialog has shown but not yet paid, kept in the store so that a run ended
  // while a dialog showed pays its diamonds the next time the menu opens.
  static constexpr const char* kUnpaidKey = "LocalData_LevelUpUnpaid";
  static constexpr size_t kMaxUnpaid = 8;
  // The stored levels, oldest first; a damaged text reads as none (logged once).
  static std::vector<int> UnpaidLevels();
  // The next dialog to open announces `level` instead of the profile's level.
  static void Announce(int level) { s_announced.push_back(level); }
  static void ClearAnnounced() { s_announced.clear(); }

  // Template fields.
  ui::Text* m_txt_lv_value = nullptr;
  ui::Text* m_txt_awards = nullptr;
  ui::Image* m_img_cirlce = nullptr;

  // Counts towards an interstitial, pays the level's diamonds, resumes Game 2, closes this dialog.
  void OnClickOK();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Pulse();
  // Everything OK does except closing; once.
  void Settle();
  bool m_settled = false;
  // The level this dialog announces, read when it opens.
  int m_level = 0;

  static void SetUnpaid(const std::vector<int>& levels);
  static inline std::deque<int> s_announced;
};
