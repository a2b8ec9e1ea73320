// The list of marked views and the question the banner asks every frame.
#include "core/views/BottomStripUser.h"

#include <algorithm>

#include "platform/ui/View.h"

std::vector<BottomStripUser*>& BottomStripUser::Marked() {
  static std::vector<BottomStripUser*> marked;
  return marked;
}

void BottomStripUser::Awake() { Marked().push_back(this); }

void BottomStripUser::OnDestroy() { std::erase(Marked(), this); }

bool BottomStripUser::AnyShown() {
  const auto& marked = Marked();
  return std::any_of(marked.begin(), marked.end(), [](const BottomStripUser* m) {
    return m->Owner().ActiveInHierarchy() && !m->Owner().IsDestroying();
  });
}
