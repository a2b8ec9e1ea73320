// The outside addresses of the menu's header: the feedback mail and the store page, built
// from the settings without doubling what the setting already holds.
#include <gtest/gtest.h>

#include <string>

#include "shell/MainScene.h"

namespace {

TEST(MenuLinks, TheMailLinkHasOneSchemeWhateverTheSettingHolds) {
  struct Case {
    const char* address;
    const char* link;
  };
  const Case cases[] = {
      {"feedback@numbrook.invalid", "mailto:feedback@numbrook.invalid?subject=Numbrook"},
      {"mailto:feedback@numbrook.invalid", "mailto:feedback@numbrook.invalid?subject=Numbrook"},
      {"MAILTO:feedback@numbrook.invalid", "mailto:feedback@numbrook.invalid?subject=Numbrook"},
      {"", "mailto:?subject=Numbrook"},
  };
  for (const Case& c : cases) EXPECT_EQ(MainScene::MailLink(c.address, "Numbrook"), c.link) << c.address;
}

TEST(MenuLinks, TheStoreLinkAddsThePackageAsTheIdQueryKey) {
  EXPECT_EQ(MainScene::StoreLink("https://store.numbrook.invalid/apps/numbrook", "numbrook"),
            "https://store.numbrook.invalid/apps/numbrook?id=numbrook");
  EXPECT_EQ(MainScene::StoreLink("https://store.numbrook.invalid/details?hl=en", "numbrook"),
            "https://store.numbrook.invalid/details?hl=en&id=numbrook");
}

}  // namespace
