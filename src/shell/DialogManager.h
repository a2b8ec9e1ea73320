// The modal stack: every dialog opens on its own dimming backdrop with a small pop, and
// Close always takes the top one away, whichever dialog asked.
//
// One instance lives on the modal layer ("Prefabs/common/modal_layer"), last on the
// canvas. GetInstance() puts that layer on the current canvas when no scene has one yet.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "shell/DialogData.h"

namespace ui {
class View;
}

class DialogManager : public ui::Component {
 public:
  static constexpr const char* kPopupSound = "sound_eff_popup";
  static constexpr float kOpenScale = 0.5f;
  static constexpr float kOvershootScale = 1.1f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kSettleSeconds = 0.1f;

  // Template fields.
  ui::TemplatePath m_backdrop;  // the dimming backdrop
  ui::View* m_parent = nullptr;  // where backdrops go

  // The instance; made with the modal layer on the current canvas when there is none.
  static DialogManager& GetInstance();
  // The instance, or nullptr while no modal layer exists.
  static DialogManager* Instance() { return m_instance; }

  // Opens `obj` (keeping its local layout) on a new backdrop and returns it.
  ui::View& show(std::unique_ptr<ui::View> obj, bool isIgnoreBack = false);
  // The same for a view that already sits somewhere in the tree: it moves under the backdrop.
  ui::View& show(ui::View& obj, bool isIgnoreBack = false);
  // Builds the template at `path` and opens it.
  ui::View& Show(std::string_view templatePath, bool isIgnoreBack = false);

  // Pops and destroys the top dialog with its backdrop, then runs `callfunc`. Nothing with an empty stack.
  void Close(std::function<void()> callfunc = nullptr);
  bool IsShow() const;
  // Whether the top dialog ignores the back key (false with an empty stack).
  bool isIgnoreBack() const;

  size_t Count() const { return m_childs.size(); }
  // The top dialog view, or nullptr.
  ui::View* Top() const;
  ui::View* Mask() const { return m_mask; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  ui::View& MakeBackdrop();
  void PopIn(ui::View& dialog);
  void DropClosedEntries();

  std::vector<DialogData> m_childs;
  ui::View* m_mask = nullptr;

  static inline DialogManager* m_instance = nullptr;
};
