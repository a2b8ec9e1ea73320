// Filling the bar and hiding it.
#include "monetisation/ModLoading.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

// Counts loadTime down from its starting value and shows the elapsed share as the bar's fill.
void ModLoading::Start() {
  if (loadUI) loadUI->SetActive(true);
  loadTime += 0.01f;  // never a division by zero
  loadTimeAll = loadTime;
  if (load) load->fillAmount = 0.0f;
}

void ModLoading::Update(ui::Seconds frameTime) {
  loadTime -= static_cast<float>(frameTime.value);
  if (load && loadTimeAll > 0) load->fillAmount = std::clamp(1.0f - loadTime / loadTimeAll, 0.0f, 1.0f);
  // With the default 1.2 s, raised to 1.21, the bar hides after about 1.19 s.
  if (loadTime <= kDoneAt && loadUI && loadUI->ActiveSelf()) loadUI->SetActive(false);
}
