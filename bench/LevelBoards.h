// The dot boards the solver benchmarks count, kept in bench/data/level-boards.json so that
// every build times the same boards without drawing them again (a 14 x 14 board with 12
// colours that keeps the house rules takes about a minute to draw). make_level_boards
// writes the file from the seeds below.
#pragma once

#include <string>
#include <vector>

#include "LevelSolution.h"

namespace levelboards {

// "boards": random covers that keep the house rules, unique or not, as the generator
// hands them to the counter. "unique": levels as the generator keeps them.
struct BoardSet {
  std::string kind;
  int size = 0;
  int colours = 0;
  std::vector<LevelSolution> boards;
};

constexpr int kBoardsPerSet = 16;

// The sets the benchmarks use, by kind, size and colours.
struct SetName {
  const char* kind;
  int size;
  int colours;
};
inline constexpr SetName kSets[] = {
    {"boards", 5, 5},    {"boards", 6, 6},    {"boards", 7, 7},    {"boards", 8, 8},    {"boards", 9, 9},
    {"boards", 10, 7},   {"boards", 10, 9},   {"boards", 10, 10},  {"boards", 12, 10},  {"boards", 12, 12},
    {"boards", 12, 14},  {"boards", 14, 12},  {"boards", 14, 14},  {"boards", 14, 16},  {"unique", 10, 7},
    {"unique", 10, 9},   {"unique", 12, 10},  {"unique", 12, 14},  {"unique", 14, 12},  {"unique", 14, 16},
};

// Draws one set from its seeds (slow for the large ones).
BoardSet Draw(const SetName& name);

// The file's text for the given sets, and the sets read back from it (an empty list
// when the file cannot be read or is not such a file).
std::string Format(const std::vector<BoardSet>& sets);
std::vector<BoardSet> Parse(const std::string& text);

// The set of that kind, size and colours from bench/data/level-boards.json, read once;
// empty when the file lacks it.
const std::vector<LevelSolution>& Boards(const char* kind, int size, int colours);

}  // namespace levelboards
