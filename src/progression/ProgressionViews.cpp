// The template names and fields of the progression views, and the single-page scenes.
#include "progression/ProgressionViews.h"

#include "core/views/SkinComponent.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "progression/Achive.h"
#include "progression/AchiveItem.h"
#include "progression/Activity.h"
#include "progression/ActivityDialog.h"
#include "progression/LevelUp.h"
#include "progression/Skin.h"
#include "progression/SkinUnLock.h"
#include "progression/Task.h"
#include "progression/TaskItem.h"
#include "shell/ShellViews.h"

namespace {

// Binds the names that templates use to C++ components, so that a template can create them by
// name, fill their fields and call their methods. The helpers below each register one group of
// pages, and RegisterProgressionViews runs them all. BuildProgressionPageScene does the
// registering first and then puts background, page and modal layer under one root. The strings are
// the contract with the templates: renaming a C++ member must leave its string alone, odd
// spellings included.
constexpr const char* kBackground = "Prefabs/common/screen_bg";

void RegisterAchievementViews() {
  ui::ComponentRegistry::Register<Achive>("Achive")
      .Field("m_items", &Achive::m_items)
      .Method("OnClickReturn", &Achive::OnClickReturn)
      .Method("OnClickAds", &Achive::OnClickAds);
  ui::ComponentRegistry::Register<AchiveItem>("AchiveItem")
      .Field("type", &AchiveItem::type)
      .Field("img_progress", &AchiveItem::img_progress)
      .Field("txt_src", &AchiveItem::txt_src)
      .Field("txt_title", &AchiveItem::txt_title)
      .Field("txt_desc", &AchiveItem::txt_desc)
      .Field("txt_awards", &AchiveItem::txt_awards)
      .Field("img_icon", &AchiveItem::img_icon)
      .Field("sprites", &AchiveItem::sprites)
      .Method("OnClickButton", &AchiveItem::OnClickButton)
      .Method("BindDataToUI", &AchiveItem::BindDataToUI);
}

void RegisterTaskViews() {
  ui::ComponentRegistry::Register<Task>("Task")
      .Field("items", &Task::items)
      .Method("OnClickReturn", &Task::OnClickReturn)
      .Method("OnClickAds", &Task::OnClickAds)
      .Method("Refresh", &Task::Refresh);
  // "img_pregress" is the name a template has to use for this field, so changing the string needs
  // the same change in each template that sets it.
  ui::ComponentRegistry::Register<TaskItem>("TaskItem")
      .Field("id", &TaskItem::id)
      .Field("img_pregress", &TaskItem::img_pregress)
      .Field("txt_desc", &TaskItem::txt_desc)
      .Field("txt_progress", &TaskItem::txt_progress)
      .Field("txt_awards", &TaskItem::txt_awards)
      .Method("OnClickButton", &TaskItem::OnClickButton)
      .Method("BindDataToUI", &TaskItem::BindDataToUI);
}

void RegisterLoginViews() {
  ui::ComponentRegistry::Register<Activity>("Activity")
      .Field("m_items", &Activity::m_items)
      .Field("m_dialog", &Activity::m_dialog)
      .Method("OnClickButton", &Activity::OnClickButton)
      .Method("OnClickNo", &Activity::OnClickNo)
      .Method("OnClickVideo", &Activity::OnClickVideo)
      .Method("OnClick", &Activity::OnClick)
      .Method("OnClickReturn", &Activity::OnClickReturn)
      .Method("OnClickAds", &Activity::OnClickAds)
      .Method("InitUI", &Activity::InitUI);
  ui::ComponentRegistry::Register<ActivityDialog>("ActivityDialog")
      .Field("m_txt_awards", &ActivityDialog::m_txt_awards)
      .Field("m_txt_day", &ActivityDialog::m_txt_day)
      .Field("m_img_circle", &ActivityDialog::m_img_circle)
      .Field("m_languages", &ActivityDialog::m_languages)
      .Method("OnClickButton", &ActivityDialog::OnClickButton);
  // The glow is "m_img_cirlce" here but "m_img_circle" in ActivityDialog; the two names are not
  // interchangeable when a template is copied from one dialog to the other.
  ui::ComponentRegistry::Register<LevelUp>("LevelUp")
      .Field("m_txt_lv_value", &LevelUp::m_txt_lv_value)
      .Field("m_txt_awards", &LevelUp::m_txt_awards)
      .Field("m_img_cirlce", &LevelUp::m_img_cirlce)
      .Method("OnClickOK", &LevelUp::OnClickOK);
}

void RegisterSkinViews() {
  // OnClickSkin takes the skin's number, counted from 1, so the button that calls it has to supply
  // one; the other handlers take no argument.
  ui::ComponentRegistry::Register<Skin>("Skin")
      .Field("m_items", &Skin::m_items)
      .Field("m_sprites", &Skin::m_sprites)
      .Field("m_btn_video", &Skin::m_btn_video)
      .Method("InitUI", &Skin::InitUI)
      .Method("OnClickSkin", &Skin::OnClickSkin)
      .Method("OnClickVideo", &Skin::OnClickVideo)
      .Method("OnClickReturn", &Skin::OnClickReturn);
  // Pictures and prices are template data: entry 0 of "m_skins" and of "prices" belongs to skin 1,
  // so both lists have to follow the order of the skin ids.
  ui::ComponentRegistry::Register<SkinUnLock>("SkinUnLock")
      .Field("m_skins", &SkinUnLock::m_skins)
      .Field("m_skinIcon", &SkinUnLock::m_skinIcon)
      .Field("m_skinPrice", &SkinUnLock::m_skinPrice)
      .Field("prices", &SkinUnLock::prices)
      .Method("OnClickBuy", &SkinUnLock::OnClickBuy)
      .Method("OnClickClose", &SkinUnLock::OnClickClose)
      .Method("OnClickVedio", &SkinUnLock::OnClickVedio);
}

}  // namespace

// A new progression component needs its Register call in one of these groups, and this has to run
// before a template that names it is instantiated.
void RegisterProgressionViews() {
  RegisterAchievementViews();
  RegisterTaskViews();
  RegisterLoginViews();
  RegisterSkinViews();
}

void BuildProgressionPageScene(ui::View& root, const std::string& page) {
  // Both registrations come before the first Instantiate, because the templates find their
  // components by name.
  RegisterShellViews();
  RegisterProgressionViews();
  // The order of these three steps is the order of the layers: background, then page, then the
  // modal layer for dialogs above them. With page "task" the middle one is "Prefabs/task".
  ui::Template::Instantiate(kBackground, root);
  ui::Template::Instantiate("Prefabs/" + page, root);
  AttachModalLayer(root);
}
