// The explosion effect of Game 1's props.
#include "game1/ParticlesControl.h"

#include "game1/ParticleBurst.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

// Spawns a short-lived effect view for callers that find this component through psControl, which
// Awake points at the newest instance.
void ParticlesControl::Awake() { psControl = this; }

void ParticlesControl::OnDestroy() {
  // A newer instance may have taken over already; an older one must not clear its registration.
  if (psControl == this) psControl = nullptr;
}

void ParticlesControl::PlayExplodeEffic(ui::Vec2 worldPosition, ui::Color color) {
  ui::View* parent = Owner().Parent();
  // Falls back to the parent when there is no grandparent.
  ui::View* layer = parent && parent->Parent() ? parent->Parent() : parent;
  if (!layer) return;
  ui::View& effect = ui::Template::Instantiate(kEffect, *layer);
  effect.SetPosition(worldPosition);
  effect.SetActive(true);
  if (ui::View* child = effect.Find("child")) {
    if (auto* particles = child->GetComponent<ParticleBurst>()) {
      // Set before Play, because Emit copies the colour into each piece.
      particles->startColor = color;
      particles->Play();
    }
  }
  ui::View* made = &effect;
  // Destroying the effect also removes the burst's leftover pieces.
  effect.Invoke(kEffectSeconds, [made] { made->Destroy(); });
}
