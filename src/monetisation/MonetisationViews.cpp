// The monetisation components by name, with their template fields and button methods.
#include "monetisation/MonetisationViews.h"

#include "monetisation/ADSimulator.h"
#include "monetisation/AF.h"
#include "monetisation/AnimatorToggles.h"
#include "monetisation/AttributionManager.h"
#include "monetisation/FeedbackField.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InitializeSDK.h"
#include "monetisation/IsHelper.h"
#include "monetisation/LoadAD.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/ModButton.h"
#include "monetisation/ModFreeVideoMove.h"
#include "monetisation/ModLoading.h"
#include "monetisation/RateMe.h"
#include "monetisation/SaveMoneyAndCoin.h"
#include "monetisation/SdkPump.h"
#include "monetisation/ShowRVAD.h"
#include "monetisation/inputs.h"
#include "core/views/BottomStripUser.h"
#include "monetisation/AdLayer.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/ui/ComponentRegistry.h"

namespace {

// The banner's close button.
class AdBannerClose : public ui::Component {
 public:
  // The close goes to the ads SDK; this component does not move or hide its own view.
  void OnClickClose() { sdk::DesktopSdks::Get().ads.CloseBanner(); }
};

// The banner gives way, below the bottom edge, while a screen's controls use the strip.
class AdBannerGivesWay : public ui::Component {
 public:
  // The home position is taken before any Update can move the banner. Read later, while the banner
  // is away, it would be the place below the edge, and the banner would never come back.
  void Awake() override { m_home = Owner().AnchoredPosition(); }
  void Update(ui::Seconds) override {
    const bool away = BottomStripUser::AnyShown();
    // The position is written only when the answer changes, not each frame. m_away starts false,
    // which matches the banner standing at home, so a strip already in use at the first Update
    // moves it at once.
    if (away == m_away) return;
    m_away = away;
    // Only y changes on the way out; the way back restores the whole saved position, so repeated
    // trips add up no drift.
    Owner().SetAnchoredPosition(away ? ui::Vec2{m_home.x, -AdLayer::kBannerHeight} : m_home);
  }

 private:
  ui::Vec2 m_home;
  bool m_away = false;
};

}  // namespace

// Ties the names used in templates to types, fields and methods. The strings are the contract: a
// C++ member can be renamed freely while its string stays, but a changed string cuts off the
// templates that use it, and the compiler does not notice. The registrations have to be in place
// before a template that uses them is built.
void RegisterMonetisationViews() {
  using ui::ComponentRegistry;
  // An entry without fields or methods lets a template place the component but gives it nothing to
  // set or call. AttachControllers adds SdkPump by type and does not need this name.
  ComponentRegistry::Register<SdkPump>("SdkPump");
  // The class is local to this file, so other code can reach it only through this name; the same
  // holds for AdBannerClose below.
  ComponentRegistry::Register<AdBannerGivesWay>("AdBannerGivesWay");
  ComponentRegistry::Register<InitializeAD>("InitializeAD")
      .Field("AppKey", &InitializeAD::AppKey)
      .Field("AppID", &InitializeAD::AppID)
      .Field("BannerID", &InitializeAD::BannerID)
      .Field("InterstitialID", &InitializeAD::InterstitialID)
      .Field("VideoID", &InitializeAD::VideoID);
  ComponentRegistry::Register<LoadAD>("LoadAD");
  // Both fields may be left out: Awake then looks under the owner for "btn_FreeVideo" and
  // "btn_CoinBox".
  ComponentRegistry::Register<ModFreeVideoMove>("ModFreeVideoMove")
      .Field("free", &ModFreeVideoMove::free)
      .Field("boxCoin", &ModFreeVideoMove::boxCoin);
  // loadTimeAll is not offered, because Start overwrites it with loadTime plus 0.01.
  ComponentRegistry::Register<ModLoading>("ModLoading")
      .Field("load", &ModLoading::load)
      .Field("loadUI", &ModLoading::loadUI)
      .Field("loadTime", &ModLoading::loadTime);
  // The cast fixes the pointer's class as NoInter. For an inherited member, &NoInter::dimAlpha
  // alone has the type of the base class that declares it. IsAnimation needs the same.
  ComponentRegistry::Register<NoInter>("NoInter")
      .Field("dimAlpha", static_cast<float NoInter::*>(&NoInter::dimAlpha))
      .Method("isTrue", &NoInter::isTrue)
      .Method("isFalse", &NoInter::isFalse);
  // On a dial page ModButton sets its notEnough each frame from the balance, so a state given to
  // that one by a button lasts only until the next Update.
  ComponentRegistry::Register<IsAnimation>("IsAnimation")
      .Field("dimAlpha", static_cast<float IsAnimation::*>(&IsAnimation::dimAlpha))
      .Method("isTrue", &IsAnimation::isTrue)
      .Method("isFalse", &IsAnimation::isFalse);
  ComponentRegistry::Register<SaveMoneyAndCoin>("SaveMoneyAndCoin")
      .Field("coinBoxDis", &SaveMoneyAndCoin::coinBoxDis)
      .Field("SaveMoneyDis", &SaveMoneyAndCoin::SaveMoneyDis);
  // StopRotate is left out on purpose of the payment rule: it draws and pays without charging, so
  // it may run only from the timer that Pointer starts after taking the dollar. An invokeStoptime
  // shorter than rotateTime does not allow overlapping spins, since isRotate blocks the press as
  // well.
  ComponentRegistry::Register<ModButton>("ModButton")
      .Field("rotationDial", &ModButton::rotationDial)
      .Field("dialUI", &ModButton::dialUI)
      .Field("rotateTime", &ModButton::rotateTime)
      .Field("invokeStoptime", &ModButton::invokeStoptime)
      .Field("landed", &ModButton::landed)
      .Field("notEnough", &ModButton::notEnough)
      .Method("dial", &ModButton::dial)
      .Method("Pointer", &ModButton::Pointer)
      .Method("DialSUB", &ModButton::DialSUB)
      .Method("Withdraw", &ModButton::Withdraw)
      .Method("SaveMoneyNo", &ModButton::SaveMoneyNo)
      .Method("Close", &ModButton::Close);
  // AttachControllers keeps a ModADDgem already on "PScripts", with the values its template gave.
  // One added by code starts from the header's defaults instead, such as a waitTime of 20 s.
  // speedDownTime and downSpeedADD reach Game 2 only in mode B; in mode A their getters return 0
  // and the plain step.
  ComponentRegistry::Register<ModADDgem>("ModADDgem")
      .Field("speedDownTime", &ModADDgem::speedDownTime)
      .Field("downSpeedADD", &ModADDgem::downSpeedADD)
      .Field("bSetActive", &ModADDgem::bSetActive)
      .Field("gemUI", &ModADDgem::gemUI)
      .Field("blood", &ModADDgem::blood)
      .Field("waitTime", &ModADDgem::waitTime)
      .Field("rVTime", &ModADDgem::rVTime)
      .Field("rvState", &ModADDgem::rvState)
      .Field("coinBoxAdd", &ModADDgem::coinBoxAdd)
      .Field("coinBoxUI", &ModADDgem::coinBoxUI)
      .Field("adsUI", &ModADDgem::adsUI)
      .Method("DelayAddMonet", &ModADDgem::DelayAddMonet)
      .Method("CoinBoxAdd", &ModADDgem::CoinBoxAdd)
      .Method("CoinBoxAddX3", &ModADDgem::CoinBoxAddX3)
      .Method("GameStar", &ModADDgem::GameStar)
      .Method("ADDMoney", &ModADDgem::ADDMoney)
      .Method("SaveMoneyNo", &ModADDgem::SaveMoneyNo)
      .Method("WithdrawUI", &ModADDgem::WithdrawUI)
      .Method("Ads", &ModADDgem::Ads)
      .Method("IsAddDollar", &ModADDgem::IsAddDollar)
      .Method("isNoAddDollar", &ModADDgem::isNoAddDollar);
  // The key has the member's spelling, "adtpye", and a template has to write it the same way.
  ComponentRegistry::Register<ShowRVAD>("ShowRVAD").Field("adtpye", &ShowRVAD::adtpye).Method("ShowRV", &ShowRVAD::ShowRV);
  ComponentRegistry::Register<ADSimulator>("ADSimulator")
      .Field("m_txt_count", &ADSimulator::m_txt_count)
      .Field("m_txt_reward", &ADSimulator::m_txt_reward)
      .Field("m_btn_skip", &ADSimulator::m_btn_skip)
      .Field("m_txt_skip", &ADSimulator::m_txt_skip)
      .Field("m_btn_close", &ADSimulator::m_btn_close)
      .Method("OnClickSkip", &ADSimulator::OnClickSkip)
      .Method("OnClickClose", &ADSimulator::OnClickClose);
  ComponentRegistry::Register<AdBannerClose>("AdBannerClose").Method("OnClickClose", &AdBannerClose::OnClickClose);
  ComponentRegistry::Register<AttributionManager>("AttributionManager");
  // The names leave out the On of the methods. Code such as ModButton calls AF::EnterTurntable
  // without an object, while a template's "EnterTurntable" leads to OnEnterTurntable on the
  // component.
  ComponentRegistry::Register<AF>("AF")
      .Method("EnterTask", &AF::OnEnterTask)
      .Method("EnterOfferWall", &AF::OnEnterOfferWall)
      .Method("EnterTurntable", &AF::OnEnterTurntable)
      .Method("EnterClickTurntable", &AF::OnEnterClickTurntable)
      .Method("EnterWithdraw", &AF::OnEnterWithdraw)
      .Method("Enter_BoxCoin", &AF::OnEnter_BoxCoin)
      .Method("EnterFreeVideo", &AF::OnEnterFreeVideo);
  // Here too the name differs from the method: "OpenOfferwall" leads to OnClickOpenOfferwall.
  ComponentRegistry::Register<IsHelper>("IsHelper").Method("OpenOfferwall", &IsHelper::OnClickOpenOfferwall);
  ComponentRegistry::Register<InitializeSDK>("InitializeSDK").Field("slotID", &InitializeSDK::slotID);
  ComponentRegistry::Register<RateMe>("RateMe")
      .Field("RateUSCanvas", &RateMe::RateUSCanvas)
      .Method("FiveClick", &RateMe::FiveClick)
      .Method("Close", &RateMe::Close);
  ComponentRegistry::Register<FeedbackField>("FeedbackField")
      .Field("m_text", &FeedbackField::m_text)
      .Field("m_placeholder", &FeedbackField::m_placeholder)
      .Method("Focus", &FeedbackField::Focus);
  // "Buton" and "outputl" are exact keys, so a change of spelling has to be made in the templates
  // at the same time.
  ComponentRegistry::Register<inputs>("inputs")
      .Field("button", &inputs::button)
      .Field("empty", &inputs::empty)
      .Field("press", &inputs::press)
      .Field("extra", &inputs::extra)
      .Field("InputField", &inputs::InputField)
      .Field("field", &inputs::field)
      .Field("think", &inputs::think)
      .Field("N", &inputs::N)
      .Field("outputl", &inputs::outputl)
      .Field("ThinkOFFTime", &inputs::ThinkOFFTime)
      .Method("Buton", &inputs::Buton)
      .Method("Save", &inputs::Save)
      .Method("Clear", &inputs::Clear)
      .Method("Test", &inputs::Test)
      .Method("OnClickClose", &inputs::OnClickClose);
}
