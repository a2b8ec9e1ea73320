// Growing, joining and splitting random lines until they cover the board.
#include "CoverGenerator.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "LineConventions.h"

namespace {

// Makes one random attempt at covering a grid with a set number of lines. Try grows lines, absorbs
// the cells left over, lengthens short lines, then joins or splits until the count fits, and has
// the result checked. m_paths holds each line's cells in order, m_owner gives each cell's index in
// m_paths or -1 while free, and m_free counts the free ones, so a step that moves a cell must keep
// them in agreement. Lines may not touch themselves except between consecutive cells; CanExtend
// and CanJoin guard this.
constexpr int kMinLength = LineConventions::kMinLineCells + 2;

size_t Index(int i) { return static_cast<size_t>(i); }

}  // namespace

// Cells are numbered row by row, and each lists its neighbours up, right, down and left where they
// exist. With 4 columns and 3 rows, row 1, column 2 is cell 6, with neighbours 2, 7, 10 and 5.
CoverGenerator::CoverGenerator(int rows, int cols, int colours) : m_rows(rows), m_cols(cols), m_colours(colours) {
  m_neighbours.resize(Index(rows * cols));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      auto& n = m_neighbours[Index(r * cols + c)];
      if (r > 0) n.push_back((r - 1) * cols + c);
      if (c + 1 < cols) n.push_back(r * cols + c + 1);
      if (r + 1 < rows) n.push_back((r + 1) * cols + c);
      if (c > 0) n.push_back(r * cols + c - 1);
    }
  }
}

// The order matters. The merging steps use owners as indices, so no cell may still be free by
// then. Short lines go before the count is adjusted, because joins only lengthen lines and splits
// leave both parts long enough. Any step can fail, which abandons the whole attempt.
std::optional<LevelSolution> CoverGenerator::Try(SplitMix64& rng) {
  Grow(rng);
  if (!TakeLeftovers()) return std::nullopt;
  if (!MergeShortPaths(rng)) return std::nullopt;
  if (!MergeDownTo(m_colours, rng)) return std::nullopt;
  if (!SplitUpTo(m_colours, rng)) return std::nullopt;
  return Finish();
}

void CoverGenerator::Grow(SplitMix64& rng) {
  m_owner.assign(Index(m_rows * m_cols), -1);
  m_paths.clear();
  m_free = m_rows * m_cols;
  // Can stop early when the board is full; SplitUpTo then makes up the missing lines.
  for (int id = 0; m_free > 0 && id < m_colours; ++id) {
    const int remaining = m_colours - id;
    const int mean = m_free / remaining;
    // With 64 free cells and 8 lines to go, the mean is 8 and the spread 2, so targets run from 6
    // to 10. The last line aims for everything left.
    const int spread = std::max(1, mean / 3);
    const int target = remaining == 1 ? m_free : std::clamp(mean + rng.Between(-spread, spread), kMinLength, m_free);
    GrowPath(id, target, rng);
  }
}

// Grows from both ends and may stop short of the target. Needs at least one free cell, and id must
// be the index the new line gets in m_paths.
void CoverGenerator::GrowPath(int id, int target, SplitMix64& rng) {
  const int start = PickStart(rng);
  m_paths.push_back(Path{start});
  m_owner[Index(start)] = id;
  --m_free;
  Path& path = m_paths.back();

  struct Option {
    bool atFront;
    int cell;
    int degree;
  };
  std::vector<Option> options;
  while (static_cast<int>(path.size()) < target) {
    options.clear();
    for (const bool atFront : {true, false}) {
      if (atFront && path.size() == 1) continue;  // one cell: both ends are the same
      const int end = atFront ? path.front() : path.back();
      for (int n : m_neighbours[Index(end)]) {
        if (m_owner[Index(n)] == -1 && CanExtend(id, end, n)) options.push_back({atFront, n, FreeDegree(n)});
      }
    }
    if (options.empty()) break;
    // Never cut off a free cell when another step is possible: a lone cell rarely finds
    // a line end to join.
    std::erase_if(options, [&](const Option& o) { return options.size() > 1 && IsolatesNeighbour(o.cell); });
    // Reached when there were several steps and each would isolate a cell: all were dropped, and
    // the line ends here. A single remaining step is taken even if it isolates one.
    if (options.empty()) break;
    // Mostly take a cell that is about to be cut off; sometimes any cell, for variety.
    Option pick = options[rng.Below(static_cast<uint32_t>(options.size()))];
    // About 60 draws in 100 replace the uniform pick above with one from the cells with the fewest
    // free neighbours.
    if (rng.Below(100) < 60) {
      const int least = std::min_element(options.begin(), options.end(), [](const Option& a, const Option& b) {
                          return a.degree < b.degree;
                        })->degree;
      // Ties are gathered and drawn from, since min_element alone would favour the front end and
      // the first direction.
      std::vector<Option> tight;
      for (const auto& o : options) {
        if (o.degree == least) tight.push_back(o);
      }
      pick = tight[rng.Below(static_cast<uint32_t>(tight.size()))];
    }
    if (pick.atFront) {
      path.push_front(pick.cell);
    } else {
      path.push_back(pick.cell);
    }
    m_owner[Index(pick.cell)] = id;
    --m_free;
  }
}

// Sweeps the board, attaching free cells to adjacent line ends. An attached cell becomes the new
// end, so another cell may fit after it; sweeping goes on until a pass changes nothing. The lines
// made from pockets can push the count above m_colours, which MergeDownTo brings down again.
bool CoverGenerator::TakeLeftovers() {
  bool progress = true;
  while (m_free > 0 && progress) {
    progress = false;
    for (int cell = 0; cell < m_rows * m_cols; ++cell) {
      if (m_owner[Index(cell)] != -1) continue;
      for (int n : m_neighbours[Index(cell)]) {
        const int id = m_owner[Index(n)];
        if (id < 0) continue;
        Path& path = m_paths[Index(id)];
        const bool front = path.front() == n, back = path.back() == n;
        if (!(front || back) || !CanExtend(id, n, cell)) continue;
        // In a line of one cell, front and back are the same, and either side will do.
        if (front && path.size() > 1) {
          path.push_front(cell);
        } else {
          path.push_back(cell);
        }
        m_owner[Index(cell)] = id;
        --m_free;
        progress = true;
        break;
      }
    }
  }
  if (m_free == 0) return true;
  // Pockets no line end can reach become lines of their own, to be joined later.
  for (int cell = 0; cell < m_rows * m_cols; ++cell) {
    if (m_owner[Index(cell)] != -1) continue;
    const int id = static_cast<int>(m_paths.size());
    m_paths.push_back(Path{cell});
    m_owner[Index(cell)] = id;
    --m_free;
    // Pocket lines grow from the back only, taking the first neighbour that fits.
    for (bool grew = true; grew;) {
      grew = false;
      Path& path = m_paths.back();
      for (int n : m_neighbours[Index(path.back())]) {
        if (m_owner[Index(n)] == -1 && CanExtend(id, path.back(), n)) {
          path.push_back(n);
          m_owner[Index(n)] = id;
          --m_free;
          grew = true;
          break;
        }
      }
    }
  }
  return m_free == 0;
}

// Handles the first line below kMinLength in each round and succeeds once there is none. Fails if
// that line has no possible move or the rounds run out; an 8 by 8 board allows 256.
bool CoverGenerator::MergeShortPaths(SplitMix64& rng) {
  // Each round either joins a short line to a neighbouring line end, or lets it take the
  // end cell of a longer neighbouring line; a bounded number of rounds, as takes can cycle.
  struct Move {
    int other;
    int ownEnd;
    int otherEnd;
    bool join;
  };
  std::vector<Move> moves;
  for (int round = 0; round < 4 * m_rows * m_cols; ++round) {
    int id = -1;
    for (int p = 0; p < static_cast<int>(m_paths.size()) && id < 0; ++p) {
      if (static_cast<int>(m_paths[Index(p)].size()) < kMinLength) id = p;
    }
    if (id < 0) return true;
    moves.clear();
    // A one-cell line lists each of its moves twice, which leaves the odds between them unchanged.
    for (const int end : {m_paths[Index(id)].front(), m_paths[Index(id)].back()}) {
      for (int n : m_neighbours[Index(end)]) {
        const int other = m_owner[Index(n)];
        if (other == id) continue;
        const Path& op = m_paths[Index(other)];
        if (op.front() != n && op.back() != n) continue;
        if (CanJoin(id, end, other, n)) moves.push_back({other, end, n, true});
        // The giving line must be above kMinLength, so it still has that many cells afterwards and
        // does not become short itself.
        if (static_cast<int>(op.size()) > kMinLength && CanExtend(id, end, n)) moves.push_back({other, end, n, false});
      }
    }
    if (moves.empty()) return false;
    const Move& m = moves[rng.Below(static_cast<uint32_t>(moves.size()))];
    if (m.join) {
      Join(id, m.ownEnd, m.other, m.otherEnd);
    } else {
      Take(id, m.ownEnd, m.other, m.otherEnd);
    }
  }
  return false;
}

// Moves one end cell between lines. The caller has checked that cell is an end of the giver, lies
// next to end and passes CanExtend. m_free stays as it is, because the cell only changes hands.
void CoverGenerator::Take(int taker, int end, int from, int cell) {
  Path& source = m_paths[Index(from)];
  if (source.front() == cell) {
    source.pop_front();
  } else {
    source.pop_back();
  }
  Path& path = m_paths[Index(taker)];
  if (path.front() == end && path.size() > 1) {
    path.push_front(cell);
  } else {
    path.push_back(cell);
  }
  m_owner[Index(cell)] = taker;
}

bool CoverGenerator::MergeDownTo(int count, SplitMix64& rng) {
  while (static_cast<int>(m_paths.size()) > count) {
    struct Candidate {
      int a, endA, b, endB;
    };
    // Rebuilt each round, since a join changes both the line ends and the numbering.
    std::vector<Candidate> candidates;
    for (int a = 0; a < static_cast<int>(m_paths.size()); ++a) {
      for (const int endA : {m_paths[Index(a)].front(), m_paths[Index(a)].back()}) {
        for (int n : m_neighbours[Index(endA)]) {
          const int b = m_owner[Index(n)];
          // Skips the line itself and lets each pair be found only from its lower index.
          if (b <= a) continue;
          const Path& pb = m_paths[Index(b)];
          if ((pb.front() == n || pb.back() == n) && CanJoin(a, endA, b, n)) candidates.push_back({a, endA, b, n});
        }
      }
    }
    if (candidates.empty()) return false;
    const Candidate& c = candidates[rng.Below(static_cast<uint32_t>(candidates.size()))];
    Join(c.a, c.endA, c.b, c.endB);
  }
  return true;
}

bool CoverGenerator::SplitUpTo(int count, SplitMix64& rng) {
  while (static_cast<int>(m_paths.size()) < count) {
    std::vector<int> long_;
    for (int id = 0; id < static_cast<int>(m_paths.size()); ++id) {
      // Shorter lines cannot be cut into two parts that both reach kMinLength.
      if (static_cast<int>(m_paths[Index(id)].size()) >= 2 * kMinLength) long_.push_back(id);
    }
    if (long_.empty()) return false;
    const int id = long_[rng.Below(static_cast<uint32_t>(long_.size()))];
    Path& path = m_paths[Index(id)];
    // These bounds leave kMinLength cells or more on either side of the cut.
    const int cut = rng.Between(kMinLength, static_cast<int>(path.size()) - kMinLength);
    Path tail(path.begin() + cut, path.end());
    path.erase(path.begin() + cut, path.end());
    const int newId = static_cast<int>(m_paths.size());
    // The head keeps its index, so only the tail's cells change owner.
    for (int cell : tail) m_owner[Index(cell)] = newId;
    // Done last, because growing m_paths may invalidate the path reference.
    m_paths.push_back(std::move(tail));
  }
  return true;
}

std::optional<LevelSolution> CoverGenerator::Finish() const {
  LevelSolution solution;
  solution.rows = m_rows;
  solution.cols = m_cols;
  for (const Path& p : m_paths) solution.lines.emplace_back(p.begin(), p.end());
  // The steps above work by local rules; this judges the finished board as a whole, and any
  // problem discards it.
  if (!LineConventions::Problems(solution).empty()) return std::nullopt;
  return solution;
}

// Draws among the free cells with the fewest free neighbours, so tight spots are used before they
// get cut off. On an empty board with sides of two or more, those are the corners. At least one
// cell must be free, or there is nothing to draw from.
int CoverGenerator::PickStart(SplitMix64& rng) const {
  int least = std::numeric_limits<int>::max();
  std::vector<int> starts;
  for (int cell = 0; cell < m_rows * m_cols; ++cell) {
    if (m_owner[Index(cell)] != -1) continue;
    const int degree = FreeDegree(cell);
    if (degree < least) {
      least = degree;
      starts.clear();
    }
    if (degree == least) starts.push_back(cell);
  }
  return starts[rng.Below(static_cast<uint32_t>(starts.size()))];
}

// The cell asked about must itself still be free: it is then the one free neighbour counted for n,
// and taking it leaves n with none.
bool CoverGenerator::IsolatesNeighbour(int cell) const {
  for (int n : m_neighbours[Index(cell)]) {
    if (m_owner[Index(n)] == -1 && FreeDegree(n) == 1) return true;
  }
  return false;
}

int CoverGenerator::FreeDegree(int cell) const {
  int degree = 0;
  for (int n : m_neighbours[Index(cell)]) degree += m_owner[Index(n)] == -1 ? 1 : 0;
  return degree;
}

// Refuses a cell that would touch the line anywhere but at end. On a 2 by 2 board, a line through
// 0, 1 and 3 cannot go on to 2, because 2 also borders 0. Whether the cell is free is left to the
// caller, as Take's callers pass owned cells.
bool CoverGenerator::CanExtend(int path, int end, int cell) const {
  for (int n : m_neighbours[Index(cell)]) {
    if (n != end && m_owner[Index(n)] == path) return false;
  }
  return true;
}

// The two lines may touch only where endA meets endB; any second contact would make the joined
// line touch itself. Scanning a alone is enough, as every contact has one side in it.
bool CoverGenerator::CanJoin(int a, int endA, int b, int endB) const {
  for (int cell : m_paths[Index(a)]) {
    for (int n : m_neighbours[Index(cell)]) {
      if (m_owner[Index(n)] == b && !(cell == endA && n == endB)) return false;
    }
  }
  return true;
}

void CoverGenerator::Join(int a, int endA, int b, int endB) {
  Path& pa = m_paths[Index(a)];
  Path& pb = m_paths[Index(b)];
  // Turn a so that endA is its back, and b so that endB is its front.
  if (pa.back() != endA) std::reverse(pa.begin(), pa.end());
  if (pb.front() != endB) std::reverse(pb.begin(), pb.end());
  for (int cell : pb) {
    pa.push_back(cell);
    m_owner[Index(cell)] = a;
  }
  // Later lines move down one index, and so does a when it comes after b, so owners are stale
  // until Renumber runs. Neither pa nor pb may be used past this point.
  m_paths.erase(m_paths.begin() + b);
  Renumber();
}

// Rebuilds the owners from the lines, which hold the true order; cells in no line are left
// untouched.
void CoverGenerator::Renumber() {
  for (int id = 0; id < static_cast<int>(m_paths.size()); ++id) {
    for (int cell : m_paths[Index(id)]) m_owner[Index(cell)] = id;
  }
}
