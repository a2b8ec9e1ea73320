// The skin page in the whole app: the states of a fresh profile, buying the dark skin,
// too few diamonds, the video trial ending at the next day's refresh, and every screen
// following a switch.
#include <gtest/gtest.h>

#include <chrono>

#include "PagesDriver.h"
#include "core/AdSeams.h"
#include "core/views/SkinPalette.h"
#include "platform/ui/Image.h"

namespace {

using pagestest::PagesDriver;

std::string State(PagesDriver& app, int skin) {
  return app.Text(app.Page("skin"), "skin" + std::to_string(skin) + "/txt_status");
}

void LeaveDiamonds(int count) { GM::GetInstance().ConsumeGEM(GM::GetInstance().diamond - count); }

TEST(SkinPage, AFreshProfileBuysTheDarkSkinWithExactlyItsPrice) {
  PagesDriver app("skin");
  ui::View& page = app.Page("skin");
  EXPECT_EQ(State(app, 1), Language::GetText("TXT_NO_79017"));
  EXPECT_EQ(State(app, 2), Language::GetText("TXT_NO_79018"));
  EXPECT_EQ(page.Find("skin2/img_status")->GetImage()->sprite, "icon/lock");
  app.Shot("skin-page-skin1");

  LeaveDiamonds(99);
  app.TapIn(page, "skin2");
  ASSERT_NE(app.TopDialog(), nullptr);
  ui::View& buy = *app.TopDialog();
  ASSERT_EQ(buy.Name(), "skinBuy");
  EXPECT_EQ(app.Text(buy, "price/txt_price"), "100");
  app.App().StepSeconds(0.4);
  app.Shot("skin-buy-skin1");
  app.TapIn(buy, "btn_buy");
  EXPECT_TRUE(app.Shows(Language::GetText("TXT_NO_50001")));
  EXPECT_EQ(app.Diamonds(), 99);
  EXPECT_EQ(app.TopDialog(), &buy);
  EXPECT_EQ(GM::GetInstance().GetSkinData()[1], 1);

  GM::GetInstance().AddDiamond(1, false);
  app.TapIn(buy, "btn_buy");
  EXPECT_EQ(app.Diamonds(), 0);
  EXPECT_EQ(app.Dialogs(), 0u);
  EXPECT_EQ(GM::GetInstance().GetSkinData()[1], 0);
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 2);
  EXPECT_EQ(State(app, 2), Language::GetText("TXT_NO_79017"));
  EXPECT_EQ(State(app, 1), Language::GetText("TXT_NO_79016"));
  // The page itself turned dark at once.
  EXPECT_EQ(app.App().Get().Canvas().FindNamed("screen_bg")->GetImage()->color, *SkinPalette::Token("bg_deep", 2));
  app.App().Step(1);
  app.Shot("skin-page-skin2");

  app.TapIn(page, "skin1");  // an owned skin is chosen by a tap
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 1);
  EXPECT_EQ(app.App().Get().Canvas().FindNamed("screen_bg")->GetImage()->color, *SkinPalette::Token("bg_deep", 1));
}

TEST(SkinPage, TheVideoTrialEndsAtTheNextDaysRefresh) {
  PagesDriver app("skin");
  ui::View& page = app.Page("skin");
  ASSERT_TRUE(page.Find("btn_video")->ActiveSelf());
  AdSeams::SetVideoHandler([](ADType, AdSeams::VideoDone done) { done(false); });  // a video closed early
  app.TapIn(page, "btn_video");
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 1);
  EXPECT_EQ(GM::GetInstance().GetSkinData()[1], 1);
  AdSeams::SetVideoHandler(nullptr);
  app.TapIn(page, "btn_video");  // without the advertising layer the video completes at once
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 2);
  EXPECT_EQ(GM::GetInstance().GetSkinData()[1], 2);
  EXPECT_EQ(State(app, 2), Language::GetText("TXT_NO_79017"));
  EXPECT_FALSE(page.Find("btn_video")->ActiveSelf());

  testsupport::Clock().Advance(std::chrono::hours(24));
  app.App().Step(2);
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 1);
  EXPECT_EQ(GM::GetInstance().GetSkinData()[1], 1);
  EXPECT_EQ(State(app, 2), Language::GetText("TXT_NO_79018"));
  EXPECT_TRUE(page.Find("btn_video")->ActiveSelf());
}

}  // namespace
