// The dialog entry points, the back key and quitting.
#include "shell/Utils.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRef.h"
#include "progression/LoginRewards.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"

namespace {

constexpr const char* kConfirm = "Prefabs/confirm";
constexpr const char* kVideoConfirm = "Prefabs/confirm02";
constexpr const char* kPause = "Prefabs/pause";
constexpr const char* kLoginRewards = "Prefabs/activity";
constexpr const char* kWinAds = "Prefabs/ADSimulator";

// Builds a dialog template whose root carries a T, and opens it.
template <typename T>
T& OpenDialog(const char* path, bool isIgnoreBack) {
  // The view is built detached and owned here, so if the component check below throws, the
  // half-made dialog is destroyed with the pointer and never reaches the dialog stack. The
  // component pointer is fetched before the move and stays usable after it, since moving the owner
  // does not move the view.
  std::unique_ptr<ui::View> view = ui::Template::Instantiate(path);
  T* component = view->GetComponent<T>();
  if (!component) throw platform::ResourceError(std::string("template ") + path + " has no dialog component on its root");
  DialogManager::GetInstance().show(std::move(view), isIgnoreBack);
  return *component;
}

// Opens a template that a later part of the game ships; until then one log line.
void OpenIfShipped(const char* path, bool isIgnoreBack) {
  if (!ui::Template::Exists(path)) {
    spdlog::info("dialog {} is not part of this build yet", path);
    return;
  }
  DialogManager::GetInstance().Show(path, isIgnoreBack);
}

struct BackPage {
  ui::ViewRef page;
  Utils::Action wayOut;
};

// Pages are kept in the order they were added, which says nothing about what is on top;
// TopBackPage works that out from the view tree on each call.
std::vector<BackPage>& BackPages() {
  static std::vector<BackPage> pages;
  return pages;
}

// The frame in which a back page took the back key, on its canvas.
struct BackTaken {
  // The starting values match no real frame, as the current canvas is never null. The canvas is
  // stored beside the frame number because two canvases may reach the same number.
  const ui::Canvas* canvas = nullptr;
  long frame = -1;
};
BackTaken g_backTaken;

bool BackTakenThisFrame() {
  const ui::Canvas& canvas = ui::Canvas::Current();
  return g_backTaken.canvas == &canvas && g_backTaken.frame == canvas.Time().frame;
}

// The path from the root down to `view`, both included, so that two paths can be compared from
// their common start.
std::vector<const ui::View*> Lineage(const ui::View& view) {
  std::vector<const ui::View*> chain;
  for (const ui::View* v = &view; v; v = v->Parent()) chain.push_back(v);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Whether `a` is drawn after `b`: a child after its parent, a later sibling's subtree
// after an earlier one's.
bool DrawnAbove(const ui::View& a, const ui::View& b) {
  const std::vector<const ui::View*> lineA = Lineage(a);
  const std::vector<const ui::View*> lineB = Lineage(b);
  size_t i = 0;
  while (i < lineA.size() && i < lineB.size() && lineA[i] == lineB[i]) ++i;
  // One path ran out, so one view is the other's ancestor or both are the same. The longer path is
  // the descendant and is drawn later; equal views give false.
  if (i == lineA.size() || i == lineB.size()) return lineA.size() > lineB.size();
  // The paths part at `i`, and the siblings there decide. For root > 1 > 5 against root > 2 > 0
  // the test is 1 > 2, so `a` is below, whatever the deeper indices are.
  return lineA[i]->SiblingIndex() > lineB[i]->SiblingIndex();
}

// The back page on top of everything, when one shows and no dialog is drawn above it.
const BackPage* TopBackPage() {
  std::vector<BackPage>& pages = BackPages();
  // Dead pages go first, because the loop and the dialog test below dereference Live() unchecked.
  // The returned pointer points into this vector and holds until the vector next changes.
  std::erase_if(pages, [](const BackPage& p) { return !p.page.Live(); });
  const BackPage* top = nullptr;
  for (const BackPage& p : pages) {
    const ui::View& view = *p.page.Live();
    if (view.ActiveInHierarchy() && (!top || DrawnAbove(view, *top->page.Live()))) top = &p;
  }
  const DialogManager* dialogs = DialogManager::Instance();
  const ui::View* dialog = dialogs ? dialogs->Top() : nullptr;
  // A dialog over the page takes precedence: null here sends AndroidBack on to the dialog stack.
  if (top && dialog && DrawnAbove(*dialog, *top->page.Live())) return nullptr;
  return top;
}

}  // namespace

Confirm& Utils::ShowConfirm(Action confirmCallFunc, const std::string& text, bool /*isID*/) {
  Confirm& confirm = OpenDialog<Confirm>(kConfirm, false);
  confirm.SetType(ConfirmType::OK);
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), nullptr);
  return confirm;
}

Confirm& Utils::ShowConfirmOrCancel(Action confirmCallFunc, Action cancelConfirm, const std::string& text, bool /*isID*/) {
  Confirm& confirm = OpenDialog<Confirm>(kConfirm, false);
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), std::move(cancelConfirm));
  return confirm;
}

Confirm& Utils::ShowVideoConfirm(int value, const std::string& txtID, ConfirmType type) {
  Confirm& confirm = OpenDialog<Confirm>(kVideoConfirm, false);
  confirm.SetText(txtID, true);
  confirm.SetValue(value);
  confirm.SetType(type);
  confirm.SetCallFunc([] {}, nullptr);
  return confirm;
}

Pause& Utils::ShowPause(long long score, Action homeCallFunc, Action refreshCallFunc, Action continueCallFunc) {
  Pause& pause = OpenDialog<Pause>(kPause, false);
  pause.OnClickHomeHandle = std::move(homeCallFunc);
  pause.OnClickRefreshHandle = std::move(refreshCallFunc);
  pause.OnClickContinueHandle = std::move(continueCallFunc);
  pause.SetScore(score);
  return pause;
}

void Utils::ShowLoginRewards() { LoginRewards::Show(); }

void Utils::OpenLoginRewards() { OpenIfShipped(kLoginRewards, true); }

void Utils::ConnectProgression() {
  // Removing before adding keeps a single registration when this is called more than once.
  LoginRewards::OpenDialogHandle.Remove(&Utils::OpenLoginRewards);
  LoginRewards::OpenDialogHandle.Add(&Utils::OpenLoginRewards);
}

void Utils::ShowWinAds() { OpenIfShipped(kWinAds, false); }

void Utils::AddBackPage(const ui::View& page, Action wayOut) {
  // The page is held by a reference that can tell when the view is gone, so nobody has to
  // unregister it.
  BackPages().push_back({page.Ref(), std::move(wayOut)});
}

void Utils::AndroidBack(const Action& action) {
  if (const BackPage* page = TopBackPage()) {
    const ui::Canvas& canvas = ui::Canvas::Current();
    // Noted before the way out runs, since that may close this very page. Later listeners in the
    // frame would otherwise still see the key released and act on whatever lies beneath.
    g_backTaken = {&canvas, canvas.Time().frame};
    Action wayOut = page->wayOut;  // the way out may add or drop pages
    if (wayOut) wayOut();
    return;
  }
  DialogManager* dialogs = DialogManager::Instance();
  if (dialogs && dialogs->IsShow()) {
    if (!dialogs->isIgnoreBack()) dialogs->Close();
    // A dialog that ignores the key still uses it up: `action` does not run behind an open dialog.
    return;
  }
  if (action) action();
}

void Utils::BackListener(const ui::View& activty, const Action& action) {
  if (!activty.ActiveInHierarchy()) return;
  if (!ui::Canvas::Current().GetInput().BackReleased() || BackTakenThisFrame()) return;
  AndroidBack(action);
}

void Utils::ExitGame() {
  spdlog::info("exit game");
  ExitGameHandle.Invoke();
}
