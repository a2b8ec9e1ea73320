// Writes bench/data/level-boards.json: every board set the solver benchmarks use, drawn
// from its seeds, each set on a thread of its own.
//
//   ./build/bench/make_level_boards bench/data/level-boards.json
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "LevelBoards.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::vector<levelboards::BoardSet> sets(std::size(levelboards::kSets));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < sets.size(); ++i) {
    threads.emplace_back([&sets, i] { sets[i] = levelboards::Draw(levelboards::kSets[i]); });
  }
  for (std::thread& t : threads) t.join();
  std::ofstream out(argv[1], std::ios::binary);
  out << levelboards::Format(sets);
  return out.good() ? 0 : 1;
}
