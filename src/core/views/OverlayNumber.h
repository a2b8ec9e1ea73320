// A text that rolls the whole number it shows towards a target, a thirtieth of the way
// per frame, and the number formats of the score displays.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Component.h"
#include "platform/ui/Text.h"

class OverlayNumber : public ui::Component {
 public:
  static constexpr const char* kPlainFormat = "{0}";
  static constexpr const char* kThousandsFormat = "{0:0,00}";
  static constexpr long long kFormatFrom = 1000;  // below this the plain format is used

  ui::Text* m_text = nullptr;  // unset: the text of its own view
  std::string format = kPlainFormat;

  // Rolls towards `n` from what is shown now.
  void setNum(long long n);
  // Shows 0 and forgets the target.
  void Reset();
  // Shows `n` at once.
  void SetStartNumber(long long n);

  long long Shown() const { return m_shown; }
  long long Target() const { return m_target; }

  // `n` in a format: "{0}" plain, "{0:0,00}" with thousands separated as the player's
  // language writes them ("12,345"; "12.345" in Portuguese and Indonesian; a no-break
  // space in Russian).
  static std::string Format(long long n, std::string_view format);
  // The thousands separator of a language id.
  static std::string_view GroupSeparator(int languageId);
  // A score as the displays show it: plain below 1000, thousands separated from 1000 on.
  static std::string ScoreText(long long n);
  // The number a score text shows ("1,234", "1.234" and "1 234" are 1234); 0 for a text
  // that is not one.
  static long long ParseScore(std::string_view text);

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;

 private:
  void Show();

  long long m_shown = 0;
  long long m_target = 0;
  long long m_step = 0;
};
