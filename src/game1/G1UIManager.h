// Game 1's result screen: score and best score, a continue for diamonds whose price
// doubles with each one bought (100, 200, 400, ...), home, play again and share.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Text.h"

class Pause;

class G1UIManager : public ui::Component {
 public:
  static constexpr const char* kStoreUrlSetting = "store.url";

  ui::Text* m_txt_score_value = nullptr;
  ui::Text* m_txt_record_value = nullptr;
  ui::Text* m_txt_needGEM = nullptr;
  double m_needGEM = 100;
  int gameID = 1;

  // Opens an outside address; until the platform opens web addresses, one log line.
  static inline std::function<void(const std::string& url)> OpenUrlHandle;

  void Load(long long score, long long maxScore);
  // 100 x 2^n diamonds for the n-th continue bought in this game.
  static double ContinuePrice(int consumeCount);

  void OnClickDiamond();
  void OnClickHome();
  void OnClickAgain();
  void OnClickShare();
  void OnClickAds() {}

  Pause* PauseDialog() const { return m_pause; }

 protected:
  void Start() override;

 private:
  void ResetGame();
  static void ResetLevel();

  Pause* m_pause = nullptr;
};
