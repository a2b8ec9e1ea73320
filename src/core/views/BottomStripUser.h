// Marks a view whose controls sit in the bottom strip of the screen, where an ad banner
// would go: while one such view is shown the banner gives way (see the ad layer).
#pragma once

#include <vector>

#include "platform/ui/Component.h"

class BottomStripUser : public ui::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Whether a marked view is active in the tree now.
  static bool AnyShown();

 private:
  static std::vector<BottomStripUser*>& Marked();
};
