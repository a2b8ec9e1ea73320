// Stars, the two score paths and the feedback send of the rating dialog.
#include "monetisation/inputs.h"

#include <spdlog/spdlog.h>

#include "monetisation/FeedbackField.h"
#include "monetisation/MonetisationSetup.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/ToastManager.h"

namespace {

// Takes the rating dialog from the choice of stars to its close. Buton accepts one choice per
// dialog and, after a short delay, branches to ScoreBig or ScoreSmall. ScoreBig goes straight on
// to the thanks, while ScoreSmall waits in the feedback field until Save has opened the mail. Both
// paths meet in ShowThanks, whose timer closes the dialog.
constexpr const char* kMailFailed = "TXT_NO_80024";

void SetActive(ui::View* view, bool on) {
  if (view) view->SetActive(on);
}

}  // namespace

inputs& inputs::Show() {
  ui::View& dialog = DialogManager::GetInstance().Show(kTemplate);
  return *dialog.GetComponent<inputs>();
}

void inputs::Start() {
  SetActive(InputField, false);
  for (ui::View* star : press) SetActive(star, false);
  if (N && field) N->value = field->Text();
  SetActive(think, false);
}

void inputs::Buton(int m) {
  if (m_scored) return;
  m_scored = true;
  m_chosen = m;
  ShowFilled(m);
  // The delay leaves the filled stars in view before HideAll removes them. A choice of 4 then goes
  // to ScoreBig, a choice of 3 to ScoreSmall.
  Invoke(kScoreDelay, [this, m] {
    if (m > 3) {
      ScoreBig();
    } else {
      ScoreSmall();
    }
  });
}

void inputs::ShowFilled(int m) {
  for (size_t i = 0; i < press.size(); ++i) SetActive(press[i], static_cast<int>(i) < m);
}

void inputs::ScoreSmall() {
  HideAll();
  SetActive(InputField, true);
  if (field) field->Focus();
  ShowFilled(0);
}

void inputs::ScoreBig() {
  MonetisationSetup::OpenUrl(platform::Settings::GetString("store.ratingUrl", platform::Settings::GetString("store.url")));
  ShowFilled(0);
  HideAll();
  ShowThanks();
}

void inputs::ShowThanks() {
  SetActive(think, true);
  Invoke(ThinkOFFTime, [this] {
    SetActive(think, false);
    OnClickClose();
  });
}

// Encodes byte by byte: a space becomes %20 and a UTF-8 é becomes %C3%A9. When the address already
// has a "?", the body joins its query with "&".
std::string inputs::FeedbackAddress(const std::string& mail, const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string body;
  // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      body += static_cast<char>(c);
    } else {
      body += '%';
      body += kHex[c >> 4];
      body += kHex[c & 15];
    }
  }
  const char joiner = mail.find('?') == std::string::npos ? '?' : '&';
  return mail + joiner + "body=" + body;
}

// The text goes out only by the mail; the thanks show only when the mail opened.
void inputs::Save() {
  const std::string text = field ? field->Text() : "";
  if (text.empty()) {
    if (field) field->Focus();
    return;
  }
  if (!MonetisationSetup::OpenUrl(FeedbackAddress(platform::Settings::GetString("feedback.mail"), text))) {
    // The panel and its text are left as they are, so the player can send again.
    ToastManager::Show(kMailFailed, true);
    return;
  }
  if (outputl) outputl->value = text;
  SetActive(InputField, false);
  ShowThanks();
}

void inputs::Clear() {
  if (field) field->SetText("");
}

void inputs::HideAll() {
  for (ui::View* v : empty) SetActive(v, false);
  for (ui::View* v : button) SetActive(v, false);
  for (ui::View* v : press) SetActive(v, false);
  for (ui::View* v : extra) SetActive(v, false);
}

void inputs::Test() { spdlog::debug("rating dialog test"); }

void inputs::OnClickClose() {
  DialogManager* dialogs = DialogManager::Instance();
  // The thanks timer may fire while another dialog is on top, and that one must not be closed
  // instead.
  if (dialogs && dialogs->Top() == &Owner()) dialogs->Close();
}

void inputs::Update(ui::Seconds) {
  ui::Input& input = ui::Canvas::Current().GetInput();
  // Comes before the m_scored return because the feedback panel opens only after a score.
  if (field && field->Focused() && InputField && InputField->ActiveInHierarchy() && input.ConsumeKey(ui::Key::Enter)) {
    Save();
    return;
  }
  if (m_scored) return;
  // The digits 1 to 5 choose that many stars.
  for (int m = 1; m <= 5; ++m) {
    if (input.ConsumeKey(ui::DigitKey(m))) {
      Buton(m);
      return;
    }
  }
}
