/*
 * Draws sets of boards from fixed seeds, turns them into JSON text and back, and looks them up by
 * kind, size and colours. Format stores each board as its map's text, and Parse rebuilds the board
 * from that text. Boards loads the file through Parse on its first call and answers later calls
 * from the same table.
 */
#include "LevelBoards.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "CoverGenerator.h"
#include "LevelGenerator.h"
#include "LevelMap.h"
#include "SplitMix64.h"

namespace levelboards {

namespace {

std::vector<LevelSolution> DrawCovers(int size, int colours) {
  std::vector<LevelSolution> boards;
  CoverGenerator covers(size, size, colours);
  SplitMix64 rng(SplitMix64::Derive(2026, static_cast<uint64_t>(size * 100 + colours)));
  // Try may yield nothing, so the loop counts boards gained, not attempts.
  while (static_cast<int>(boards.size()) < kBoardsPerSet) {
    if (auto cover = covers.Try(rng)) boards.push_back(*cover);
  }
  return boards;
}

// Each level on a thread of its own (each has its own seed). A level that cannot be
// drawn within the generator's attempts is left out.
std::vector<LevelSolution> DrawLevels(int size, int colours) {
  // One slot per thread, sized up front: no thread writes another's slot or moves the vector, so
  // no lock is needed, and the boards keep seed order whichever thread ends first.
  std::vector<std::optional<GeneratedLevel>> levels(kBoardsPerSet);
  std::vector<std::thread> threads;
  for (int i = 0; i < kBoardsPerSet; ++i) {
    threads.emplace_back([&levels, size, colours, i] {
      // Colours step by 40, more than the 16 boards of a set, so seeds don't overlap: size 10 with
      // 7 colours takes 10280 to 10295, with 9 colours 10360 to 10375.
      const uint64_t seed = SplitMix64::Derive(4711, static_cast<uint64_t>(size * 1000 + colours * 40 + i));
      levels[static_cast<size_t>(i)] = LevelGenerator::Generate(size, size, colours, seed);
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<LevelSolution> boards;
  for (const auto& level : levels) {
    if (level) boards.push_back(level->solution);
  }
  return boards;
}

}  // namespace

BoardSet Draw(const SetName& name) {
  const std::string kind = name.kind;
  return {kind, name.size, name.colours, kind == "unique" ? DrawLevels(name.size, name.colours) : DrawCovers(name.size, name.colours)};
}

std::string Format(const std::vector<BoardSet>& sets) {
  nlohmann::json out = nlohmann::json::array();
  for (const BoardSet& set : sets) {
    nlohmann::json maps = nlohmann::json::array();
    for (const LevelSolution& board : set.boards) maps.push_back(board.ToMap().Format());
    out.push_back({{"kind", set.kind}, {"size", set.size}, {"colours", set.colours}, {"maps", maps}});
  }
  return out.dump(1) + "\n";
}

std::vector<BoardSet> Parse(const std::string& text) {
  std::vector<BoardSet> sets;
  const auto json = nlohmann::json::parse(text, nullptr, false);
  // With exceptions off, malformed or empty text parses to a discarded value, which is no array
  // and ends here.
  if (!json.is_array()) return {};
  for (const auto& entry : json) {
    BoardSet set{entry.value("kind", ""), entry.value("size", 0), entry.value("colours", 0), {}};
    for (const auto& mapText : entry.value("maps", nlohmann::json::array())) {
      std::string error;
      const auto map = LevelMap::Parse(mapText.get<std::string>(), set.size, set.size, error);
      // One unreadable board rejects the whole file, including the sets already read.
      if (!map) return {};
      std::vector<std::string> problems;
      set.boards.push_back(LevelSolution::FromMap(*map, problems));
      if (!problems.empty()) return {};
    }
    sets.push_back(std::move(set));
  }
  return sets;
}

const std::vector<LevelSolution>& Boards(const char* kind, int size, int colours) {
  static const std::map<std::tuple<std::string, int, int>, std::vector<LevelSolution>> byName = [] {
    std::ifstream in(std::string(NUMBROOK_BENCH_DATA) + "/level-boards.json");
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::tuple<std::string, int, int>, std::vector<LevelSolution>> sets;
    for (BoardSet& set : Parse(text.str())) sets[{set.kind, set.size, set.colours}] = std::move(set.boards);
    return sets;
  }();
  // Gives a missing set something to refer to after the return.
  static const std::vector<LevelSolution> none;
  const auto found = byName.find({kind, size, colours});
  return found == byName.end() ? none : found->second;
}

}  // namespace levelboards
