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

  static constexpr const char* kShareText = "TXT_NO_81004";    // "{0}": the score, "{1}": the address
  static constexpr const char* kShareCopied = "TXT_NO_81003";  // the toast once it is copied

  // Opens an outside address (a windowed run installs it); share opens only a real one.
  static inline std::function<void(const std::string& url)> OpenUrlHandle;
  // Puts a text on the desktop's clipboard; true when it is there.
  static inline std::function<bool(const std::string& text)> CopyTextHandle;

  // The short text share copies: the score and the store address in the current language.
  static std::string ShareText(long long score, const std::string& url);

  void Load(long long score, long long maxScore);
  // 100 x 2^n diamonds for the n-th continue bought in this game.
  static double ContinuePrice(int consumeCount);

  void OnClickDiamond();
  void OnClickHome();
  void OnClickAgain();
  void OnClickShare();
  void OnClickAds() {}

  Pause* PauseDialog() const { return m_pause; }
  long long Score() const { return m_score; }

 protected:
  void Start() override;

 private:
  void ResetGame();
  static void ResetLevel();

  Pause* m_pause = nullptr;
  long long m_score = 0;
};
