// Finding Game 2's cash layer, and the plain layer of mode A.
#include "game2/G2CashLayer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"

G2CashLayer& G2CashLayer::Find() {
  if (ui::Canvas* canvas = ui::Canvas::CurrentOrNull()) {
    if (ui::View* scripts = canvas->FindNamed("PScripts")) {
      for (const auto& component : scripts->Components()) {
        if (auto* layer = dynamic_cast<G2CashLayer*>(component.get())) return *layer;
      }
    }
  }
  return G2PlainCashLayer::GetInstance();
}

G2PlainCashLayer& G2PlainCashLayer::GetInstance() {
  static G2PlainCashLayer plain;  // holds no state, nothing to reset between tests
  return plain;
}
