// The template names and fields of Game 1's components.
#include "game1/Game1Views.h"

#include "core/views/OverlayNumber.h"
#include "game1/Finish.h"
#include "game1/G1Block.h"
#include "game1/G1BlockEvent.h"
#include "game1/G1BoardManager.h"
#include "game1/G1Dialog.h"
#include "game1/G1UIManager.h"
#include "game1/Game1Host.h"
#include "game1/Game1Manager.h"
#include "game1/ParticleBurst.h"
#include "game1/ParticlesControl.h"
#include "platform/ui/ComponentRegistry.h"

namespace {

// Ties the strings used in templates to C++ types, member pointers and handlers, so that a
// template can create a component by name, fill its fields and bind its buttons.
// RegisterGame1Views runs three groups: cells and effects, the play controller, and the screens.
// Nothing is created here. The strings are a contract with the template data: after renaming a
// member, keep its string or change the templates with it.
void RegisterCells() {
  ui::ComponentRegistry::Register<G1Block>("G1Block")
      .Field("number", &G1Block::number)
      .Field("index", &G1Block::index)
      .Field("colors", &G1Block::colors)
      .Field("boxSprite", &G1Block::boxSprite)
      .Field("img_block", &G1Block::img_block)
      .Field("txt_number", &G1Block::txt_number)
      .Field("txt_shadow", &G1Block::txt_shadow)
      .Field("img_mask", &G1Block::img_mask)
      .Field("scorePopup", &G1Block::scorePopup)
      .Field("gem", &G1Block::gem)
      .Field("Coin", &G1Block::Coin)
      .Field("oneSub", &G1Block::oneSub)
      .Field("twoAdd", &G1Block::twoAdd)
      .Method("OnClick", &G1Block::OnClick);
  // No handler is listed, unlike G1Block's OnClick: presses and drags of a life reach Game1Manager
  // as C++ calls that carry the life and its pointer event.
  ui::ComponentRegistry::Register<G1BlockEvent>("G1BlockEvent")
      .Field("number", &G1BlockEvent::number)
      .Field("index", &G1BlockEvent::index)
      .Field("colors", &G1BlockEvent::colors)
      .Field("img_block", &G1BlockEvent::img_block)
      .Field("txt_number", &G1BlockEvent::txt_number);
  // Nothing to configure: the effect's path and duration are class constants, and its layer is
  // found from the view's parents.
  ui::ComponentRegistry::Register<ParticlesControl>("ParticlesControl");
  // A field the template leaves out keeps its class default, such as 14 pieces or 0.6 s. With
  // playOnStart left false, PlayExplodeEffic can set the colour before the burst begins.
  ui::ComponentRegistry::Register<ParticleBurst>("ParticleBurst")
      .Field("startColor", &ParticleBurst::startColor)
      .Field("sprites", &ParticleBurst::sprites)
      .Field("count", &ParticleBurst::count)
      .Field("size", &ParticleBurst::size)
      .Field("minDistance", &ParticleBurst::minDistance)
      .Field("maxDistance", &ParticleBurst::maxDistance)
      .Field("lifetime", &ParticleBurst::lifetime)
      .Field("playOnStart", &ParticleBurst::playOnStart);
}

// The view fields default to nullptr, so a name missing from the template leaves its pointer null.
// Only two handlers are bound by name; the cell, life and page entry points take C++ objects and
// are called directly. OnClickProp takes an int, so its binding must supply the prop type.
void RegisterController() {
  ui::ComponentRegistry::Register<Game1Manager>("Game1Manager")
      .Field("gameBox", &Game1Manager::gameBox)
      .Field("bloodBox", &Game1Manager::bloodBox)
      .Field("bloodPosList", &Game1Manager::bloodPosList)
      .Field("m_pannel_props", &Game1Manager::m_pannel_props)
      .Field("m_img_props", &Game1Manager::m_img_props)
      .Field("txt_score", &Game1Manager::txt_score)
      .Field("txt_best", &Game1Manager::txt_best)
      .Field("txt_diamond", &Game1Manager::txt_diamond)
      .Field("m_img_double", &Game1Manager::m_img_double)
      .Field("m_img_heart", &Game1Manager::m_img_heart)
      .Field("m_mask", &Game1Manager::m_mask)
      .Field("m_guideLayer", &Game1Manager::m_guideLayer)
      .Field("m_figner", &Game1Manager::m_figner)
      .Field("m_fingerRect2", &Game1Manager::m_fingerRect2)
      .Method("OnClickProp", &Game1Manager::OnClickProp)
      .Method("OnClickBack", &Game1Manager::OnClickBack);
}

void RegisterScreens() {
  ui::ComponentRegistry::Register<Finish>("Finish")
      .Field("m_type", &Finish::m_type)
      .Field("m_g00101", &Finish::m_g00101)
      .Field("m_g00201", &Finish::m_g00201)
      .Field("m_progress", &Finish::m_progress)
      .Field("m_btn_continue", &Finish::m_btn_continue)
      .Field("m_btn_coins", &Finish::m_btn_coins)
      .Field("m_btn_no", &Finish::m_btn_no)
      .Method("OnClickAds", &Finish::OnClickAds)
      .Method("OnClickCoin", &Finish::OnClickCoin)
      .Method("OnClickAgain", &Finish::OnClickAgain);
  // OnClickAgain and OnClickAds are registered for Finish as well. Each name belongs to its own
  // component's entry, so a binding must name the right component too.
  ui::ComponentRegistry::Register<G1UIManager>("G1UIManager")
      .Field("m_txt_score_value", &G1UIManager::m_txt_score_value)
      .Field("m_txt_record_value", &G1UIManager::m_txt_record_value)
      .Field("m_txt_needGEM", &G1UIManager::m_txt_needGEM)
      .Field("gameID", &G1UIManager::gameID)
      .Method("OnClickDiamond", &G1UIManager::OnClickDiamond)
      .Method("OnClickHome", &G1UIManager::OnClickHome)
      .Method("OnClickAgain", &G1UIManager::OnClickAgain)
      .Method("OnClickShare", &G1UIManager::OnClickShare)
      .Method("OnClickAds", &G1UIManager::OnClickAds);
  // Mind the spelling: this handler ends in ADS, while those of Finish and G1UIManager end in Ads.
  ui::ComponentRegistry::Register<G1Dialog>("G1Dialog")
      .Method("OnClickADS", &G1Dialog::OnClickADS)
      .Method("OnClickClose", &G1Dialog::OnClickClose);
  // Registered by name alone: a template can attach it but has no field to fill or method to bind.
  ui::ComponentRegistry::Register<G1BoardManager>("G1BoardManager");
  // Game1Scene adds this component in code and binds its OK button with a lambda; the entry makes
  // the same handler available by name.
  ui::ComponentRegistry::Register<Game1Host>("Game1Host").Method("OnClickCloseDontMoney", &Game1Host::OnClickCloseDontMoney);
}

}  // namespace

// Game1Scene::Build calls this before instantiating the game template, and every further Build
// repeats it. A new component belongs in one of the three groups, or templates cannot name it.
void RegisterGame1Views() {
  RegisterCells();
  RegisterController();
  RegisterScreens();
}
