// Timed input for headless runs (--script FILE): one input per line, at a time in seconds
// from the start, in design units. The format is documented in docs/scripting.md.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Key.h"

struct ScriptInput {
  enum class Kind { Press, Move, Release, Back, Key, Screenshot, Quit };
  Kind kind;
  double time = 0;    // seconds from the start of the run
  float x = 0, y = 0;  // design units (y up, origin at the canvas centre)
  std::string path;    // screenshot file
  ui::Key key = ui::Key::Enter;  // for Kind::Key
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  // Parses a script; throws ScriptError naming the line of the first fault.
  static InputScript Parse(std::string_view text, std::string_view name = "script");
  static InputScript Load(const std::filesystem::path& file);

  // The inputs whose time has come by `now`, each once, in time order.
  std::vector<ScriptInput> Due(double now);
  bool Finished() const { return m_next >= m_inputs.size(); }
  const std::vector<ScriptInput>& Inputs() const { return m_inputs; }

 private:
  std::vector<ScriptInput> m_inputs;
  size_t m_next = 0;
};
