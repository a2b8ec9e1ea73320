// Easing curves as stateless functions, selectable by name (templates write them as text).
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/Time.h"

namespace ui {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of a tween that names none, as the classic tween engines do. Sequences map
// their own time linearly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

Progress Evaluate(Ease ease, Progress t);

std::string_view EaseName(Ease ease);
// "OutBack", "outBack" and "out-back" all name Ease::OutBack.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace ui
