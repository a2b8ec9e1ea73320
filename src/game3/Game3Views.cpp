// The template names and fields of Game 3's components.
#include "game3/Game3Views.h"

#include "core/views/LanguageComponent.h"
#include "game3/G3Block.h"
#include "game3/G3BoardManager.h"
#include "game3/G3Category.h"
#include "game3/G3LevelItem.h"
#include "game3/G3Line.h"
#include "game3/G3WinDialog.h"
#include "game3/Game3Host.h"
#include "game3/Game3Manager.h"
#include "platform/ui/ComponentRegistry.h"

namespace {

// Ties the names that templates use to Game 3's C++ component types and to pointers to their
// members. Two file-local helpers share the work: one covers the board and its pieces, the other
// the level pages, the win dialog and the host, and RegisterGame3Views runs both. The compiler
// checks the member pointers but not the strings, so after a rename in C++ the string still has to
// be matched with the templates by hand.
void RegisterBoard() {
  // Each Register call opens a chain for one type, so a Field or Method entry belongs in the chain
  // of the class that owns the member.
  ui::ComponentRegistry::Register<G3Line>("G3Line")
      .Field("img_block", &G3Line::img_block)
      .Field("img_star", &G3Line::img_star)
      .Field("txt_label", &G3Line::txt_label)
      .Field("sprites", &G3Line::sprites)
      .Field("colors", &G3Line::colors)
      .Field("dotShare", &G3Line::dotShare)
      .Field("strokeShare", &G3Line::strokeShare);
  ui::ComponentRegistry::Register<G3Block>("G3Block")
      .Field("img_block", &G3Block::img_block)
      .Field("colors", &G3Block::colors)
      .Field("colors2", &G3Block::colors2);
  ui::ComponentRegistry::Register<G3BoardManager>("G3BoardManager")
      .Field("guide_finger", &G3BoardManager::guide_finger)
      .Field("gameBox", &G3BoardManager::gameBox)
      .Field("m_cursor", &G3BoardManager::m_cursor)
      .Field("txt_level", &G3BoardManager::txt_level)
      .Field("txt_diamond", &G3BoardManager::txt_diamond)
      .Field("txt_price", &G3BoardManager::txt_price)
      .Field("boardScale", &G3BoardManager::boardScale)
      .Method("OnClickPrompted", &G3BoardManager::OnClickPrompted)
      .Method("OnClickBack", &G3BoardManager::OnClickBack);
}

void RegisterLevelSelection() {
  ui::ComponentRegistry::Register<G3Category>("G3Category")
      .Field("Img_Star", &G3Category::Img_Star)
      .Field("Img_bg", &G3Category::Img_bg)
      .Field("Progress", &G3Category::Progress)
      .Field("Desc", &G3Category::Desc)
      .Field("Label", &G3Category::Label)
      .Field("Img_lock", &G3Category::Img_lock)
      .Field("colors", &G3Category::colors)
      .Method("OnClick", &G3Category::OnClick);
  // "OnClick" appears here and under G3Category without a clash, because each chain names the
  // members of its own type.
  ui::ComponentRegistry::Register<G3LevelItem>("G3LevelItem")
      .Field("m_text", &G3LevelItem::m_text)
      .Field("m_image", &G3LevelItem::m_image)
      .Field("m_done", &G3LevelItem::m_done)
      .Field("m_lock", &G3LevelItem::m_lock)
      .Field("m_colors", &G3LevelItem::m_colors)
      .Method("OnClick", &G3LevelItem::OnClick);
  // Only the members that the class lists as template fields are bound. m_model, m_lvs and
  // m_checkPoints are left out and stay under the control of code. OnClickAds has an empty body
  // but is registered, so its name can still be bound.
  ui::ComponentRegistry::Register<Game3Manager>("Game3Manager")
      .Field("ScrollView", &Game3Manager::ScrollView)
      .Field("ScrollViewLv", &Game3Manager::ScrollViewLv)
      .Field("gamebox", &Game3Manager::gamebox)
      .Field("gamebox_LV", &Game3Manager::gamebox_LV)
      .Field("m_video", &Game3Manager::m_video)
      .Field("m_videoTimer", &Game3Manager::m_videoTimer)
      .Field("m_title", &Game3Manager::m_title)
      .Field("m_focus", &Game3Manager::m_focus)
      .Method("OnClickReturn", &Game3Manager::OnClickReturn)
      .Method("OnClickAds", &Game3Manager::OnClickAds);
  ui::ComponentRegistry::Register<G3WinDialog>("G3WinDialog")
      .Field("gameID", &G3WinDialog::gameID)
      .Field("m_img_circle", &G3WinDialog::m_img_circle)
      .Field("m_txt_tips", &G3WinDialog::m_txt_tips)
      .Field("m_tips_component", &G3WinDialog::m_tips_component)
      .Field("m_tips_content", &G3WinDialog::m_tips_content)
      .Field("m_txt_coin", &G3WinDialog::m_txt_coin)
      .Method("OnClickNext", &G3WinDialog::OnClickNext)
      .Method("OnClickAgain", &G3WinDialog::OnClickAgain)
      .Method("OnClickHome", &G3WinDialog::OnClickHome);
  // No fields are named here: the host's page pointer is set in code, by Game3Scene::Build.
  ui::ComponentRegistry::Register<Game3Host>("Game3Host");
}

}  // namespace

// Has to run before a template that names these components is instantiated; Game3Scene::Build
// calls it ahead of kPageTemplate for that reason.
void RegisterGame3Views() {
  RegisterBoard();
  RegisterLevelSelection();
}
