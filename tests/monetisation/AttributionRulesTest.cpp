// The attribution answer's reading, the mode it sets, and the feedback mail address.
#include <string>

#include <gtest/gtest.h>

#include "core/GM.h"
#include "monetisation/ConversionDataReceiver.h"
#include "monetisation/JavaInvokeCShape.h"
#include "monetisation/JumpRaw.h"
#include "monetisation/inputs.h"

namespace {

// Checks how the attribution answer is read and which mode it leads to, how callbacks from the
// Java side are dispatched by name, and how feedback text is put into a mail address. The answer
// goes through IsOrganic to the static mode of GM, which tells its listeners about each answer.
TEST(ConversionDataReceiver, ReadsTheStatusFieldOfTheJsonAnswer) {
  struct Case {
    const char* data;
    bool organic;
  };
  for (const Case& c : {
           Case{R"({"af_status":"Organic","is_first_launch":true})", true},
           Case{R"({"af_status": "Organic"})", true},  // spacing is the JSON writer's business
           Case{R"({"af_status":"Non-organic","media_source":"x"})", false},
           Case{R"({"campaign":"\"af_status\":\"Organic\""})", false},  // the words inside another field
           Case{R"({"af_status":"organic"})", false},
           Case{R"({"af_status":true})", false},
           Case{R"(["af_status","Organic"])", false},
           Case{"not json at all", false},
           Case{"", false},
       }) {
    EXPECT_EQ(ConversionDataReceiver::IsOrganic(c.data), c.organic) << c.data;
  }
}

TEST(ConversionDataReceiver, TheAnswerSetsTheModeAndAFailureKeepsModeA) {
  std::vector<bool> applied;
  // The address of the list identifies the callback, so that Remove below can find it. GM's
  // handler list is static and would otherwise keep a reference to a local.
  const Callback<bool> record(&applied, [&applied](bool modeA) { applied.push_back(modeA); });
  GM::ApplyModeHandle.Add(record);
  ConversionDataReceiver::onConversionDataSuccess(R"({"af_status":"Non-organic"})");
  EXPECT_FALSE(GM::IsBpackage1());
  ConversionDataReceiver::onConversionDataFail("timeout");
  // After a non-organic answer the failure does not leave the mode alone: it switches back to
  // true.
  EXPECT_TRUE(GM::IsBpackage1());
  ConversionDataReceiver::onConversionDataSuccess(R"({"af_status":"Organic"})");
  EXPECT_TRUE(GM::IsBpackage1());
  GM::ApplyModeHandle.Remove(record);
  // The last answer leaves the mode as it was and is reported all the same, so listeners must cope
  // with a repeated value.
  EXPECT_EQ(applied, (std::vector<bool>{false, true, true}));
}

TEST(JavaInvokeCShape, CallsItsHandlersByNameAndRefusesOtherNames) {
  JavaInvokeCShape& receiver = JavaInvokeCShape::m_instance();
  int complete = 0, cancel = 0;
  // The result tells whether the name is known, not whether something ran.
  EXPECT_TRUE(receiver.Invoke("OnAdsComplateCallback", "win")) << "no handler set: nothing happens";
  receiver.OnAdsComplateHandle = [&] { ++complete; };
  receiver.OnAdsCancelHandle = [&] { ++cancel; };
  EXPECT_TRUE(receiver.Invoke("OnAdsComplateCallback", "win"));
  EXPECT_TRUE(receiver.Invoke("OnAdsCancelCallback", "other"));
  EXPECT_FALSE(receiver.Invoke("OnAdsSomethingElse", "win"));
  // The call made before the handler was set is not kept and delivered later.
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(cancel, 1);
}

TEST(JumpRaw, TheDesktopHasNoPartnerSdk) { EXPECT_FALSE(JumpRaw::Init("slot")); }

TEST(FeedbackMail, TheTextBecomesTheBodyOfTheMailAddressPercentEncoded) {
  EXPECT_EQ(inputs::FeedbackAddress("mailto:a@b.invalid", "Too hard & slow?"),
            "mailto:a@b.invalid?body=Too%20hard%20%26%20slow%3F");
  EXPECT_EQ(inputs::FeedbackAddress("mailto:a@b.invalid?subject=Numbrook", "ok\nthen"),
            "mailto:a@b.invalid?subject=Numbrook&body=ok%0Athen");
  // Encoding works on the UTF-8 bytes, so this one character becomes three escapes.
  EXPECT_EQ(inputs::FeedbackAddress("mailto:a@b.invalid", "好"), "mailto:a@b.invalid?body=%E5%A5%BD");
}

}  // namespace
