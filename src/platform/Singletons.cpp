// The reset list behind Singletons.
#include "platform/Singletons.h"

#include <vector>

#include "platform/StoredKeyRules.h"

namespace platform {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void Singletons::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Singletons::ResetAll() {
  auto resets = std::move(Resets());
  Resets().clear();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  StoredKeyRules::ForgetReports();  // a new run logs its out-of-range keys again
}

}  // namespace platform
