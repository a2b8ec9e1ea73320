// Registration of the menu's components and the menu scene.
#include "shell/MenuViews.h"

#include "core/views/OverlayNumber.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/FocusRing.h"
#include "shell/GameList.h"
#include "shell/MainScene.h"
#include "shell/PageView.h"
#include "shell/ShellViews.h"
#include "shell/Shop.h"
#include "shell/Splash.h"

namespace {

// Binds the string names of component types, fields and button handlers to their C++ members, then
// builds the opening scene out of templates. RegisterMenuViews belongs before BuildMenuScene,
// which counts on finding a Splash component on the view it instantiates. BuildMenuScene stacks
// its layers under one root in a fixed order: focus layer, menu holder, the splash if wanted,
// modal layer. The menu holder exists on both paths; what differs is whether the menu template is
// put into it here or the splash receives the empty holder.
constexpr const char* kMenuTemplate = "Prefabs/MainScene";
constexpr const char* kSplashTemplate = "Prefabs/Splash";

// Each string is a separate key beside its member pointer. Renaming a C++ member leaves the key as
// it was, while changing a key breaks the match with a template that uses it, and the compiler
// can't notice that.
void RegisterMainScene() {
  ui::ComponentRegistry::Register<MainScene>("MainScene")
      .Field("txt_lv", &MainScene::txt_lv)
      .Field("img_exp", &MainScene::img_exp)
      .Field("icon_gem", &MainScene::icon_gem)
      .Field("icon_ads", &MainScene::icon_ads)
      .Field("txt_ads_timer", &MainScene::txt_ads_timer)
      .Field("txt_diamond", &MainScene::txt_diamond)
      .Field("panel_cotent", &MainScene::panel_cotent)
      .Field("panel_handle", &MainScene::panel_handle)
      .Field("panel_top", &MainScene::panel_top)
      .Field("panel_maxTop", &MainScene::panel_maxTop)
      .Field("m_btn_achiev", &MainScene::m_btn_achiev)
      .Field("m_btn_task", &MainScene::m_btn_task)
      .Field("m_btn_activity", &MainScene::m_btn_activity)
      .Field("m_btn_start", &MainScene::m_btn_start)
      .Field("m_btn_shop", &MainScene::m_btn_shop)
      .Field("m_btn_skin", &MainScene::m_btn_skin)
      .Field("m_btn_video", &MainScene::m_btn_video)
      .Field("m_txt_videoTimer", &MainScene::m_txt_videoTimer)
      .Field("m_img_buttons", &MainScene::m_img_buttons)
      .Field("gamelist", &MainScene::gamelist)
      .Field("content", &MainScene::content)
      .Field("gameview", &MainScene::gameview)
      .Field("gameContral", &MainScene::gameContral)
      .Field("dontMoney", &MainScene::dontMoney)
      .Field("m_gemEffect", &MainScene::m_gemEffect)
      .Field("m_gemEffect2", &MainScene::m_gemEffect2)
      .Field("Money", &MainScene::Money)
      .Method("onClickBottom", &MainScene::onClickBottom)
      .Method("OnClickStartGame", &MainScene::OnClickStartGame)
      .Method("OnClickSetting", &MainScene::OnClickSetting)
      .Method("onClickAds", &MainScene::onClickAds)
      .Method("OnClickFacebook", &MainScene::OnClickFacebook)
      .Method("OnClickMail", &MainScene::OnClickMail)
      .Method("OnClickCloseDontMoney", &MainScene::OnClickCloseDontMoney);
}

// The keys "gamelist", "content" and "OnClickStartGame" are also registered for MainScene. They
// belong to another component type here and bind to GameList's own members.
void RegisterGameList() {
  ui::ComponentRegistry::Register<GameList>("GameList")
      .Field("gamelist", &GameList::gamelist)
      .Field("content", &GameList::content)
      .Field("m_video", &GameList::m_video)
      .Field("m_videoTimer", &GameList::m_videoTimer)
      .Field("m_btn_return", &GameList::m_btn_return)
      .Field("m_maxNumber01", &GameList::m_maxNumber01)
      .Field("m_maxNumber02", &GameList::m_maxNumber02)
      .Field("m_maxNumber03", &GameList::m_maxNumber03)
      .Field("m_txt_maxScore01", &GameList::m_txt_maxScore01)
      .Field("m_txt_maxScore02", &GameList::m_txt_maxScore02)
      .Field("m_txt_maxScore03", &GameList::m_txt_maxScore03)
      .Field("m_node001", &GameList::m_node001)
      .Field("m_node002", &GameList::m_node002)
      .Field("m_arrow", &GameList::m_arrow)
      .Field("m_img_finger", &GameList::m_img_finger)
      .Method("OnClickStartGame", &GameList::OnClickStartGame)
      .Method("OnClickReturn", &GameList::OnClickReturn);
}

}  // namespace

void RegisterMenuViews() {
  RegisterMainScene();
  RegisterGameList();
  // A template value replaces the defaults of 800, 480 and 3. Speed and cell width are used as
  // divisors and the column count as an upper bound of a clamp, so all three have to be above
  // zero. pageIdx isn't bound and starts at 1 from the class.
  ui::ComponentRegistry::Register<PageView>("PageView")
      .Field("m_scrollSpeed", &PageView::m_scrollSpeed)
      .Field("m_content", &PageView::m_content)
      .Field("m_cellWidth", &PageView::m_cellWidth)
      .Field("m_columnCount", &PageView::m_columnCount);
  // m_async isn't among the bound fields because its target is a view created at run time;
  // BuildMenuScene sets it.
  ui::ComponentRegistry::Register<Splash>("Splash")
      .Field("m_logo", &Splash::m_logo)
      .Field("m_logo2", &Splash::m_logo2)
      .Field("m_scene", &Splash::m_scene)
      .Field("m_background", &Splash::m_background);
  ui::ComponentRegistry::Register<Shop>("Shop")
      .Field("m_txt_diamond", &Shop::m_txt_diamond)
      .Method("OnClickVideo", &Shop::OnClickVideo)
      .Method("OnClickBack", &Shop::OnClickBack);
  ui::ComponentRegistry::Register<FocusRing>("FocusRing");
}

void BuildMenuScene(ui::View& root, bool withSplash) {
  AttachFocusLayer(root);

  ui::View& menu = root.AddChild("MainSceneHolder");
  menu.SetSize({720, 1280});
  if (withSplash) {
    // The holder stays hidden and empty while the splash is up. This function doesn't instantiate
    // the main menu template on this path.
    menu.SetActive(false);
    ui::View& splash = ui::Template::Instantiate(kSplashTemplate, root);
    // The splash keeps the address of the holder, which is a child of root, so the holder must
    // outlive the splash's use of it.
    splash.GetComponent<Splash>()->m_async = &menu;
  } else {
    ui::Template::Instantiate(kMenuTemplate, menu);
  }
  // Attached last so that a newly made modal layer comes after the menu and the splash among
  // root's children and lies over both.
  AttachModalLayer(root);
}
