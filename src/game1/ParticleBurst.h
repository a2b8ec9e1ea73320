// The particle player of the effects: a burst of small shapes flying out from the centre,
// shrinking and fading, in one start colour.
#pragma once

#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

class ParticleBurst : public ui::Component {
 public:
  ui::Color startColor = ui::Color::White();
  std::vector<std::string> sprites{"shape/circle"};
  int count = 14;
  float size = 22.0f;
  float minDistance = 70.0f;
  float maxDistance = 170.0f;
  float lifetime = 0.6f;
  bool playOnStart = false;

  void Play();
  bool IsPlaying() const { return m_playing; }

 protected:
  void Start() override;

 private:
  void Emit(int i);

  platform::Random m_random;
  bool m_playing = false;
};
