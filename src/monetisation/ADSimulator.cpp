// Countdown, skip, claim and close of the simulated advertisement.
#include "monetisation/ADSimulator.h"

#include "core/Language.h"
#include "monetisation/JavaInvokeCShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scheduler.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

namespace {

// Runs a simulated advertisement from its countdown to a single answer. A repeating timer lowers
// m_count, and ShowState redraws the card from m_count, m_mode and m_reward. From zero on,
// skipping ends the ad as watched; closing ends it as not watched. Each ending, the view's
// destruction included, checks m_reported, so m_finished is called at most once.
constexpr const char* kRewardCoins = "TXT_NO_80005";
constexpr const char* kRewardWatch = "TXT_NO_80006";
constexpr const char* kThanks = "TXT_NO_80007";
constexpr const char* kSkip = "TXT_NO_80008";
constexpr const char* kClaim = "TXT_NO_80010";

void SetKey(ui::Text* text, const char* key) {
  if (!text) return;
  text->value = Language::GetText(key);
  text->font = Language::GetFont();
}

}  // namespace

void ADSimulator::Awake() {
  // The default answer, for a card that is not set up. SetUp has to come after Awake, or this
  // assignment would replace its callback.
  m_finished = [](bool watched) {
    JavaInvokeCShape& receiver = JavaInvokeCShape::m_instance();
    if (watched) {
      receiver.OnAdsComplateCallback(kChannel);
    } else {
      receiver.OnAdsCancelCallback(kChannel);
    }
  };
  ShowState();
}

void ADSimulator::SetUp(Mode mode, std::function<void(bool watched)> finished, ADType reward) {
  m_mode = mode;
  m_reward = reward;
  m_finished = std::move(finished);
  ShowState();
}

void ADSimulator::Start() {
  // The first tick comes after a full second, so a count of 5 reaches 0 five seconds after Start;
  // later ticks return early.
  ui::Canvas::Current().GetScheduler().InvokeRepeating(Owner(), ui::Seconds(1), ui::Seconds(1), [this] { Tick(); });
}

void ADSimulator::Tick() {
  if (m_count <= 0) return;
  --m_count;
  ShowState();
}

void ADSimulator::ShowState() {
  const bool over = m_count <= 0;
  if (m_txt_count) m_txt_count->value = std::to_string(m_count);
  const bool rewarded = m_mode == Mode::RewardedVideo;
  SetKey(m_txt_reward, !rewarded ? kThanks : m_reward == ADType::COIN ? kRewardCoins : kRewardWatch);
  if (m_btn_skip) m_btn_skip->SetActive(over);
  SetKey(m_txt_skip, rewarded ? kClaim : kSkip);
  // Only a rewarded video can be closed early; an interstitial offers no button until the count is
  // over.
  if (m_btn_close) m_btn_close->SetActive(rewarded && !over);
}

void ADSimulator::Update(ui::Seconds) {
  ui::Input& input = ui::Canvas::Current().GetInput();
  const bool over = m_count <= 0;
  // Testing over first leaves Enter and Space unconsumed while the countdown runs.
  if (over && (input.ConsumeKey(ui::Key::Enter) || input.ConsumeKey(ui::Key::Space))) {
    OnClickSkip();
  } else if (input.BackReleased()) {
    // Back acts as skip once the count is over and as close during a rewarded video; during an
    // interstitial's countdown it does nothing.
    if (over) {
      OnClickSkip();
    } else if (m_mode == Mode::RewardedVideo) {
      OnClickClose();
    }
  }
}

void ADSimulator::OnClickSkip() {
  if (m_count > 0) return;
  Finish(true);
}

void ADSimulator::OnClickClose() { Finish(false); }

void ADSimulator::Finish(bool watched) {
  if (m_reported) return;
  // Set before the dialog closes, since OnDestroy would otherwise report a watched ad as not
  // watched.
  m_reported = true;
  CloseOwnDialog();
  if (auto finished = std::move(m_finished)) finished(watched);
}

// Another dialog may have opened above this one: close this one, not the top.
void ADSimulator::CloseOwnDialog() {
  DialogManager* dialogs = DialogManager::Instance();
  if (dialogs && dialogs->Top() == &Owner()) {
    dialogs->Close();
  } else if (ui::View* backdrop = Owner().Parent()) {
    backdrop->Destroy();
  }
}

void ADSimulator::OnDestroy() {
  // Taken away without an answer (a scene change): the ad counts as closed early.
  if (m_reported) return;
  m_reported = true;
  if (auto finished = std::move(m_finished)) finished(false);
}
