// The main menu: the header (level, experience, diamonds, the video button), the pages
// made from their templates on first use, the bottom bar, the chrome that moves out while
// a game or an inner page shows, the counters and fly-ins, the prop overlay of the games,
// and the play time kept when the app goes to the background or quits.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GlobalEventHandle.h"
#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewRef.h"

class GameList;
class OverlayNumber;
class PageView;
namespace ui {
class Image;
class Text;
class View;
}  // namespace ui

class MainScene : public ui::Component {
 public:
  static constexpr const char* kMainPage = "main";
  // The carousel's page index -> the game it shows (0: none).
  static constexpr int kPageGames[] = {2, 1, 3, 0};
  static constexpr float kChromeSpeed = 1000.0f;  // units per second back in

  // Template fields, in the order of the menu's template.
  ui::Text* txt_lv = nullptr;
  ui::Image* img_exp = nullptr;
  ui::View* icon_gem = nullptr;
  ui::View* icon_ads = nullptr;
  ui::Text* txt_ads_timer = nullptr;
  OverlayNumber* txt_diamond = nullptr;
  ui::View* panel_cotent = nullptr;
  ui::View* panel_handle = nullptr;
  ui::View* panel_top = nullptr;
  ui::View* panel_maxTop = nullptr;
  ui::View* m_btn_achiev = nullptr;
  ui::View* m_btn_task = nullptr;
  ui::View* m_btn_activity = nullptr;
  ui::View* m_btn_start = nullptr;
  ui::View* m_btn_shop = nullptr;
  ui::View* m_btn_skin = nullptr;
  ui::View* m_btn_video = nullptr;
  ui::View* m_txt_videoTimer = nullptr;
  ui::View* m_img_buttons = nullptr;
  ui::View* gamelist = nullptr;
  ui::View* content = nullptr;
  PageView* gameview = nullptr;
  GameList* gameContral = nullptr;
  ui::View* dontMoney = nullptr;
  ui::TemplatePath m_gemEffect;   // "Prefabs/effect/eff_gem"
  ui::TemplatePath m_gemEffect2;  // "Prefabs/effect/eff_gem2"
  ui::View* Money = nullptr;

  // The store page and the feedback mail in a windowed run (the app sets it).
  static inline std::function<void(const std::string& url)> OpenUrlHandle;

  static MainScene* Instance() { return m_instance; }

  void onClickBottom(std::string type);
  void OnClickStartGame(int id);
  void OnClickSetting();
  void onClickAds();
  void OnClickFacebook();
  void OnClickMail();
  void OnClickCloseDontMoney();

  void ShowLevelUp();
  void LoadDiamondUI();
  void LoadExpUI();
  void DoPageOutAni();
  void DoPageInAni();
  void HideOther();

  void OnGetDiamond(int num, bool isPlayAni);
  void OnGetMoney(int num, bool isPlayAni);
  void OnConsumeGEM(int num);
  void OnAddExp(bool isLevelUp);
  void OnDoClickBottomButton();
  void OnClickPageButton(const std::string& name, int value);
  void OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs);
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

  // Starts game `game` (1 to 3) with Game 3's level `id`, as a card or a page button does.
  void StartGame(int game, int id);
  // The 1.9 s launch: Game 1 when nothing is running or saved, at most once per start.
  void LaunchOnce();

  const std::string& CurrentPage() const { return curBtnType; }
  // The page view of `name`, or nullptr when it was never made (or is gone).
  ui::View* Page(const std::string& name) const;
  // Whether a game view shows instead of the cards.
  bool IsGameShown() const;

  // "mailto:" + address + "?subject=" + subject, with no second "mailto:".
  static std::string MailLink(const std::string& address, const std::string& subject);
  // The store's details page with the query key id set to the package.
  static std::string StoreLink(const std::string& base, const std::string& package);

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  struct Chrome {
    const char* name;
    ui::View* view;
    ui::Vec2 out;  // the offset of its out position
  };

  static void ReLV();
  void InitUI();
  void AddListeners();
  void RemoveListeners();
  void StoreChromePositions();
  std::vector<Chrome> ChromeElements() const;
  bool OpenPage(const std::string& type);
  void ShowMainPage();
  void FlyIn(const ui::TemplatePath& effect, ui::View* target, std::function<void()> done);
  void PlayAdsTipAni();
  void StopAdsTipsAni();
  void PlayGemPulse();
  void OnSettingsChanged();
  void ShowPropTips();
  void FollowDots();
  void OnAchiveDot(bool shown);
  void OnTaskDot(bool shown);
  static void ShowDot(ui::View* button, bool shown);
  void OpenUrl(const std::string& url);

  std::map<std::string, ui::ViewRef> nodes;
  std::string curBtnType = kMainPage;
  std::map<std::string, ui::Vec2> m_nodesPositions;
  bool m_launched = false;
  // Levels gained while a level-up dialog is on top: each opens once the dialogs are closed.
  int m_levelUpsWaiting = 0;
  void QueueUnpaidLevelUps();
  void OpenWaitingLevelUp();
  bool m_playerActed = false;

  static inline MainScene* m_instance = nullptr;
};
