// Building the placeholder screen from plain views, and its buttons that open each dialog.
#include "app/PlaceholderScene.h"

#include <array>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/ui/Component.h"
#include "platform/ui/Ease.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"
#include "core/views/LanguageComponent.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"
#include "shell/ShellViews.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

namespace {

using ui::Color;
using ui::Vec2;

// Builds a demonstration screen from plain views: a title, rows of shapes and icons, sample lines
// in seven languages, tiles that open dialogs or a toast, and a sound button. Build calls one
// function per section, and each hangs its views under the root, mostly through the shared Sprite,
// Label and Panel. Positions are relative to the parent view, and a shadow is added just before
// the shape it belongs to. Colours are written as literals that must parse, because Hex
// dereferences the result without a test.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// Returns the new view so that callers can hang children on it, as the panels and the sound button
// do.
ui::View& Sprite(ui::View& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size, Color color) {
  ui::View& v = parent.AddChild(name);
  v.SetLocalPosition(at);
  v.SetSize(size);
  ui::Image& image = v.AddImage();
  image.sprite = sprite;
  image.color = color;
  return v;
}

// The text is shown as given, not looked up as a key. Alignment is left at its default;
// BuildLanguages changes it afterwards.
ui::View& Label(ui::View& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size, int fontSize,
                Color color = Color::White()) {
  ui::View& v = parent.AddChild(name);
  v.SetLocalPosition(at);
  v.SetSize(size);
  ui::Text& t = v.AddText();
  t.value = text;
  t.size = fontSize;
  t.color = color;
  return v;
}

// Adds two siblings, the shadow and the panel, and returns the panel, so what callers add is
// placed from the panel's centre.
ui::View& Panel(ui::View& parent, const std::string& name, Vec2 at, Vec2 size) {
  // The shadow is 18 units larger on each side, the same as its blur, and sits 8 lower: a 660 x
  // 150 panel gets one of 696 x 186.
  Sprite(parent, name + "Shadow", "shape/shadow?r=28&blur=18", at + Vec2{0, -8}, size + Vec2{36, 36}, Color{0, 0, 0, 0.35f});
  return Sprite(parent, name, "shape/roundrect?r=28", at, size, Hex("#FFFFFF1A"));
}

void BuildShapes(ui::View& root) {
  // Shapes and colours are paired by index, so a change to one array needs the same change in the
  // other.
  const std::array<const char*, 8> shapes = {"shape/roundrect?r=18", "shape/circle", "shape/ring?t=10", "shape/star",
                                             "shape/heart", "shape/frame?r=18&t=6", "shape/diamond", "shape/triangle"};
  const std::array<const char*, 8> colors = {"#FF7A59", "#FFB547", "#FFD84D", "#7BD389", "#4FC3F7", "#7C8CFF", "#C57BFF", "#FF6FA8"};
  ui::View& row = root.AddChild("Shapes");
  row.SetLocalPosition({0, 405});
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Eight shapes, 85 apart, run from x = -297 to 298, nearly centred.
    const Vec2 at{-297.0f + 85.0f * static_cast<float>(i), 0};
    // These are positions in the shapes array, so they must follow the ring and the frame if the
    // order changes.
    const bool outline = i == 2 || i == 5;  // rings and frames cast no filled shadow
    if (!outline) Sprite(row, "Shadow" + std::to_string(i), "shape/shadow?r=16&blur=10", at + Vec2{0, -5}, {86, 86}, Color{0, 0, 0, 0.3f});
    Sprite(row, "Shape" + std::to_string(i), shapes[i], at, {68, 68}, Hex(colors[i]));
  }
}

void BuildIcons(ui::View& root) {
  const std::array<const char*, 14> icons = {"bomb", "hammer", "star", "heart", "gem", "coin", "gear",
                                             "trophy", "tasks", "calendar", "gift", "palette", "video", "finger"};
  ui::View& panel = Panel(root, "IconPanel", {0, 270}, {660, 150});
  for (size_t i = 0; i < icons.size(); ++i) {
    // Eight icons fill the upper row from -280 to 280. The lower row is shifted by half a step:
    // icon 8 lands at -280 + 0 + 40 = -240.
    const float x = -280.0f + 80.0f * static_cast<float>(i % 8) + (i >= 8 ? 40.0f : 0.0f);
    const float y = i < 8 ? 34.0f : -34.0f;
    Sprite(panel, std::string("Icon_") + icons[i], std::string("icon/") + icons[i], {x, y}, {48, 48}, Hex("#FFE08A"));
  }
}

void BuildLanguages(ui::View& root) {
  // Each pair is a language's own name and a sample in it. They are plain texts, so every line
  // stays in its language whichever one is selected.
  const std::array<std::pair<const char*, const char*>, 7> texts = {{{"English", "Merge the numbers"},
                                                                      {"简体中文", "合并数字"},
                                                                      {"繁體中文", "合併數字"},
                                                                      {"Indonesia", "Gabungkan angka"},
                                                                      {"Português", "Junte os números"},
                                                                      {"日本語", "数字を合体しよう"},
                                                                      {"Русский", "Объедините числа"}}};
  ui::View& panel = Panel(root, "LanguagePanel", {0, 40}, {660, 300});
  for (size_t i = 0; i < texts.size(); ++i) {
    // Seven lines from 120 down to -120, centred in the panel's height of 300.
    const float y = 120.0f - 40.0f * static_cast<float>(i);
    // The name spans x from -310 to -80 and the sample from -80 to 310, so the columns meet
    // without overlapping.
    ui::View& name = Label(panel, std::string("Language") + std::to_string(i), texts[i].first, {-195, y}, {230, 40}, 24, Hex("#AFC3FF"));
    name.GetText()->align = ui::TextAlign::Left;
    ui::View& line = Label(panel, std::string("Text") + std::to_string(i), texts[i].second, {115, y}, {390, 40}, 28);
    line.GetText()->align = ui::TextAlign::Left;
  }
}

// Icon and label are children of the button, so they grow and shrink with it when it is pressed.
void BuildSoundButton(ui::View& root) {
  Sprite(root, "SoundButtonShadow", "shape/shadow?r=32&blur=16", {0, -478}, {460, 150}, Color{0, 0, 0, 0.4f});
  ui::View& button = Sprite(root, "SoundButton", "shape/roundrect?r=32", {0, -470}, {420, 112}, Hex("#FF8A3D"));
  Sprite(button, "Icon", "icon/sound", {-150, 0}, {52, 52}, Color::White());
  Label(button, "Label", "Play a sound", {30, 0}, {300, 80}, 38);
  // The listener runs after this function has returned, so it copies a pointer to the view, which
  // has to live as long as the listener does.
  ui::View* target = &button;
  button.AddButton().AddListener([target] {
    platform::AudioDevice::Current().PlayEffect("audio/sound_eff_button", 1.0f);
    // Resets a pulse that is still running; otherwise a quick second press would start from an
    // enlarged size and return to that.
    target->SetScale(1.0f);
    // Two Yoyo loops are one swing up to 1.08 and one back, 0.16 s in all, ending at 1.
    target->DOScale(1.08f, 0.08f).SetEase(ui::Ease::OutBack).SetLoops(2, ui::LoopType::Yoyo);
  });
}

// The back key closes the top dialog; with none open it asks whether to quit.
class ShowcaseBackKey : public ui::Component {
 protected:
  void Update(ui::Seconds /*frameTime*/) override {
    Utils::BackListener(Owner(), [] { Utils::ShowConfirmOrCancel(&Utils::ExitGame, nullptr, "TXT_NO_50052", true); });
  }
};

void ToastOf(const char* key) { ToastManager::Show(key, true); }

// One tile of the grid. The action is a bare function pointer, so the lambdas in the table cannot
// capture anything.
struct DialogButton {
  const char* name;
  const char* icon;
  const char* label;  // text key
  void (*open)();
};

// The order sets the place: the first four fill the upper row. The layout holds eight; a ninth
// would get the same position as the fifth.
const std::array<DialogButton, 8> kDialogButtons = {{
    {"Btn_Confirm", "info", "TXT_NO_74001", [] { Utils::ShowConfirm(nullptr, "TXT_NO_74031", true); }},
    {"Btn_Quit", "back", "TXT_NO_74046",
     [] { Utils::ShowConfirmOrCancel(&Utils::ExitGame, nullptr, "TXT_NO_50052", true); }},
    {"Btn_Video", "video", "TXT_NO_74042", [] { Utils::ShowVideoConfirm(50, "TXT_NO_74032", ConfirmType::VIDEO); }},
    {"Btn_Bonus", "gift", "TXT_NO_74043", [] { Utils::ShowVideoConfirm(20, "TXT_NO_50015", ConfirmType::VIDEO2); }},
    {"Btn_Pause", "pause", "TXT_NO_74044",
     [] {
       Utils::ShowPause(12345, [] { ToastOf("TXT_NO_74033"); }, [] { ToastOf("TXT_NO_74034"); },
                        [] { ToastOf("TXT_NO_74035"); });
     }},
    {"Btn_Setting", "gear", "TXT_NO_74010", [] { DialogManager::GetInstance().Show("Prefabs/setting"); }},
    {"Btn_Language", "globe", "TXT_NO_74013", [] { DialogManager::GetInstance().Show("Prefabs/setting_language"); }},
    {"Btn_Toast", "bell", "TXT_NO_74045", [] { ToastOf("TXT_NO_74036"); }},
}};

// Two rows of four tiles, one per dialog and one for a toast.
void BuildDialogButtons(ui::View& root) {
  // The tiles are placed from this group, so their rows at 54 and -54 lie at -192 and -300 on the
  // root.
  ui::View& group = root.AddChild("DialogButtons");
  group.SetLocalPosition({0, -246});
  for (size_t i = 0; i < kDialogButtons.size(); ++i) {
    const DialogButton& spec = kDialogButtons[i];
    // The template has to bring a button and a child "label" with a text, and the icon's template
    // an image: all are used below without a test for null.
    ui::View& tile = ui::Template::Instantiate("Prefabs/common/button_tile", group);
    tile.SetName(spec.name);
    // Tile 5 is column 1 of the lower row: x = -255 + 170 = -85, y = -54.
    tile.SetLocalPosition({-255.0f + 170.0f * static_cast<float>(i % 4), i < 4 ? 54.0f : -54.0f});
    ui::View& icon = ui::Template::Instantiate("Prefabs/common/button_icon", tile);
    icon.SetLocalPosition({0, 16});
    icon.SetSize({36, 36});
    icon.GetImage()->sprite = std::string("icon/") + spec.icon;
    icon.GetImage()->color = Hex("#FFB547");
    // The table holds a text key, so the label goes through this component, which gets both the
    // text to fill and the key, instead of being written directly.
    LanguageComponent& label = tile.AddComponent<LanguageComponent>();
    label.m_text = tile.Find("label")->GetText();
    label.m_id = spec.label;
    tile.GetButton()->AddListener(spec.open);
  }
}

}  // namespace

// The background colour is an image on the root itself; everything else is a child of it.
void PlaceholderScene::Build(ui::View& root) {
  root.AddImage().color = Hex("#1B2140");
  Sprite(root, "Glow", "shape/vgradient", {0, 160}, {720, 960}, Hex("#3A4FA055"));
  Label(root, "Title", "Numbrook", {0, 566}, {640, 110}, 96);
  Label(root, "Subtitle", "Three number puzzles", {0, 492}, {640, 44}, 32, Hex("#C9D3FF"));
  BuildShapes(root);
  BuildIcons(root);
  BuildLanguages(root);
  BuildDialogButtons(root);
  BuildSoundButton(root);
  // Called once all the sections are in place, so that whatever it adds to the root comes after
  // them.
  AttachModalLayer(root);
  root.AddComponent<ShowcaseBackKey>();
}
