// The row rules that guard against damaged tables: the fill of a target of 0 or less, and
// the tier icon of a tier number beyond the icons or of 0.
#include <gtest/gtest.h>

#include "progression/AchiveItem.h"

namespace {

TEST(AchiveRow, FillIsBoundedAndNeverDividesByZero) {
  struct Case {
    int value, target;
    float fill;
  };
  for (const Case& c : {Case{0, 5, 0.0f}, Case{2, 4, 0.5f}, Case{5, 5, 1.0f}, Case{7, 5, 1.0f}, Case{-3, 5, 0.0f},
                        Case{0, 0, 1.0f}, Case{3, 0, 1.0f}, Case{-1, 0, 0.0f}, Case{4, -2, 1.0f}}) {
    EXPECT_FLOAT_EQ(AchiveItem::Fill(c.value, c.target), c.fill) << c.value << "/" << c.target;
  }
}

TEST(AchiveRow, TheTierIconIsTheTiersNumberWithinTheIcons) {
  struct Case {
    int tierId, icons, icon;
  };
  for (const Case& c : {Case{10101, 5, 1}, Case{10103, 5, 3}, Case{10107, 5, 5}, Case{10100, 5, 1}, Case{10205, 5, 5},
                        Case{10102, 1, 1}, Case{10102, 0, 1}}) {
    EXPECT_EQ(AchiveItem::IconNumber(c.tierId, c.icons), c.icon) << c.tierId << " with " << c.icons;
  }
}

}  // namespace
