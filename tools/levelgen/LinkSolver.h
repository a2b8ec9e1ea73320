// Counts the ways to join every pair of dots by disjoint orthogonal lines that cover the
// whole board, up to a limit, so that a board can be checked for a unique solution.
//
// Two counters give the same answers: a frontier sweep, quickest on narrow boards, and a
// SAT search (SatLinkCount.h), whose time grows far more slowly with the board; the count
// picks one by the board's width.
//
// The sweep runs over the cells in row-major order (of the board or of
// its transpose, whichever is narrower). The frontier holds one slot per column for the
// edge that crosses from the swept part into the rest, plus one for the edge entering the
// current cell from the left. A slot is empty, carries the colour of a dot whose line
// reaches it, or carries the name of a loose piece of line whose two ends both lie on the
// frontier. Each frontier state keeps how many sweeps reach it, capped at the limit, so
// the time depends on the number of distinct states and not on the number of solutions.
#pragma once

#include <cstdint>

#include "DotPuzzle.h"

struct LinkSolverStats {
  // The largest number of frontier states alive after one cell.
  int64_t peakStates = 0;
  // State expansions over the whole sweep.
  int64_t expansions = 0;
};

class LinkSolver {
 public:
  // Widest board the counts take (on its narrower side): the sweep's widest frontier.
  static constexpr int kMaxWidth = 20;
  // Most colours a board may have.
  static constexpr int kMaxColours = 40;

  // The number of solutions, capped at `limit` (at least 1). A board the sweep cannot
  // take (too wide on both sides, too many colours, a colour without exactly two dots)
  // counts 0.
  static int CountSolutions(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);

  // The two counters on their own, with the same rules for boards they cannot take.
  static int CountBySweep(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);
  static int CountBySat(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);

  // Boards at least this wide (on their narrower side) go to the SAT search.
  static constexpr int kSatFromWidth = 10;
};
