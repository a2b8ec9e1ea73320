// The rolling number and the score formats.
#include "core/views/OverlayNumber.h"

#include <algorithm>
#include <cstdlib>

#include "core/Language.h"
#include "platform/ui/View.h"

namespace {
// Takes more than one byte in UTF-8, so separators are string views and not single chars.
constexpr std::string_view kNoBreakSpace = "\u00A0";
// ParseScore accepts every one of these whatever the current language, so a text written before a
// language change still parses.
constexpr std::string_view kSeparators[] = {",", ".", kNoBreakSpace, " "};
}  // namespace

void OverlayNumber::Awake() {
  if (!m_text) m_text = Owner().GetText();
}

// The step is fixed here, so the roll is linear. From 0 to 100 it is 3 + 1 = 4, which takes 25
// frames; from 100 to 0 it is -3, which takes 34.
void OverlayNumber::setNum(long long n) {
  m_target = n;
  const long long distance = m_target - m_shown;
  // ceil(distance / 30) for either sign
  m_step = distance / 30 + ((distance % 30 != 0 && distance > 0) ? 1 : 0);
  // Falls of 1 to 29 divide to 0 and would otherwise not roll.
  if (m_step == 0 && distance != 0) m_step = distance > 0 ? 1 : -1;
}

void OverlayNumber::Reset() {
  m_shown = m_target = m_step = 0;
  Show();
}

void OverlayNumber::SetStartNumber(long long n) {
  m_shown = m_target = n;
  m_step = 0;
  Show();
}

void OverlayNumber::Update(ui::Seconds) {
  // At rest the text is left untouched.
  if (m_shown == m_target) return;
  m_shown += m_step;
  // Stops an overshoot: 0 to 70 steps by 3, reaches 72 on frame 24 and is set to 70.
  if ((m_step > 0 && m_shown > m_target) || (m_step < 0 && m_shown < m_target) || m_step == 0) m_shown = m_target;
  Show();
}

void OverlayNumber::Show() {
  if (!m_text) return;
  // Negative numbers are below the limit too, so they show ungrouped.
  m_text->value = m_shown < kFormatFrom ? Format(m_shown, kPlainFormat) : Format(m_shown, format);
}

std::string_view OverlayNumber::GroupSeparator(int languageId) {
  switch (languageId) {
    case Language::kPortuguese:
    case Language::kIndonesian: return ".";
    case Language::kRussian: return kNoBreakSpace;
    default: return ",";
  }
}

std::string OverlayNumber::Format(long long n, std::string_view fmt) {
  const std::string digits = std::to_string(std::llabs(n));
  std::string shown = n < 0 ? "-" : "";
  const bool grouped = fmt == kThousandsFormat;
  const std::string_view separator =
      grouped ? GroupSeparator(Language::HasInstance() ? Language::GetInstance().Id() : Language::kEnglish) : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts the digits still to come: "12345" gets its separator at i = 2, with three left.
    if (grouped && i > 0 && (digits.size() - i) % 3 == 0) shown += separator;
    shown += digits[i];
  }
  return shown;
}

std::string OverlayNumber::ScoreText(long long n) { return Format(n, n < kFormatFrom ? kPlainFormat : kThousandsFormat); }

long long OverlayNumber::ParseScore(std::string_view text) {
  long long value = 0;
  bool any = false;
  while (!text.empty()) {
    bool skipped = false;
    for (std::string_view separator : kSeparators) {
      if (text.starts_with(separator)) {
        text.remove_prefix(separator.size());
        skipped = true;
        break;
      }
    }
    if (skipped) continue;
    const char c = text.front();
    text.remove_prefix(1);
    // One foreign character, a minus included, rejects the whole text, so "12a" gives 0 and not
    // 12.
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : 0;
}
