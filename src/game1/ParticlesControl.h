// Plays the explosion effect of a prop at a point of the screen, in a colour.
#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

class ParticlesControl : public ui::Component {
 public:
  static constexpr const char* kEffect = "Prefabs/effect/eff_comp";
  static constexpr float kEffectSeconds = 2.0f;

  // The registered instance, or nullptr while none lives.
  static ParticlesControl* GetInstance() { return psControl; }

  // Makes the effect under the parent of this view's parent, at a world position, in
  // `color`, plays it and destroys it after 2 s.
  void PlayExplodeEffic(ui::Vec2 worldPosition, ui::Color color);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline ParticlesControl* psControl = nullptr;
};
