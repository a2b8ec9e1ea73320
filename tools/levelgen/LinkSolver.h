// Counts the ways to join every pair of dots by disjoint orthogonal lines that cover the
// whole board, up to a limit, so that a board can be checked for a unique solution.
//
// Three counters give the same answers: a search that draws the lines from their ends
// (LinkSearch.h), quickest on boards whose lines are soon forced; a frontier sweep,
// quickest on the rest up to 14 cells wide; and a SAT search (SatLinkCount.h), whose time
// grows more slowly with the board. The count runs the search for a bounded number of
// steps and hands a board it has not settled by then to the sweep or, on wider boards, to
// the SAT search. On wide boards a few SAT conflicts beside a known solution come first,
// which settle most boards with a second solution; given the dots alone, the count first
// draws a solution of its own for that.
//
// The sweep runs over the cells in row-major order of the board turned so that its rows
// are the shorter side, from whichever end (and, on a square board, side) keeps the
// fewest states through the first rows. The frontier holds one slot per column for the
// edge that crosses from the swept part into the rest, plus one for the edge entering the
// current cell from the left. A slot is empty, carries the colour of a dot whose line
// reaches it, or marks an end of a loose piece of line with the slot of its other end.
// Each frontier state keeps how many sweeps reach it, capped at the limit, so the time
// depends on the number of distinct states and not on the number of solutions. A state
// whose lines must cross in the part not swept yet (their ends alternate round its rim)
// is dropped at once.
#pragma once

#include <cstdint>

#include "DotPuzzle.h"

class LevelSolution;

struct LinkSolverStats {
  // The largest number of frontier states alive after one cell.
  int64_t peakStates = 0;
  // State expansions over the whole sweep, steps of the search, calls of the SAT solver
  // (summed when the count hands a board on).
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

  // The number of solutions of the solved board's dots, capped at `limit`, with its own
  // lines counted as one of them: the generator's check of a board it drew. Knowing one
  // solution, the SAT search first looks for a second one beside it, which settles most
  // boards that have one at once. Lines that are not a solution of their dots are not
  // trusted: the dots are counted as by the count above.
  static int CountSolutions(const LevelSolution& solved, int limit = 2, LinkSolverStats* stats = nullptr);

  // The counters on their own, with the same rules for boards they cannot take.
  static int CountBySweep(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);
  static int CountBySat(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);
  static int CountBySat(const LevelSolution& solved, int limit = 2, LinkSolverStats* stats = nullptr);
  static int CountBySearch(const DotPuzzle& puzzle, int limit = 2, LinkSolverStats* stats = nullptr);

  // Boards the search has not settled go to the SAT search from this width (on their
  // narrower side), to the sweep below it.
  static constexpr int kSatFromWidth = 15;
  // The search's steps before it hands a board on. Past a few hundred steps a board it
  // has not settled tends to keep it busy far longer than the sweep would.
  static constexpr int64_t kSearchSteps = 300;
  // From these widths a board the search has not settled first goes to the SAT search
  // for a few conflicts per solve, which finds a second solution soon where there is one
  // (the sweep cannot stop early): beside the known solution, or with the dots alone,
  // where the first solution takes most of the time.
  static constexpr int kQuickSatFromWidth = 11;
  static constexpr int kQuickSatConflicts = 100;
  // The conflicts the search beside a known solution goes on for once the sweep's lead
  // way round is done, when it has not finished the board (see LinkSolver.cpp).
  static constexpr int kBesideAfterLeadConflicts = 1000;
  static constexpr int kQuickSatDotsOnlyFromWidth = 13;
  static constexpr int kQuickSatDotsOnlyConflicts = 5000;
  // From this width a board counted from its dots alone first gets a solution drawn by
  // the SAT search with lines that never run beside themselves, as the house rules draw
  // them: far quicker to find than any solution, and it makes the count the one beside a
  // known solution. A board without one (or not within these conflicts) is counted from
  // its dots.
  static constexpr int kDrawFirstFromWidth = 13;
  static constexpr int kDrawFirstConflicts = 20000;
  // Frontier states one sweep keeps alive at most (some 80 bytes each): a sweep past it
  // is given up, and when every way round the board is, the SAT search takes the board.
  static constexpr int64_t kMaxSweepStates = 80'000;
};
