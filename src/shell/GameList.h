// The "main" page of the menu: the game cards with each game's best score and best number
// and their small demonstrations, and the game area that makes each game's view from its
// template on first use, keeps it, starts new games, resumes the saved one, routes the
// back key to the running game and asks before quitting from the cards.
#pragma once

#include <map>
#include <string>

#include "core/GlobalEventHandle.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Text;
class View;
}  // namespace ui

class GameList : public ui::Component {
 public:
  // Template fields.
  ui::View* gamelist = nullptr;  // the card area
  ui::View* content = nullptr;   // the game area
  ui::View* m_video = nullptr;
  ui::View* m_videoTimer = nullptr;
  ui::View* m_btn_return = nullptr;
  ui::Text* m_maxNumber01 = nullptr;
  ui::Text* m_maxNumber02 = nullptr;
  ui::Text* m_maxNumber03 = nullptr;
  ui::Text* m_txt_maxScore01 = nullptr;
  ui::Text* m_txt_maxScore02 = nullptr;
  ui::Text* m_txt_maxScore03 = nullptr;
  ui::View* m_node001 = nullptr;
  ui::View* m_node002 = nullptr;
  ui::View* m_arrow = nullptr;
  ui::View* m_img_finger = nullptr;

  int m_record_number = 64;
  ui::Vec2 m_savePage2Block;

  // The template of game `id` (1 to 3), or "".
  static std::string GameTemplate(int id);
  // Whether game `id`'s template ships with this build.
  static bool HasGame(int id);

  // Shows game `id` (its view made on first use) and starts it; false when it cannot be
  // shown (no template, or a Game 3 level that does not start): the cards come back.
  bool LoadGame(int id, int value, bool isPageIn);
  void OnClickStartGame(int id);
  void OnClickReturn();
  void Init();
  void HideTopBtn();
  void ShowTopBtn();
  void StopGuideAni();
  void RefreshRecord(int id);
  void RefreshMaxScore(const GlobalEventHandle::ScoreTexts& array);
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayRecordAni();
  void PlayGameIn();
  void GameStar();
  void AddMoney();

  // The view of game `id` once made, or nullptr.
  ui::View* GameView(int id) const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  void ShowCards(bool cards);
  void StartModel(int id, int value);
  void ShowSavedView(int id);
  bool StartGame3(int level);
  void Back();

  std::map<int, ui::View*> m_gameDict;
  bool m_started = false;
};
