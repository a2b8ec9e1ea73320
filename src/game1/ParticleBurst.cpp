// A burst of shapes: each flies out on its own angle, spins, shrinks and fades.
#include "game1/ParticleBurst.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Motion.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

// Play, called from Start or from outside, creates count child views and gives each its own tweens
// for flight, spin, size and fade. A timer on the owner clears the playing flag after lifetime.
// The pieces stay children of the owner when their tweens end.
void ParticleBurst::Start() {
  if (playOnStart) Play();
}

void ParticleBurst::Play() {
  // Leaves before the flag is set, so IsPlaying stays false under reduced motion.
  if (ui::Motion::Reduced()) return;  // decoration only
  m_playing = true;
  for (int i = 0; i < count; ++i) Emit(i);
  Owner().Invoke(lifetime, [this] { m_playing = false; });
}

void ParticleBurst::Emit(int i) {
  ui::View& piece = Owner().AddChild("particle" + std::to_string(i));
  piece.SetTakesPointer(false);
  ui::Image& image = piece.AddImage();
  image.sprite = sprites.empty() ? "shape/circle" : sprites[static_cast<size_t>(i) % sprites.size()];
  image.color = startColor;
  const float scale = 0.6f + 0.4f * static_cast<float>(m_random.Value01());
  piece.SetSize({size * scale, size * scale});
  // Each piece gets its own sector and a random angle within it, so the burst has no large gaps.
  // With 14 pieces a sector is about 25.7 degrees, and piece 2 flies between 51.4 and 77.1. The
  // fallback to 1 avoids dividing by zero.
  const float spread = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count > 0 ? count : 1);
  const float angle = spread * static_cast<float>(i) + spread * static_cast<float>(m_random.Value01());
  const float distance = minDistance + (maxDistance - minDistance) * static_cast<float>(m_random.Value01());
  // Between 75% and 100% of lifetime, 0.45 to 0.6 s by default, so no piece is meant to outlast
  // Play's timer.
  const float seconds = lifetime * (0.75f + 0.25f * static_cast<float>(m_random.Value01()));
  piece.DOLocalMove({std::cos(angle) * distance, std::sin(angle) * distance}, seconds).SetEase(ui::Ease::OutCubic);
  piece.DORotate(180.0f * (m_random.Value01() < 0.5 ? -1.0f : 1.0f), seconds).SetRelative();
  piece.DOScale(0.2f, seconds).SetEase(ui::Ease::InQuad);
  image.DOFade(0.0f, seconds).SetEase(ui::Ease::InQuad);
}
