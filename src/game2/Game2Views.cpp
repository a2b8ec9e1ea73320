// The template names and fields of Game 2's components.
#include "game2/Game2Views.h"

#include <string>

#include "game1/Finish.h"
#include "core/views/OverlayNumber.h"
#include "game2/G2Block.h"
#include "game2/G2BlockPool.h"
#include "game2/G2BoardGenerator.h"
#include "game2/G2UIManager.h"
#include "game2/Game2Host.h"
#include "game2/Game2Manager.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

namespace {

// The continue offer shows Game 2's highest number as a Game 2 cell (its colour and a size
// that fits its digits), made once inside the offer's number holder.
void ShowNumberOnTheOffer(ui::View& holder, int number) {
  // The search covers inactive children too, so a later offer reuses the cell made by the first
  // one and does not stack a second cell in the holder.
  G2Block* cell = holder.GetComponentInChildren<G2Block>(true);
  if (!cell) {
    ui::View& made = ui::Template::Instantiate(G2BlockPool::kTemplate, holder);
    // The cell is scaled and not resized, so its digits shrink with it. A holder half as wide as
    // kCellSize gives a scale of 0.5.
    made.SetScale(holder.Size().x / G2Block::kCellSize);
    made.SetTakesPointer(false);
    cell = made.GetComponent<G2Block>();
  }
  // The holder's own picture is made transparent and the holder stays active, because the cell is
  // its child and would vanish with it.
  if (ui::Image* image = holder.GetImage()) image->color.a = 0.0f;
  // The plain label still receives the number although it is hidden, so its text agrees with the
  // cell.
  if (ui::View* label = holder.Find("txt_number")) {
    if (label->GetText()) label->GetText()->value = std::to_string(number);
    label->SetActive(false);
  }
  // The cell is null if the instantiated template carries no G2Block on its root; the offer then
  // shows no number.
  if (cell) cell->setNum(number);
}

// The strings are what a template uses to reach the members, so renaming a member in C++ is
// harmless while changing a string here breaks the templates that use it.
void RegisterCells() {
  ui::ComponentRegistry::Register<G2Block>("G2Block")
      .Field("number", &G2Block::number)
      .Field("index", &G2Block::index)
      .Field("colors", &G2Block::colors)
      .Field("img_block", &G2Block::img_block)
      .Field("txt_number", &G2Block::txt_number)
      .Field("scoreLabel", &G2Block::scoreLabel)
      .Field("fontSizes", &G2Block::fontSizes)
      .Method("OnClick", &G2Block::OnClick);
}

// The fields are filled from the game template, and the methods are the handlers its views can
// name. A public method of the controller that is absent here can be called from C++ but not bound
// by name in a template.
void RegisterController() {
  ui::ComponentRegistry::Register<Game2Manager>("Game2Manager")
      .Field("bloodPosList", &Game2Manager::bloodPosList)
      .Field("downSpeed", &Game2Manager::downSpeed)
      .Field("m_backLength", &Game2Manager::m_backLength)
      .Field("m_deleteBackLength", &Game2Manager::m_deleteBackLength)
      .Field("m_upSpeed", &Game2Manager::m_upSpeed)
      .Field("speedStepSeconds", &Game2Manager::speedStepSeconds)
      .Field("m_img_coin", &Game2Manager::m_img_coin)
      .Field("m_img_double", &Game2Manager::m_img_double)
      .Field("m_img_finger", &Game2Manager::m_img_finger)
      .Field("m_map", &Game2Manager::m_map)
      .Field("m_mask", &Game2Manager::m_mask)
      .Field("m_objEndPos", &Game2Manager::m_objEndPos)
      .Field("m_pannel_props", &Game2Manager::m_pannel_props)
      .Field("m_txt_tips", &Game2Manager::m_txt_tips)
      .Field("m_img_aim", &Game2Manager::m_img_aim)
      .Field("txt_score", &Game2Manager::txt_score)
      .Field("txt_best", &Game2Manager::txt_best)
      .Field("txt_diamond", &Game2Manager::txt_diamond)
      .Method("OnTouchMap", &Game2Manager::OnTouchMap)
      .Method("OnTouchStartBox", &Game2Manager::OnTouchStartBox)
      .Method("OnTouchMoveBox", &Game2Manager::OnTouchMoveBox)
      .Method("onTouchEndBox", &Game2Manager::onTouchEndBox)
      .Method("OnClickBox", &Game2Manager::OnClickBox)
      .Method("OnClickProp", &Game2Manager::OnClickProp)
      .Method("OnClickBack", &Game2Manager::OnClickBack);
}

// Besides the result screen and the host, this installs two hooks on Finish, so the shared offer
// can show Game 2 data without depending on Game 2's classes. A repeated call assigns the same
// functions again.
void RegisterScreens() {
  ui::ComponentRegistry::Register<G2UIManager>("G2UIManager")
      .Field("m_txt_score_value", &G2UIManager::m_txt_score_value)
      .Field("m_txt_record_value", &G2UIManager::m_txt_record_value)
      .Field("m_btn_again", &G2UIManager::m_btn_again)
      .Field("m_btn_main", &G2UIManager::m_btn_main)
      .Field("gameID", &G2UIManager::gameID)
      .Field("m_img_circle", &G2UIManager::m_img_circle)
      .Field("m_txt_tips", &G2UIManager::m_txt_tips)
      .Field("m_tips_component", &G2UIManager::m_tips_component)
      .Field("m_tips_content", &G2UIManager::m_tips_content)
      .Method("OnClickAgain", &G2UIManager::OnClickAgain)
      .Method("OnClickHome", &G2UIManager::OnClickHome)
      .Method("OnClickRate", &G2UIManager::OnClickRate)
      .Method("OnClickAds", &G2UIManager::OnClickAds);
  ui::ComponentRegistry::Register<Game2Host>("Game2Host");
  Finish::ShowGame2Number = ShowNumberOnTheOffer;
  Finish::LoadGame2Result = [](ui::View& result) {
    // The scores are read when the result view is loaded, not when the hook is installed, so they
    // are those of the game that has just been played.
    const G2BoardGenerator& model = G2BoardGenerator::GetInstance();
    // A result view without a G2UIManager on its root is left as it is.
    if (auto* screen = result.GetComponent<G2UIManager>()) screen->Load(model.Score(), model.MaxScore());
  };
}

}  // namespace

void RegisterGame2Views() {
  RegisterCells();
  RegisterController();
  RegisterScreens();
}
