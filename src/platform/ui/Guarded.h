// A game step (a click, a timer, a frame tick) that loads a template or another resource
// which is missing or broken: one log line and the step does nothing, instead of ending
// the game. A packaging fault is still a fault; the contract tests check every shipped
// template, so this is the net under the game, not a way to ship broken files.
#pragma once

#include <spdlog/spdlog.h>

#include "platform/Resources.h"

namespace ui {

// Runs `step`; true when it finished, false when it stopped on a resource fault (logged
// with `what`, unless `quiet`).
template <typename Step>
bool RunGuarded(const char* what, Step&& step, bool quiet = false) {
  try {
    step();
    return true;
  } catch (const platform::ResourceError& e) {
    if (!quiet) spdlog::error("{} stopped: {}", what, e.what());
    return false;
  }
}

}  // namespace ui
