// The encoding and the solve loop behind SatCountSolutions, on CaDiCaL.
#include "SatLinkCount.h"

#include <cadical.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "LevelSolution.h"
#include "LinkSolver.h"

namespace {

// The board as variables: the bits of each cell's colour code (colour k has code k - 1),
// then one variable per pair of neighbours.
class Encoding {
 public:
  explicit Encoding(const DotPuzzle& puzzle)
      : m_puzzle(puzzle), m_bits(BitsFor(puzzle.colours)), m_incident(static_cast<size_t>(puzzle.CellCount())) {
    for (int r = 0; r < puzzle.rows; ++r) {
      for (int c = 0; c < puzzle.cols; ++c) {
        const int cell = r * puzzle.cols + c;
        if (c + 1 < puzzle.cols) AddEdge(cell, cell + 1);
        if (r + 1 < puzzle.rows) AddEdge(cell, cell + puzzle.cols);
      }
    }
  }

  int Bits() const { return m_bits; }
  // Bit `bit` of the code of the cell's colour.
  int CodeBit(int cell, int bit) const { return 1 + cell * m_bits + bit; }
  // The literal that says the cell's code has colour k's bit `bit`.
  int ColourBit(int cell, int colour, int bit) const {
    return ((colour - 1) >> bit & 1) != 0 ? CodeBit(cell, bit) : -CodeBit(cell, bit);
  }
  int Edge(size_t edge) const { return 1 + m_puzzle.CellCount() * m_bits + static_cast<int>(edge); }
  size_t EdgeCount() const { return m_ends.size(); }
  // The edge between two neighbouring cells.
  size_t EdgeBetween(int a, int b) const {
    for (size_t e : Incident(a)) {
      if (m_ends[e][0] == b || m_ends[e][1] == b) return e;
    }
    return EdgeCount();
  }
  const std::array<int, 2>& Ends(size_t edge) const { return m_ends[edge]; }
  const std::vector<size_t>& Incident(int cell) const { return m_incident[static_cast<size_t>(cell)]; }

  // Only a dot's code is fixed. Along a line every edge carries its cell's code to the
  // next cell, so each cell of a line from a dot gets that dot's code and a line can only
  // join two dots of one colour; a closed loop may take any code, and loops are cut away
  // anyway. Codes need no rule of their own, and there are far fewer clauses than with
  // one variable per colour.
  void Write(CaDiCaL::Solver& sat) const {
    sat.reserve(Edge(EdgeCount()));
    for (int cell = 0; cell < m_puzzle.CellCount(); ++cell) {
      WriteDotCode(sat, cell);
      WriteDegree(sat, cell);
    }
    for (size_t e = 0; e < EdgeCount(); ++e) WriteSameCode(sat, e);
    WriteNoSquareLoops(sat);
  }

  // No cell carries a code that no colour has (there are such codes unless the colours
  // are a power of two). Only a closed loop could, and loops are cut anyway; said
  // beforehand, it speeds up the search for a first solution by a third, but not the
  // counts, which it leaves as fast on some boards and slows on others.
  void WriteOnlyColourCodes(CaDiCaL::Solver& sat) const {
    for (int cell = 0; cell < m_puzzle.CellCount(); ++cell) {
      for (int code = m_puzzle.colours; code < (1 << m_bits); ++code) {
        for (int bit = 0; bit < m_bits; ++bit) sat.add(-ColourBit(cell, code + 1, bit));
        sat.add(0);
      }
    }
  }

  // Lines that never run beside themselves: two neighbouring cells of one colour are
  // joined. Not every board's solutions keep to this, so it only narrows a search for one.
  void WriteNoTouching(CaDiCaL::Solver& sat) const {
    for (size_t e = 0; e < EdgeCount(); ++e) {
      const auto [a, b] = m_ends[e];
      for (int colour = 1; colour <= m_puzzle.colours; ++colour) {
        sat.add(Edge(e));
        for (int bit = 0; bit < m_bits; ++bit) {
          sat.add(-ColourBit(a, colour, bit));
          sat.add(-ColourBit(b, colour, bit));
        }
        sat.add(0);
      }
    }
  }

 private:
  static int BitsFor(int colours) {
    int bits = 0;
    while ((1 << bits) < colours) ++bits;
    return bits;
  }

  void AddEdge(int a, int b) {
    m_incident[static_cast<size_t>(a)].push_back(m_ends.size());
    m_incident[static_cast<size_t>(b)].push_back(m_ends.size());
    m_ends.push_back({a, b});
  }

  void WriteDotCode(CaDiCaL::Solver& sat, int cell) const {
    const int dot = m_puzzle.dots[static_cast<size_t>(cell)];
    if (dot == 0) return;
    for (int bit = 0; bit < m_bits; ++bit) Clause(sat, {ColourBit(cell, dot, bit)});
  }

  // A dot ends one line edge; a line passes through any other cell on two.
  void WriteDegree(CaDiCaL::Solver& sat, int cell) const {
    const std::vector<size_t>& edges = Incident(cell);
    const bool dot = m_puzzle.dots[static_cast<size_t>(cell)] != 0;
    const size_t n = edges.size();
    if (dot) {
      for (size_t e : edges) sat.add(Edge(e));
      sat.add(0);
      for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) Clause(sat, {-Edge(edges[i]), -Edge(edges[j])});
      }
      return;
    }
    // At least two: leaving out any one edge, one of the others is still on.
    for (size_t skip = 0; skip < n; ++skip) {
      for (size_t i = 0; i < n; ++i) {
        if (i != skip) sat.add(Edge(edges[i]));
      }
      sat.add(0);
    }
    // At most two: no three at once.
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        for (size_t k = j + 1; k < n; ++k) Clause(sat, {-Edge(edges[i]), -Edge(edges[j]), -Edge(edges[k])});
      }
    }
  }

  // The four edges round a square of cells would be a closed loop, which no solution has.
  // The loops the solver finds are cut away afterwards anyway; saying this of the smallest
  // ones beforehand spares it a fifth of its conflicts on some boards.
  void WriteNoSquareLoops(CaDiCaL::Solver& sat) const {
    const int cols = m_puzzle.cols;
    for (int r = 0; r + 1 < m_puzzle.rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        const int corner = r * cols + c;
        Clause(sat, {-Edge(EdgeBetween(corner, corner + 1)), -Edge(EdgeBetween(corner + 1, corner + 1 + cols)),
                     -Edge(EdgeBetween(corner + cols, corner + 1 + cols)), -Edge(EdgeBetween(corner, corner + cols))});
      }
    }
  }

  void WriteSameCode(CaDiCaL::Solver& sat, size_t edge) const {
    const auto [a, b] = m_ends[edge];
    for (int bit = 0; bit < m_bits; ++bit) {
      Clause(sat, {-Edge(edge), -CodeBit(a, bit), CodeBit(b, bit)});
      Clause(sat, {-Edge(edge), CodeBit(a, bit), -CodeBit(b, bit)});
    }
  }

  static void Clause(CaDiCaL::Solver& sat, std::initializer_list<int> literals) {
    for (int lit : literals) sat.add(lit);
    sat.add(0);
  }

  const DotPuzzle& m_puzzle;
  int m_bits;
  std::vector<std::vector<size_t>> m_incident;
  std::vector<std::array<int, 2>> m_ends;
};

// One answer of the solver read back: which edges are on, and the loops among them.
class Answer {
 public:
  Answer(const Encoding& encoding, const DotPuzzle& puzzle, CaDiCaL::Solver& sat)
      : m_encoding(encoding), m_puzzle(puzzle), m_on(encoding.EdgeCount()) {
    for (size_t e = 0; e < m_on.size(); ++e) m_on[e] = sat.val(encoding.Edge(e)) > 0;
  }

  // The cells on closed loops, one group per loop: everything no line from a dot reaches.
  std::vector<std::vector<int>> Loops() const {
    std::vector<char> reached(static_cast<size_t>(m_puzzle.CellCount()), 0);
    for (int cell = 0; cell < m_puzzle.CellCount(); ++cell) {
      if (m_puzzle.dots[static_cast<size_t>(cell)] != 0) Walk(cell, reached);
    }
    std::vector<std::vector<int>> loops;
    for (int cell = 0; cell < m_puzzle.CellCount(); ++cell) {
      if (reached[static_cast<size_t>(cell)]) continue;
      std::vector<char> before = reached;
      Walk(cell, reached);
      auto& loop = loops.emplace_back();
      for (int c = 0; c < m_puzzle.CellCount(); ++c) {
        if (reached[static_cast<size_t>(c)] && !before[static_cast<size_t>(c)]) loop.push_back(c);
      }
    }
    return loops;
  }

  // A loop holds no dot, so every line that covers its cells in a real solution comes in
  // from outside: some edge across its border must be on.
  void CutLoop(CaDiCaL::Solver& sat, const std::vector<int>& loop) const {
    std::vector<char> inside(static_cast<size_t>(m_puzzle.CellCount()), 0);
    for (int c : loop) inside[static_cast<size_t>(c)] = 1;
    for (int c : loop) {
      for (size_t e : m_encoding.Incident(c)) {
        const auto& ends = m_encoding.Ends(e);
        const int other = ends[0] == c ? ends[1] : ends[0];
        if (!inside[static_cast<size_t>(other)]) sat.add(m_encoding.Edge(e));
      }
    }
    sat.add(0);
  }

  // The lines of a loop-free answer, each from its first dot.
  LevelSolution Lines() const {
    LevelSolution solved;
    solved.rows = m_puzzle.rows;
    solved.cols = m_puzzle.cols;
    solved.lines.resize(static_cast<size_t>(m_puzzle.colours));
    for (int cell = 0; cell < m_puzzle.CellCount(); ++cell) {
      const int dot = m_puzzle.dots[static_cast<size_t>(cell)];
      if (dot == 0) continue;
      std::vector<int>& line = solved.lines[static_cast<size_t>(dot - 1)];
      if (!line.empty()) continue;
      for (int at = cell, from = -1;;) {
        line.push_back(at);
        const int next = NextAlong(at, from);
        if (next < 0) break;
        from = at;
        at = next;
      }
    }
    return solved;
  }

  // Any other solution leaves out at least one of this one's edges.
  void Block(CaDiCaL::Solver& sat) const {
    for (size_t e = 0; e < m_on.size(); ++e) {
      if (m_on[e]) sat.add(-m_encoding.Edge(e));
    }
    sat.add(0);
  }

 private:
  // The cell the line through `at` goes on to, coming from `from`; -1 at its end.
  int NextAlong(int at, int from) const {
    for (size_t e : m_encoding.Incident(at)) {
      if (!m_on[e]) continue;
      const auto& ends = m_encoding.Ends(e);
      const int other = ends[0] == at ? ends[1] : ends[0];
      if (other != from) return other;
    }
    return -1;
  }

  void Walk(int start, std::vector<char>& reached) const {
    std::vector<int> stack{start};
    reached[static_cast<size_t>(start)] = 1;
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      for (size_t e : m_encoding.Incident(cell)) {
        if (!m_on[e]) continue;
        const auto& ends = m_encoding.Ends(e);
        const int other = ends[0] == cell ? ends[1] : ends[0];
        if (reached[static_cast<size_t>(other)]) continue;
        reached[static_cast<size_t>(other)] = 1;
        stack.push_back(other);
      }
    }
  }

  const Encoding& m_encoding;
  const DotPuzzle& m_puzzle;
  std::vector<char> m_on;
};

constexpr int kSatisfiable = 10;

// The solver's conflicts so far: it learns one clause from each.
class ConflictCount : public CaDiCaL::Learner {
 public:
  bool learning(int /*size*/) override {
    ++m_count;
    return false;  // the clause itself is not wanted
  }
  void learn(int /*literal*/) override {}
  int64_t Count() const { return m_count; }

 private:
  int64_t m_count = 0;
};

// Solves a drawing of a solution may take at most, each after cutting the closed loops
// of the last answer. A board whose answers keep making new loops has no quick drawing.
constexpr int kMaxDrawRounds = 16;

// The conflicts the solver may spend looking for a solution beside a known one before the
// count starts afresh without it. Where there is a second solution it is nearly always
// found well within this; a proof that there is none goes faster from a solver that
// looked for the first solution itself.
constexpr int kBesideKnownConflicts = 2000;

// Any other solution leaves out at least one edge of the known one.
void BlockKnown(CaDiCaL::Solver& sat, const Encoding& encoding, const LevelSolution& known) {
  for (const std::vector<int>& line : known.lines) {
    for (size_t i = 1; i < line.size(); ++i) sat.add(-encoding.Edge(encoding.EdgeBetween(line[i - 1], line[i])));
  }
  sat.add(0);
}

// The solver's first guess for every variable is its value in the known solution. A
// second solution, where there is one, mostly differs from the first in a few places, so
// the search starts beside it instead of anywhere on the board.
void LeanTowards(CaDiCaL::Solver& sat, const Encoding& encoding, const DotPuzzle& puzzle, const LevelSolution& known) {
  std::vector<char> on(encoding.EdgeCount(), 0);
  for (const std::vector<int>& line : known.lines) {
    for (size_t i = 1; i < line.size(); ++i) on[encoding.EdgeBetween(line[i - 1], line[i])] = 1;
  }
  for (size_t e = 0; e < on.size(); ++e) sat.phase(on[e] ? encoding.Edge(e) : -encoding.Edge(e));
  const std::vector<int> colours = known.CellColours();
  for (int cell = 0; cell < puzzle.CellCount(); ++cell) {
    for (int bit = 0; bit < encoding.Bits(); ++bit) sat.phase(encoding.ColourBit(cell, colours[static_cast<size_t>(cell)], bit));
  }
}

// Solves until `limit` solutions are found or none is left, cutting loops and blocking
// each solution found; `count` holds the solutions blocked so far. With a conflict budget
// per solve, -1 when a solve runs out of it (and the count can go on from there).
int CountFrom(CaDiCaL::Solver& sat, const Encoding& encoding, const DotPuzzle& puzzle, int limit, int& count,
              LinkSolverStats& stats, int conflictBudget = -1) {
  while (count < limit) {
    ++stats.expansions;
    if (conflictBudget >= 0) sat.limit("conflicts", conflictBudget);
    const int result = sat.solve();
    if (result == 0) return -1;
    if (result != kSatisfiable) break;
    const Answer answer(encoding, puzzle, sat);
    const auto loops = answer.Loops();
    for (const auto& loop : loops) answer.CutLoop(sat, loop);
    if (!loops.empty()) continue;
    ++count;
    answer.Block(sat);
  }
  return count;
}

void Configure(CaDiCaL::Solver& sat) {
  sat.set("quiet", 1);
  // Its quick tries of fixed assignments before the search cost more than they find here.
  sat.set("lucky", 0);
  // The search as it runs between restarts, without the phases of long stable runs and
  // with plain backjumps: both cut the time of a count by a fifth to a half here.
  sat.set("stabilize", 0);
  sat.set("chrono", 0);
}

// A second solution beside the known one, looked for within `conflictBudget` conflicts:
// -1 when that settles nothing.
int CountBesideKnown(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, const LevelSolution& known, int conflictBudget) {
  return SatBesideKnown(puzzle, known, limit).GoOn(conflictBudget, stats);
}

}  // namespace

struct SatBesideKnown::Search {
  Search(const DotPuzzle& board, const LevelSolution& known, int countLimit) : puzzle(board), encoding(board), limit(countLimit) {
    Configure(sat);
    encoding.Write(sat);
    BlockKnown(sat, encoding, known);
    LeanTowards(sat, encoding, puzzle, known);
  }

  const DotPuzzle& puzzle;
  CaDiCaL::Solver sat;
  const Encoding encoding;
  int limit;
  int count = 1;  // the known solution
};

SatBesideKnown::SatBesideKnown(const DotPuzzle& puzzle, const LevelSolution& known, int limit)
    : m_search(std::make_unique<Search>(puzzle, known, limit)) {}

SatBesideKnown::~SatBesideKnown() = default;

int SatBesideKnown::GoOn(int conflictBudget, LinkSolverStats& stats) {
  Search& s = *m_search;
  return CountFrom(s.sat, s.encoding, s.puzzle, s.limit, s.count, stats, conflictBudget);
}

int SatCountSolutions(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, const LevelSolution* known, int conflictBudget) {
  if (known != nullptr) {
    const int found = CountBesideKnown(puzzle, limit, stats, *known, conflictBudget >= 0 ? conflictBudget : kBesideKnownConflicts);
    if (found >= 0 || conflictBudget >= 0) return found;
  }
  CaDiCaL::Solver sat;
  Configure(sat);
  const Encoding encoding(puzzle);
  encoding.Write(sat);
  int count = 0;
  return CountFrom(sat, encoding, puzzle, limit, count, stats, conflictBudget);
}

std::optional<LevelSolution> SatDrawSolution(const DotPuzzle& puzzle, LinkSolverStats& stats, int conflictBudget) {
  CaDiCaL::Solver sat;
  Configure(sat);
  ConflictCount conflicts;
  sat.connect_learner(&conflicts);
  const Encoding encoding(puzzle);
  encoding.Write(sat);
  encoding.WriteNoTouching(sat);
  encoding.WriteOnlyColourCodes(sat);
  std::optional<LevelSolution> drawn;
  for (int round = 0; round < kMaxDrawRounds && conflicts.Count() < conflictBudget; ++round) {
    ++stats.expansions;
    sat.limit("conflicts", static_cast<int>(conflictBudget - conflicts.Count()));
    if (sat.solve() != kSatisfiable) break;
    const Answer answer(encoding, puzzle, sat);
    const auto loops = answer.Loops();
    if (loops.empty()) {
      drawn = answer.Lines();
      break;
    }
    for (const auto& loop : loops) answer.CutLoop(sat, loop);
  }
  sat.disconnect_learner();
  return drawn;
}
