// Counting solutions of dot boards: against an exhaustive search, and on known boards.
#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "CoverGenerator.h"
#include "LevelSolution.h"
#include "LinkSolver.h"
#include "SatLinkCount.h"
#include "SplitMix64.h"
#include "TutorialLevel.h"

namespace {

// Every way to draw colour 1's line, then colour 2's, ... through free cells; counts the
// drawings that leave no cell empty.
class ExhaustiveCount {
 public:
  explicit ExhaustiveCount(const DotPuzzle& p) : m_p(p), m_used(p.dots.size(), false) {
    for (int cell = 0; cell < p.CellCount(); ++cell) {
      const int d = p.dots[static_cast<size_t>(cell)];
      if (d == 0) continue;
      if (m_from.size() < static_cast<size_t>(p.colours + 1)) m_from.resize(static_cast<size_t>(p.colours + 1), -1);
      m_to.resize(m_from.size(), -1);
      (m_from[static_cast<size_t>(d)] < 0 ? m_from : m_to)[static_cast<size_t>(d)] = cell;
    }
  }

  long Count() {
    Colour(1);
    return m_count;
  }

 private:
  void Colour(int k) {
    if (k > m_p.colours) {
      if (std::all_of(m_used.begin(), m_used.end(), [](bool u) { return u; })) ++m_count;
      return;
    }
    const int from = m_from[static_cast<size_t>(k)];
    m_used[static_cast<size_t>(from)] = true;
    Walk(k, from);
    m_used[static_cast<size_t>(from)] = false;
  }

  void Walk(int k, int cell) {
    const int r = cell / m_p.cols, c = cell % m_p.cols;
    const int next[4][2] = {{r - 1, c}, {r, c + 1}, {r + 1, c}, {r, c - 1}};
    for (const auto& n : next) {
      if (n[0] < 0 || n[0] >= m_p.rows || n[1] < 0 || n[1] >= m_p.cols) continue;
      const int m = n[0] * m_p.cols + n[1];
      if (m_used[static_cast<size_t>(m)]) continue;
      const bool partner = m == m_to[static_cast<size_t>(k)];
      if (!partner && m_p.dots[static_cast<size_t>(m)] != 0) continue;
      m_used[static_cast<size_t>(m)] = true;
      if (partner) {
        Colour(k + 1);
      } else {
        Walk(k, m);
      }
      m_used[static_cast<size_t>(m)] = false;
    }
  }

  const DotPuzzle& m_p;
  std::vector<bool> m_used;
  std::vector<int> m_from, m_to;
  long m_count = 0;
};

// Random lines that cover the board, free to wander and touch themselves, dots at their
// ends: boards with one, several or many solutions.
LevelSolution RandomCoveredBoard(SplitMix64& rng) {
  for (;;) {
    const int rows = rng.Between(1, 5), cols = rng.Between(2, 5);
    std::vector<int> owner(static_cast<size_t>(rows * cols), 0);
    std::vector<std::vector<int>> lines;
    bool ok = true;
    for (int start = 0; start < rows * cols && ok; ++start) {
      if (owner[static_cast<size_t>(start)] != 0) continue;
      std::vector<int> line{start};
      owner[static_cast<size_t>(start)] = static_cast<int>(lines.size()) + 1;
      const int length = rng.Between(2, 9);
      while (static_cast<int>(line.size()) < length) {
        const int cell = line.back(), r = cell / cols, c = cell % cols;
        std::vector<int> options;
        const int next[4][2] = {{r - 1, c}, {r, c + 1}, {r + 1, c}, {r, c - 1}};
        for (const auto& n : next) {
          if (n[0] >= 0 && n[0] < rows && n[1] >= 0 && n[1] < cols && owner[static_cast<size_t>(n[0] * cols + n[1])] == 0) {
            options.push_back(n[0] * cols + n[1]);
          }
        }
        if (options.empty()) break;
        const int m = options[rng.Below(static_cast<uint32_t>(options.size()))];
        owner[static_cast<size_t>(m)] = static_cast<int>(lines.size()) + 1;
        line.push_back(m);
      }
      ok = line.size() >= 2;
      lines.push_back(line);
    }
    if (!ok) continue;
    LevelSolution solution;
    solution.rows = rows;
    solution.cols = cols;
    solution.lines = std::move(lines);
    return solution;
  }
}

DotPuzzle Transposed(const DotPuzzle& p) {
  DotPuzzle t{p.cols, p.rows, p.colours, std::vector<int>(p.dots.size(), 0)};
  for (int r = 0; r < p.rows; ++r) {
    for (int c = 0; c < p.cols; ++c) t.dots[static_cast<size_t>(c * p.rows + r)] = p.dots[static_cast<size_t>(r * p.cols + c)];
  }
  return t;
}

// Whether two neighbouring cells of one colour are ever left unjoined.
bool RunsBesideItself(const LevelSolution& s) {
  std::vector<int> next(static_cast<size_t>(s.rows * s.cols) * 2, -1);
  for (const auto& line : s.lines) {
    for (size_t i = 1; i < line.size(); ++i) {
      next[static_cast<size_t>(line[i - 1]) * 2] = line[i];
      next[static_cast<size_t>(line[i]) * 2 + 1] = line[i - 1];
    }
  }
  const std::vector<int> colours = s.CellColours();
  for (int cell = 0; cell < s.rows * s.cols; ++cell) {
    for (const int other : {cell + 1, cell + s.cols}) {
      if ((other == cell + 1 && (cell + 1) % s.cols == 0) || other >= s.rows * s.cols) continue;
      const bool joined = next[static_cast<size_t>(cell) * 2] == other || next[static_cast<size_t>(cell) * 2 + 1] == other;
      if (colours[static_cast<size_t>(cell)] == colours[static_cast<size_t>(other)] && !joined) return true;
    }
  }
  return false;
}

// A 13 x 13 board whose solutions all run beside themselves: colour k's dots stand one
// above the other at the left of rows 2k and 2k + 1, and its line must go out and back;
// colour 7's dots are the ends of the last row.
DotPuzzle StackedHairpins() {
  DotPuzzle p{13, 13, 7, std::vector<int>(13 * 13, 0)};
  for (int k = 0; k < 6; ++k) p.dots[static_cast<size_t>(2 * k * 13)] = p.dots[static_cast<size_t>((2 * k + 1) * 13)] = k + 1;
  p.dots[12 * 13] = p.dots[12 * 13 + 12] = 7;
  return p;
}

}  // namespace

TEST(LinkSolver, AgreesWithAnExhaustiveSearchOnSmallBoards) {
  SplitMix64 rng(4242);
  int several = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    const LevelSolution drawn = RandomCoveredBoard(rng);
    const DotPuzzle p = drawn.Puzzle();
    const long exact = ExhaustiveCount(p).Count();
    ASSERT_GE(exact, 1) << "the drawn lines are a solution";
    ASSERT_EQ(LinkSolver::CountSolutions(p, 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountSolutions(p, 2), std::min(exact, 2L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountSolutions(Transposed(p), 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySweep(p, 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySweep(Transposed(p), 2), std::min(exact, 2L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySat(p, 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySat(p, 2), std::min(exact, 2L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySearch(p, 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySearch(p, 2), std::min(exact, 2L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySearch(Transposed(p), 2), std::min(exact, 2L)) << "trial " << trial;
    // Given the drawn lines as one solution, only the others are looked for.
    ASSERT_EQ(LinkSolver::CountBySat(drawn, 200), std::min(exact, 200L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySat(drawn, 2), std::min(exact, 2L)) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountBySat(drawn, 1), 1) << "trial " << trial;
    ASSERT_EQ(LinkSolver::CountSolutions(drawn, 2), std::min(exact, 2L)) << "trial " << trial;
    several += exact > 1 ? 1 : 0;
  }
  EXPECT_GT(several, 300) << "the trials must include boards with more than one solution";
}

TEST(LinkSolver, ACountBesideAKnownSolutionGoesOnWhereItsBudgetStoppedIt) {
  // A conflict at a time, the search beside the drawn lines must come to the exact count.
  SplitMix64 rng(5151);
  int stopped = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const LevelSolution drawn = RandomCoveredBoard(rng);
    const DotPuzzle p = drawn.Puzzle();
    const long exact = ExhaustiveCount(p).Count();
    SatBesideKnown beside(p, drawn, 20);
    LinkSolverStats stats;
    int count = beside.GoOn(0, stats);
    for (int goes = 0; count < 0 && goes < 100000; ++goes) {
      count = beside.GoOn(1, stats);
      ++stopped;
    }
    ASSERT_EQ(count, std::min(exact, 20L)) << "trial " << trial;
  }
  EXPECT_GT(stopped, 0) << "some searches must have been stopped and taken up again";
}

TEST(LinkSolver, KnownBoards) {
  struct Case {
    const char* name;
    DotPuzzle puzzle;
    int expected;
  };
  const std::vector<Case> cases = {
      // 1 . 1 / 2 . . / 2 . .: the top row and the hook below it, or colour 1 round the
      // right and colour 2 joining its two neighbouring dots directly.
      {"the map format's example", {3, 3, 2, {1, 0, 1, 2, 0, 0, 2, 0, 0}}, 2},
      {"a diagonal pair on 2 x 2 leaves a cell empty", {2, 2, 1, {1, 0, 0, 1}}, 0},
      {"a 2 x 3 ring with dots side by side", {2, 3, 1, {1, 1, 0, 0, 0, 0}}, 1},
      {"a 3 x 3 board, one colour from corner to corner", {3, 3, 1, {1, 0, 0, 0, 0, 0, 0, 0, 1}}, 2},
      {"a cell no line can reach", {1, 3, 1, {1, 1, 0}}, 0},
      {"lines that would have to cross", {2, 2, 2, {1, 2, 2, 1}}, 0},
      // ..1234 / 1..... / ..3... / .56... / ...46. / .25...: on the way, colour 1 passes
      // from one piece of the empty cells into another through a single cell.
      {"one line through a cell between two pieces",
       {6, 6, 6, {0, 0, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0,
                  0, 5, 6, 0, 0, 0, 0, 0, 0, 4, 6, 0, 0, 2, 5, 0, 0, 0}},
       1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkSolver::CountBySweep(c.puzzle, 10), c.expected) << c.name;
    EXPECT_EQ(LinkSolver::CountBySat(c.puzzle, 10), c.expected) << c.name;
    EXPECT_EQ(LinkSolver::CountBySearch(c.puzzle, 10), c.expected) << c.name;
  }
}

TEST(LinkSolver, TheCountersAgreeOnLevelSizedBoards) {
  // Boards of random lines that keep the house rules, unique or not, on the sizes of the
  // level pack: the sweep, the SAT search and the line search give the same capped count.
  int unique = 0, several = 0;
  for (int size = 6; size <= 9; ++size) {
    CoverGenerator covers(size, size, size);
    SplitMix64 rng(SplitMix64::Derive(77, static_cast<uint64_t>(size)));
    for (int boards = 0; boards < 12;) {
      auto cover = covers.Try(rng);
      if (!cover) continue;
      ++boards;
      const DotPuzzle p = cover->Puzzle();
      const int count = LinkSolver::CountBySweep(p, 2);
      ASSERT_EQ(LinkSolver::CountBySat(p, 2), count) << size << " x " << size << ", board " << boards;
      ASSERT_EQ(LinkSolver::CountBySearch(p, 2), count) << size << " x " << size << ", board " << boards;
      ASSERT_EQ(LinkSolver::CountBySat(*cover, 2), count) << size << " x " << size << ", board " << boards;
      (count == 1 ? unique : several) += 1;
    }
  }
  EXPECT_GT(unique, 0);
  EXPECT_GT(several, 0);
}

TEST(LinkSolver, TheSearchAgreesWithTheSweepOnManyGeneratedBoards) {
  // The search prunes boards by what it can prove about them; every rule must hold on
  // every board, so it is held to the sweep on many boards of each small size and of
  // fewer colours than usual (longer lines, more ways to finish).
  int unique = 0, several = 0, none = 0;
  for (int size = 5; size <= 8; ++size) {
    for (const int colours : {size - 2, size, size + 1}) {
      CoverGenerator covers(size, size, colours);
      SplitMix64 rng(SplitMix64::Derive(2718, static_cast<uint64_t>(size * 100 + colours)));
      for (int boards = 0; boards < 40;) {
        auto cover = covers.Try(rng);
        if (!cover) continue;
        ++boards;
        DotPuzzle p = cover->Puzzle();
        const int count = LinkSolver::CountBySweep(p, 3);
        ASSERT_EQ(LinkSolver::CountBySearch(p, 3), count) << size << " x " << size << ", " << colours << ", board " << boards;
        (count == 1 ? unique : several) += 1;
        // One dot of colour 1 and one of colour 2 trade places: boards that often have no
        // solution.
        std::swap(*std::find(p.dots.begin(), p.dots.end(), 1), *std::find(p.dots.begin(), p.dots.end(), 2));
        const int swapped = LinkSolver::CountBySweep(p, 3);
        ASSERT_EQ(LinkSolver::CountBySearch(p, 3), swapped) << size << " x " << size << ", " << colours << ", swapped board " << boards;
        none += swapped == 0 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(unique, 0);
  EXPECT_GT(several, 0);
  EXPECT_GT(none, 0);
}

TEST(LinkSolver, ABoardWithCountlessSolutionsIsCountedWithoutKeepingEveryFrontier) {
  // Two lines along the top and the bottom of an open 14 x 14 board can wander in more
  // ways than the sweep keeps frontiers for: it gives the board to the SAT search.
  DotPuzzle open{14, 14, 2, std::vector<int>(14 * 14, 0)};
  open.dots[0] = open.dots[13] = 1;
  open.dots[13 * 14] = open.dots[13 * 14 + 13] = 2;
  EXPECT_EQ(LinkSolver::CountBySweep(open, 20), 20);
  EXPECT_EQ(LinkSolver::CountSolutions(open, 2), 2);
}

TEST(LinkSolver, LinesThatAreNotASolutionAreNotCountedAsOne) {
  // Trusting such lines would count them and then find the real solutions besides.
  struct Case {
    const char* name;
    LevelSolution lines;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a 2 x 3 ring whose dots are joined directly", {2, 3, {{0, 1}}}, 1},
      {"a diagonal pair on 2 x 2 joined round one side", {2, 2, {{0, 1, 3}}}, 0},
      {"a line that jumps across the board", {2, 3, {{0, 2, 5, 4, 3, 1}}}, 1},
      {"two lines on one cell", {2, 3, {{0, 3, 4}, {1, 4, 5, 2}}}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkSolver::CountBySat(c.lines, 10), c.expected) << c.name;
    EXPECT_EQ(LinkSolver::CountSolutions(c.lines, 10), c.expected) << c.name;
  }
}

TEST(LinkSolver, BoardsItCannotTakeCountNothing) {
  EXPECT_EQ(LinkSolver::CountSolutions({0, 0, 1, {}}), 0) << "no cells";
  EXPECT_EQ(LinkSolver::CountSolutions({1, 3, 1, {1, 0}}), 0) << "dots list of the wrong length";
  EXPECT_EQ(LinkSolver::CountSolutions({1, 3, 1, {1, 0, 0}}), 0) << "one dot of a colour";
  EXPECT_EQ(LinkSolver::CountSolutions({1, 4, 1, {1, 1, 1, 0}}), 0) << "three dots of a colour";
  EXPECT_EQ(LinkSolver::CountSolutions({1, 3, 1, {1, 0, 2}}), 0) << "a colour above the count";
  EXPECT_EQ(LinkSolver::CountSolutions({1, 3, 1, {1, -1, 1}}), 0) << "a negative colour";
  DotPuzzle wide{LinkSolver::kMaxWidth + 1, LinkSolver::kMaxWidth + 1, 1, {}};
  wide.dots.assign(static_cast<size_t>(wide.CellCount()), 0);
  wide.dots[0] = wide.dots[1] = 1;
  EXPECT_EQ(LinkSolver::CountSolutions(wide), 0) << "too wide both ways";
  EXPECT_EQ(LinkSolver::CountBySat(wide), 0) << "too wide both ways";
}

TEST(LinkSolver, TheTutorialBoardHasOneSolution) {
  EXPECT_EQ(LinkSolver::CountSolutions(TutorialLevel::Solution().Puzzle(), 2), 1);
}

TEST(LinkSolver, TallAndLargeBoardsFromTheirOwnLines) {
  // A covered board always has its own lines as a solution; the sweep must find it also
  // when the board is long and narrow or larger than any level.
  for (const auto& [rows, cols, colours] : std::vector<std::tuple<int, int, int>>{{18, 4, 6}, {4, 18, 6}, {11, 11, 12}}) {
    CoverGenerator covers(rows, cols, colours);
    SplitMix64 rng(99);
    std::optional<LevelSolution> cover;
    for (int i = 0; i < 200000 && !cover; ++i) cover = covers.Try(rng);
    ASSERT_TRUE(cover) << rows << " x " << cols;
    EXPECT_GE(LinkSolver::CountSolutions(cover->Puzzle(), 2), 1) << rows << " x " << cols;
  }
}

TEST(LinkSolver, ADrawnSolutionIsOneWhoseLinesNeverRunBesideThemselves) {
  // Small boards of lines that may touch themselves: a drawn solution is always a real
  // one that keeps to the house rules, and there is one whenever the board's own lines do.
  SplitMix64 rng(1717);
  int drawn = 0, none = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const LevelSolution lines = RandomCoveredBoard(rng);
    LinkSolverStats stats;
    const auto solution = SatDrawSolution(lines.Puzzle(), stats, 100000);
    if (!solution) {
      ASSERT_TRUE(RunsBesideItself(lines)) << "trial " << trial;
      ++none;
      continue;
    }
    ASSERT_TRUE(solution->VictoryProblems().empty()) << "trial " << trial;
    ASSERT_EQ(solution->Puzzle().dots, lines.Puzzle().dots) << "trial " << trial;
    ASSERT_FALSE(RunsBesideItself(*solution)) << "trial " << trial;
    ++drawn;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_GT(none, 0);
  LinkSolverStats stats;
  EXPECT_FALSE(SatDrawSolution(StackedHairpins(), stats, 100000)) << "every solution runs beside itself";
}

TEST(LinkSolver, WideBoardsCountedFromTheirDotsAgreeWithTheSatSearch) {
  // From 13 cells wide the count from the dots alone starts from a solution it draws
  // itself; boards with no such solution, or with more solutions than the drawn one, must
  // count the same as the SAT search given the board's own lines. (The open board above
  // has no such solution either.)
  EXPECT_EQ(LinkSolver::CountSolutions(StackedHairpins(), 2), 2);
  int unique = 0, several = 0;
  for (const int colours : {14, 16}) {  // fewer colours take the generator seconds per board
    CoverGenerator covers(13, 13, colours);
    SplitMix64 rng(SplitMix64::Derive(31, static_cast<uint64_t>(colours)));
    for (int boards = 0; boards < 6;) {
      auto cover = covers.Try(rng);
      if (!cover) continue;
      ++boards;
      const int count = LinkSolver::CountBySat(*cover, 2);
      ASSERT_EQ(LinkSolver::CountSolutions(cover->Puzzle(), 2), count) << colours << " colours, board " << boards;
      (count == 1 ? unique : several) += 1;
    }
  }
  EXPECT_GT(several, 0);
  EXPECT_GT(unique + several, 0);
}
