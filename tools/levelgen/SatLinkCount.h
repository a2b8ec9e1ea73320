// Counting the solutions of a dot board with a SAT solver: each cell carries a colour code
// in binary, each dot has one line edge and every other cell two, an edge joins cells of
// one code.
// Closed loops that this allows are cut away lazily as the solver finds them, and each
// solution found is blocked, so the next answer is a different one. Given a solution known
// beforehand, a first solver has it blocked from the start and its first guesses follow
// it, for 2000 conflicts; a board that settles nothing is counted afresh.
// The same encoding, with neighbouring cells of one colour always joined, draws a first
// solution of a board given by its dots alone far quicker than any solution is found.
#pragma once

#include <memory>
#include <optional>

#include "DotPuzzle.h"
#include "LevelSolution.h"

struct LinkSolverStats;

// The number of solutions of a well-formed board (each colour has two dots), capped at
// `limit`. When `known` is given it must be one of them (lines between the puzzle's dots
// that cover the board); it is counted without being looked for. With a `conflictBudget`
// (0 or more), each solve stops after that many conflicts and a count that has not
// settled by then returns -1; given a known solution, only the search beside it runs.
int SatCountSolutions(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, const LevelSolution* known = nullptr,
                      int conflictBudget = -1);

// The SAT search for more solutions of a board beside a known one (as above), which can
// be taken up again where its conflict budget stopped it. `puzzle` must outlive it.
class SatBesideKnown {
 public:
  SatBesideKnown(const DotPuzzle& puzzle, const LevelSolution& known, int limit);
  ~SatBesideKnown();
  SatBesideKnown(const SatBesideKnown&) = delete;
  SatBesideKnown& operator=(const SatBesideKnown&) = delete;

  // Searches on for up to `conflictBudget` conflicts per solve: the number of solutions
  // (the known one among them), capped at the limit, once settled; -1 until then.
  int GoOn(int conflictBudget, LinkSolverStats& stats);

 private:
  struct Search;
  std::unique_ptr<Search> m_search;
};

// A solution whose lines never run beside themselves (two neighbouring cells of one colour
// are joined), as the house rules draw them, looked for within `conflictBudget` conflicts
// in all: none when the board has no such solution or the budget runs out first. Such a
// solution is far quicker to find than any solution.
std::optional<LevelSolution> SatDrawSolution(const DotPuzzle& puzzle, LinkSolverStats& stats, int conflictBudget);
