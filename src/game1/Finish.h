// The continue offer of Games 1 and 2: the highest number reached, a 10-second countdown,
// a continue (or coins) button and a decline button; when it passes, the game's result
// screen takes its place. Three continues in a row, then the result screen at once.
#pragma once

#include <functional>

#include "platform/ui/Component.h"
#include "platform/ui/Image.h"

class G1Block;

namespace ui {
class View;
}

class Finish : public ui::Component {
 public:
  static constexpr float kCountdownSeconds = 10.0f;
  static constexpr int kContinuesInARow = 3;
  static constexpr int kCoinPrice = 100;
  static constexpr const char* kGame1Result = "Prefabs/G00102";
  static constexpr const char* kGame2Result = "Prefabs/G00203";

  int m_gameID = 1;
  int m_number = 1;
  int m_type = 1;                 // 1 the continue button, 2 the coins button
  G1Block* m_g00101 = nullptr;    // the number of Game 1
  ui::View* m_g00201 = nullptr;   // the number of Game 2 (its text child "txt_number")
  ui::Image* m_progress = nullptr;
  ui::View* m_btn_continue = nullptr;
  ui::View* m_btn_coins = nullptr;
  ui::View* m_btn_no = nullptr;

  // Game 2's result screen is filled by Game 2's views (with its score and best score).
  static inline std::function<void(ui::View& result)> LoadGame2Result;
  // Game 2's views show its highest number in m_g00201 as one of its cells; unset, only
  // the text child "txt_number" is set.
  static inline std::function<void(ui::View& cell, int number)> ShowGame2Number;

  void Load(int gameId, int number);
  void OnClickAds();
  void OnClickCoin();
  void OnClickAgain();
  void ShowFinish();

 protected:
  void Start() override;

 private:
  void Continue();
  void GrantContinue();
  void ResumeCountdown();
  static void OpenResult(int gameId);

  bool m_finished = false;
  bool m_watching = false;  // the continue's video is playing
};
