// A level's map text: every cell's solution colour and its order along its colour's line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MapEntry {
  int c = 0;  // colour in the solution, 1..Target
  int o = 0;  // 0 on a dot, else the position along the colour's line, counted from 1
  bool operator==(const MapEntry&) const = default;
};

class LevelMap {
 public:
  int rows = 0;
  int cols = 0;
  std::vector<MapEntry> entries;  // row-major, one per cell

  // "[[c,o],[c,o],...]" without blanks.
  std::string Format() const;
  // Reads the text the way the game does (drop "[[" and "]]", split at "],[" and ","),
  // and insists on a well-formed list: nullopt, with the reason in `error`, otherwise.
  static std::optional<LevelMap> Parse(std::string_view text, int rows, int cols, std::string& error);

  // Breaches of the level invariants for a board of `target` colours: entry count,
  // colour range, two dots and at least one line cell per colour, dots never adjacent,
  // line cells in order as one chain from a dot to its partner. Empty when sound.
  std::vector<std::string> InvariantProblems(int target) const;
};
