// Finding the cash layer, and the plain layer of mode A.
#include "game1/G1CashLayer.h"

#include <memory>

#include "platform/Singletons.h"
#include "platform/ui/Canvas.h"

namespace {
// Gives the cells their cash layer: the first component on "PScripts" that implements the
// interface, otherwise one shared plain layer, built on first use and dropped by the registered
// reset.
std::unique_ptr<G1PlainCashLayer> g_plain;
}

G1CashLayer& G1CashLayer::Find() {
  if (ui::Canvas* canvas = ui::Canvas::CurrentOrNull()) {
    if (ui::View* scripts = canvas->FindNamed("PScripts")) {
      for (const auto& component : scripts->Components()) {
        if (auto* layer = dynamic_cast<G1CashLayer*>(component.get())) return *layer;
      }
    }
  }
  return G1PlainCashLayer::GetInstance();
}

G1PlainCashLayer& G1PlainCashLayer::GetInstance() {
  if (!g_plain) {
    g_plain = std::make_unique<G1PlainCashLayer>();
    platform::Singletons::Register([] { g_plain.reset(); });
  }
  return *g_plain;
}

void G1PlainCashLayer::Game2RandomGem(ui::View* gem, ui::View* coin) {
  // Hidden first, because a recycled cell may still show the coin of its last use.
  if (gem) gem->SetActive(false);
  if (coin) coin->SetActive(false);
  const int draw = m_draws.Range(0, kDrawCount);
  if (draw >= kCoinDrawFrom && coin) coin->SetActive(true);
}
