// Counting the solutions of a dot board by a depth-first search that draws the lines from
// their ends, one cell at a time.
//
// Each step takes one line end chosen from the board as it stands and tries each cell it
// can move into (or the join with its partner end when the two are neighbours). Every
// solution is one path of such steps, so the count is exact. A board is given up as soon
// as it cannot be finished: an empty cell that can no longer have a line pass through it,
// an end with nowhere to go, a colour whose ends no longer share an open region, an open
// region that no colour can fill or whose checkerboard balance its colours cannot make,
// two colours whose lines would have to cross inside a region, or a cut cell that two
// colours must pass, that more pieces need than one line can serve, or whose pieces that
// line cannot fill. Moves that are the only way to keep a cell or an end alive are taken first, so
// most steps have a single choice. Boards searched to the end are remembered by their
// empty cells and line ends, so a board reached again by other moves is not searched
// twice.
#pragma once

#include <cstdint>

#include "DotPuzzle.h"

struct LinkSolverStats;

// The number of solutions of a well-formed board (each colour has two dots), capped at
// `limit`. When `nodeBudget` is positive and the search takes more steps than that, it
// stops and returns -1.
int SearchCountSolutions(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, int64_t nodeBudget = 0);
