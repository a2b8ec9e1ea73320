// The line-drawing search behind LinkSolver::CountBySearch.
#include "LinkSearch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "LinkSolver.h"

namespace {

constexpr int8_t kWall = -1;
constexpr int8_t kNoEnd = -1;
// A move into a cell, or the join of an end with its partner.
constexpr int kJoin = -1;

uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Two independent 64-bit keys of a board as the rest of the search sees it: which cells
// are empty and where each open line's ends stand (the colours on the filled cells do not
// matter any more).
struct StateKey {
  uint64_t a = 0;
  uint64_t b = 0;

  void Flip(uint64_t item) {
    a ^= Mix(item * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull);
    b ^= Mix(item * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull);
  }
};

// Boards already searched to the end, with the solutions found from them (capped at the
// limit). A full table overwrites old entries, so it only ever forgets.
class SeenTable {
 public:
  static constexpr size_t kFirstSize = size_t{1} << 12;
  static constexpr size_t kMaxSize = size_t{1} << 21;  // 32 MiB

  SeenTable() : m_slots(kFirstSize) {}

  // The count stored for the key, or -1.
  int Find(const StateKey& key) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0, pos = key.a & mask; i < kProbes; ++i, pos = (pos + 1) & mask) {
      const Slot& s = m_slots[pos];
      if (s.used == 0) return -1;
      if (s.a == key.a && s.b == static_cast<uint32_t>(key.b)) return s.count;
    }
    return -1;
  }

  void Store(const StateKey& key, int count) {
    if ((m_used + 1) * 2 > m_slots.size() && m_slots.size() < kMaxSize) Grow();
    const size_t mask = m_slots.size() - 1;
    size_t pos = key.a & mask;
    for (size_t i = 0; i < kProbes; ++i, pos = (pos + 1) & mask) {
      if (m_slots[pos].used == 0) {
        ++m_used;
        break;
      }
      if (i + 1 == kProbes) pos = key.a & mask;  // all taken: overwrite the first
    }
    m_slots[pos] = {key.a, static_cast<uint32_t>(key.b), 1, static_cast<uint8_t>(count)};
  }

 private:
  static constexpr size_t kProbes = 8;
  struct Slot {
    uint64_t a = 0;
    uint32_t b = 0;
    uint8_t used = 0;
    uint8_t count = 0;
  };

  void Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    m_used = 0;
    for (const Slot& s : old) {
      if (s.used) Store({s.a, s.b}, s.count);
    }
  }

  std::vector<Slot> m_slots;
  size_t m_used = 0;
};

class Search {
 public:
  Search(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, int64_t budget)
      : m_pitch(puzzle.cols + 2),
        m_colours(puzzle.colours),
        m_limit(limit),
        m_budget(budget),
        m_stats(stats),
        m_owner(static_cast<size_t>((puzzle.rows + 2) * (puzzle.cols + 2)), kWall),
        m_endAt(m_owner.size(), kNoEnd),
        m_ways(m_owner.size(), 0),
        m_region(m_owner.size(), 0),
        m_end(static_cast<size_t>(2 * puzzle.colours), 0),
        m_done(static_cast<size_t>(puzzle.colours), 0),
        m_shade(m_owner.size(), 0),
        m_sums(m_owner.size() + 1),
        m_disc(m_owner.size(), -1),
        m_low(m_owner.size(), -1),
        m_near(static_cast<size_t>(2 * puzzle.colours)),
        m_needy(m_owner.size(), 0),
        m_users(m_owner.size(), 0),
        m_shadeSum(m_owner.size() + 1, 0),
        m_passers(m_owner.size(), 0),
        m_home(static_cast<size_t>(puzzle.colours), 0),
        m_walked(m_owner.size(), 0),
        m_runs(static_cast<size_t>(2 * puzzle.colours), 0),
        m_borderOf(static_cast<size_t>(2 * puzzle.colours), 0) {
    m_step = {-m_pitch, 1, m_pitch, -1};
    m_around = {-m_pitch - 1, -m_pitch, -m_pitch + 1, -1, 1, m_pitch - 1, m_pitch, m_pitch + 1};
    for (int cell = 0; cell < static_cast<int>(m_shade.size()); ++cell) {
      m_shade[Idx(cell)] = static_cast<int8_t>(((cell / m_pitch + cell % m_pitch) & 1) != 0 ? -1 : 1);
    }
    std::vector<int> seen(static_cast<size_t>(puzzle.colours), 0);
    for (int r = 0; r < puzzle.rows; ++r) {
      for (int c = 0; c < puzzle.cols; ++c) {
        const int cell = (r + 1) * m_pitch + c + 1;
        const int dot = puzzle.dots[static_cast<size_t>(r * puzzle.cols + c)];
        m_owner[Idx(cell)] = static_cast<int8_t>(dot);
        if (dot == 0) {
          m_key.Flip(EmptyItem(cell));
          ++m_free;
          continue;
        }
        const int end = 2 * (dot - 1) + seen[static_cast<size_t>(dot - 1)]++;
        m_end[static_cast<size_t>(end)] = cell;
        m_key.Flip(EndItem(end, cell));
        m_endAt[Idx(cell)] = static_cast<int8_t>(end);
      }
    }
    m_active = puzzle.colours;
    for (int cell = m_pitch; cell < static_cast<int>(m_owner.size()) - m_pitch; ++cell) {
      if (Free(cell) || m_endAt[Idx(cell)] != kNoEnd) AddWays(cell, 1);
    }
  }

  int Run() {
    if (!StartIsAlive()) return 0;
    Solve();
    return m_aborted ? -1 : m_count;
  }

 private:
  static size_t Idx(int cell) { return static_cast<size_t>(cell); }
  bool Free(int cell) const { return m_owner[Idx(cell)] == 0; }
  int ColourOf(int end) const { return end >> 1; }

  bool StartIsAlive() {
    for (int cell = 0; cell < static_cast<int>(m_owner.size()); ++cell) {
      if (Free(cell) && !CellAlive(cell)) return false;
      const int end = m_endAt[Idx(cell)];
      if (end != kNoEnd && !EndAlive(end)) return false;
    }
    return RegionsAlive();
  }

  // An empty cell needs two ways for a line to pass: empty neighbours or line ends, and
  // with no empty neighbour the two ends of one colour.
  bool CellAlive(int cell) const {
    if (m_ways[Idx(cell)] < 2) return false;
    int open = 0;
    int ends = 0;
    std::array<int, 4> endList{};
    for (int d = 0; d < 4; ++d) {
      const int n = cell + m_step[static_cast<size_t>(d)];
      if (Free(n)) {
        ++open;
      } else if (m_endAt[Idx(n)] != kNoEnd) {
        endList[static_cast<size_t>(ends++)] = m_endAt[Idx(n)];
      }
    }
    if (open >= 2) return true;
    if (open == 1) return ends >= 1;
    for (int i = 0; i < ends; ++i) {
      for (int j = i + 1; j < ends; ++j) {
        if ((endList[static_cast<size_t>(i)] ^ endList[static_cast<size_t>(j)]) == 1) return true;
      }
    }
    return false;
  }

  bool Touches(int a, int b) const {
    const int diff = a > b ? a - b : b - a;
    return diff == 1 || diff == m_pitch;
  }

  // An end needs an empty neighbour or its partner beside it.
  bool EndAlive(int end) const {
    const int cell = m_end[static_cast<size_t>(end)];
    for (int d = 0; d < 4; ++d) {
      if (Free(cell + m_step[static_cast<size_t>(d)])) return true;
    }
    return Touches(cell, m_end[static_cast<size_t>(end ^ 1)]);
  }

  // The ways of a line through an empty cell: empty neighbours and line ends.
  int Ways(int cell) const { return m_ways[Idx(cell)]; }

  // A cell stopped or started being a way for its neighbours.
  void AddWays(int cell, int8_t delta) {
    for (const int step : m_step) m_ways[Idx(cell + step)] = static_cast<int8_t>(m_ways[Idx(cell + step)] + delta);
  }

  // The empty regions. A line still to draw runs through empty cells from one of its
  // ends to the other, so it lies inside one region: every open colour must have both
  // ends on one region (or side by side), and every region needs a colour with both ends
  // on it. A line also takes cells of the two checkerboard shades in a fixed balance,
  // one more of the shade its ends are not on when both ends share a shade and as many
  // of each otherwise, so the balance of each region's cells must be one its colours
  // can make.
  bool RegionsAlive() {
    // One depth-first walk over the empty cells numbers the regions and finds the cuts.
    std::fill(m_region.begin(), m_region.end(), 0);
    std::fill(m_disc.begin(), m_disc.end(), -1);
    m_pieces.clear();
    int regions = 0;
    int counter = 0;
    for (int root = m_pitch; root < static_cast<int>(m_owner.size()) - m_pitch; ++root) {
      if (!Free(root) || m_region[Idx(root)] != 0) continue;
      const auto id = static_cast<int16_t>(++regions);
      RegionSums& sums = m_sums[static_cast<size_t>(id)];
      sums = {};
      sums.balance = m_shade[Idx(root)];
      m_region[Idx(root)] = id;
      Discover(root, counter++);
      m_frames.clear();
      m_frames.push_back({root, -1, 0});
      while (!m_frames.empty()) {
        Frame& f = m_frames.back();
        if (f.dir < 4) {
          const int n = f.cell + m_step[static_cast<size_t>(f.dir++)];
          if (!Free(n)) continue;
          if (m_disc[Idx(n)] < 0) {
            m_region[Idx(n)] = id;
            sums.balance += m_shade[Idx(n)];
            Discover(n, counter++);
            m_frames.push_back({n, f.cell, 0});
          } else if (n != f.parent) {
            m_low[Idx(f.cell)] = std::min(m_low[Idx(f.cell)], m_disc[Idx(n)]);
          }
          continue;
        }
        const int child = f.cell;
        m_frames.pop_back();
        if (m_frames.empty()) break;
        const int cut = m_frames.back().cell;
        m_low[Idx(cut)] = std::min(m_low[Idx(cut)], m_low[Idx(child)]);
        if (m_low[Idx(child)] >= m_disc[Idx(cut)]) m_pieces.push_back({cut, m_disc[Idx(child)], counter});
      }
    }
    for (int k = 0; k < m_colours; ++k) {
      if (m_done[static_cast<size_t>(k)]) continue;
      const int a = m_end[static_cast<size_t>(2 * k)];
      const int b = m_end[static_cast<size_t>(2 * k + 1)];
      const bool join = Touches(a, b);
      std::array<int, 4> shared{};
      int count = 0;
      for (int d = 0; d < 4; ++d) {
        const int ra = m_region[Idx(a + m_step[static_cast<size_t>(d)])];
        if (ra == 0) continue;
        bool dup = false;
        for (int i = 0; i < count; ++i) dup = dup || shared[static_cast<size_t>(i)] == ra;
        if (dup) continue;
        for (int e = 0; e < 4; ++e) {
          if (m_region[Idx(b + m_step[static_cast<size_t>(e)])] == ra) {
            shared[static_cast<size_t>(count++)] = ra;
            break;
          }
        }
      }
      if (count == 0 && !join) return false;
      m_home[static_cast<size_t>(k)] = count == 1 && !join ? shared[0] : 0;
      const int shade = m_shade[Idx(a)] == m_shade[Idx(b)] ? -m_shade[Idx(a)] : 0;
      for (int i = 0; i < count; ++i) {
        RegionSums& sums = m_sums[static_cast<size_t>(shared[static_cast<size_t>(i)])];
        sums.served = true;
        if (count == 1 && !join) {
          sums.fixed += shade;
        } else {
          sums.low += std::min(0, shade);
          sums.high += std::max(0, shade);
        }
      }
    }
    for (int id = 1; id <= regions; ++id) {
      const RegionSums& sums = m_sums[static_cast<size_t>(id)];
      if (!sums.served) return false;
      if (sums.balance < sums.fixed + sums.low || sums.balance > sums.fixed + sums.high) return false;
    }
    return BordersAlive() && CutsAlive();
  }

  // Lines do not cross. A line that runs inside a region from one place on a closed
  // border of the region to another cuts the region in two, so the lines of two colours
  // that must run in the region cannot have their ends in the order a, b, a, b along one
  // border. Each border is walked round with the region on the right; an end stands at
  // one place on it when it is seen there in one run, and ends seen in more runs (the
  // line may leave them on either side) are left out.
  bool BordersAlive() {
    std::fill(m_walked.begin(), m_walked.end(), 0);
    std::fill(m_runs.begin(), m_runs.end(), 0);
    m_seenEnds.clear();
    m_borders.clear();
    for (int first = m_pitch; first < static_cast<int>(m_owner.size()) - m_pitch; ++first) {
      if (!Free(first)) continue;
      for (int side = 0; side < 4; ++side) {
        if (Free(first + m_step[static_cast<size_t>(side)]) || (m_walked[Idx(first)] >> side & 1) != 0) continue;
        WalkBorder(first, side);
      }
    }
    for (size_t b = 0; b < m_borders.size(); ++b) {
      if (Crossed(static_cast<int>(b))) return false;
    }
    return true;
  }

  // Walks the border that side `side` of `first` lies on and notes the runs of ends of
  // colours whose line must run in this region.
  void WalkBorder(int first, int side) {
    const int region = m_region[Idx(first)];
    const size_t start = m_seenEnds.size();
    int cell = first;
    int s = side;
    int last = kNoEnd;
    do {
      m_walked[Idx(cell)] = static_cast<uint8_t>(m_walked[Idx(cell)] | (1 << s));
      const int end = m_endAt[Idx(cell + m_step[static_cast<size_t>(s)])];
      if (end != kNoEnd && end != last && m_home[static_cast<size_t>(ColourOf(end))] == region) {
        m_seenEnds.push_back(end);
        last = end;
      }
      NextSide(cell, s);
    } while (cell != first || s != side);
    // The walk is a loop: a run may go on from its last place to its first.
    if (m_seenEnds.size() - start > 1 && m_seenEnds.back() == m_seenEnds[start]) m_seenEnds.pop_back();
    if (m_seenEnds.size() - start < 4) {  // two colours at least
      m_seenEnds.resize(start);
      return;
    }
    for (size_t i = start; i < m_seenEnds.size(); ++i) {
      const auto end = static_cast<size_t>(m_seenEnds[i]);
      ++m_runs[end];
      m_borderOf[end] = static_cast<int>(m_borders.size());
    }
    m_borders.push_back({start, m_seenEnds.size()});
  }

  // The side after side `side` of `cell` on a region's border, walking with the region
  // on the right: round the corner of the same cell, straight on along the next cell, or
  // round the corner of the blocked cell.
  void NextSide(int& cell, int& side) const {
    const int ahead = (side + 1) & 3;
    const int next = cell + m_step[static_cast<size_t>(ahead)];
    if (!Free(next)) {
      side = ahead;
      return;
    }
    const int diagonal = next + m_step[static_cast<size_t>(side)];
    if (!Free(diagonal)) {
      cell = next;
      return;
    }
    cell = diagonal;
    side = (side + 3) & 3;
  }

  // Whether two colours with both ends at one place on border `border` alternate along
  // it: their pairs do not nest like brackets.
  bool Crossed(int border) {
    m_open.clear();
    for (size_t i = m_borders[static_cast<size_t>(border)].first; i < m_borders[static_cast<size_t>(border)].second; ++i) {
      const int end = m_seenEnds[i];
      const auto self = static_cast<size_t>(end);
      const auto partner = static_cast<size_t>(end ^ 1);
      if (m_runs[self] != 1 || m_runs[partner] != 1 || m_borderOf[partner] != border) continue;
      if (!m_open.empty() && m_open.back() == ColourOf(end)) {
        m_open.pop_back();
      } else {
        m_open.push_back(ColourOf(end));
      }
    }
    return !m_open.empty();
  }

  // Gives `cell` its place in the search order, and the shades up to it their sum.
  void Discover(int cell, int place) {
    m_disc[Idx(cell)] = m_low[Idx(cell)] = static_cast<int16_t>(place);
    const auto at = static_cast<size_t>(place);
    m_shadeSum[at + 1] = static_cast<int16_t>(m_shadeSum[at] + m_shade[Idx(cell)]);
  }

  // Cut cells: an empty cell that splits its region leaves pieces that a line can enter
  // or leave only through it, and only one line passes through a cell. A piece that no
  // colour has both ends beside must be filled by that one line, which ends in it; so
  // such a piece needs a line end beside it, and a cut can have at most two of them. Two
  // colours that each must pass through the cut cannot both.
  //
  // Such a piece is filled by one line that runs from an end beside it through all of its
  // cells and then through the cut (a second line in it would need both its ends beside
  // it), so the piece with its cut has the checkerboard balance of a path from that end's
  // neighbour to the cut; and that line's colour is the one that passes the cut, the
  // same for every such piece of the cut.
  bool CutsAlive() {
    if (m_pieces.empty()) return true;

    // Where each open end's empty neighbours stand in the search order.
    for (int end = 0; end < 2 * m_colours; ++end) {
      auto& near = m_near[static_cast<size_t>(end)];
      near.fill(-1);
      if (m_done[static_cast<size_t>(ColourOf(end))]) continue;
      const int cell = m_end[static_cast<size_t>(end)];
      for (int d = 0; d < 4; ++d) {
        const int n = cell + m_step[static_cast<size_t>(d)];
        if (Free(n)) near[static_cast<size_t>(d)] = m_disc[Idx(n)];
      }
    }
    for (const Piece& piece : m_pieces) {
      m_needy[Idx(piece.cut)] = 0;
      m_users[Idx(piece.cut)] = 0;
      m_passers[Idx(piece.cut)] = ~uint64_t{0};
    }
    for (const Piece& piece : m_pieces) {
      const int cutDisc = m_disc[Idx(piece.cut)];
      const int cutShade = m_shade[Idx(piece.cut)];
      const int balance = m_shadeSum[static_cast<size_t>(piece.last)] - m_shadeSum[static_cast<size_t>(piece.first)] + cutShade;
      uint64_t& passers = m_passers[Idx(piece.cut)];
      uint64_t fillers = 0;
      bool lives = false;
      bool touched = false;
      for (int k = 0; k < m_colours && !lives; ++k) {
        if (m_done[static_cast<size_t>(k)]) continue;
        std::array<Touch, 2> t{};
        for (int e = 0; e < 2; ++e) {
          for (const int disc : m_near[static_cast<size_t>(2 * k + e)]) {
            if (disc < 0) continue;
            if (disc >= piece.first && disc < piece.last) {
              t[static_cast<size_t>(e)].in = true;
            } else if (disc != cutDisc) {
              t[static_cast<size_t>(e)].out = true;
            }
          }
        }
        touched = touched || t[0].in || t[1].in;
        lives = t[0].in && t[1].in;
        if (t[0].in != t[1].in && PathBalance(m_end[static_cast<size_t>(2 * k + (t[0].in ? 0 : 1))], piece.cut) == balance) {
          fillers |= uint64_t{1} << k;
        }
        const bool join = Touches(m_end[static_cast<size_t>(2 * k)], m_end[static_cast<size_t>(2 * k + 1)]);
        if (!lives && !join && ((t[0].in && !t[0].out && !t[1].in) || (t[1].in && !t[1].out && !t[0].in))) {
          // The same colour may pass from this piece into another one of the same cut.
          uint8_t& user = m_users[Idx(piece.cut)];
          if (user != 0 && user != k + 1) return false;
          user = static_cast<uint8_t>(k + 1);
          passers &= uint64_t{1} << k;
        }
      }
      if (lives) continue;
      if (!touched) return false;
      if (++m_needy[Idx(piece.cut)] > 2) return false;
      passers &= fillers;
      if (passers == 0) return false;
    }
    return true;
  }

  // The checkerboard balance of a path that starts beside the end on `endCell` and stops
  // on `last`: the shades alternate, so it is the last cell's shade when the path has an
  // odd number of cells and 0 otherwise.
  int PathBalance(int endCell, int last) const {
    return m_shade[Idx(endCell)] != m_shade[Idx(last)] ? m_shade[Idx(last)] : 0;
  }

  // Items of the state key: an empty cell, or end `end` standing on `cell`.
  static uint64_t EmptyItem(int cell) { return static_cast<uint64_t>(cell); }
  static uint64_t EndItem(int end, int cell) { return (static_cast<uint64_t>(end + 1) << 16) | static_cast<uint64_t>(cell); }

  void MoveEnd(int end, int to) {
    const int from = m_end[static_cast<size_t>(end)];
    m_key.Flip(EmptyItem(to));
    m_key.Flip(EndItem(end, from));
    m_key.Flip(EndItem(end, to));
    m_owner[Idx(to)] = static_cast<int8_t>(ColourOf(end) + 1);
    m_endAt[Idx(from)] = kNoEnd;
    m_endAt[Idx(to)] = static_cast<int8_t>(end);
    m_end[static_cast<size_t>(end)] = to;
    AddWays(from, -1);
    --m_free;
  }

  void UnmoveEnd(int end, int from) {
    const int to = m_end[static_cast<size_t>(end)];
    m_key.Flip(EmptyItem(to));
    m_key.Flip(EndItem(end, from));
    m_key.Flip(EndItem(end, to));
    m_owner[Idx(to)] = 0;
    m_endAt[Idx(to)] = kNoEnd;
    m_endAt[Idx(from)] = static_cast<int8_t>(end);
    m_end[static_cast<size_t>(end)] = from;
    AddWays(from, 1);
    ++m_free;
  }

  void SetJoined(int end, bool joined) {
    const int a = m_end[static_cast<size_t>(end)];
    const int b = m_end[static_cast<size_t>(end ^ 1)];
    m_key.Flip(EndItem(end, a));
    m_key.Flip(EndItem(end ^ 1, b));
    m_endAt[Idx(a)] = joined ? kNoEnd : static_cast<int8_t>(end);
    m_endAt[Idx(b)] = joined ? kNoEnd : static_cast<int8_t>(end ^ 1);
    m_done[static_cast<size_t>(ColourOf(end))] = joined ? 1 : 0;
    AddWays(a, joined ? -1 : 1);
    AddWays(b, joined ? -1 : 1);
    m_active += joined ? -1 : 1;
  }

  // After an end moved from `from` into `to`: the cells and ends around both still live.
  bool AliveAfterMove(int end, int from, int to) const {
    for (int d = 0; d < 4; ++d) {
      const int a = from + m_step[static_cast<size_t>(d)];
      if (Free(a) && !CellAlive(a)) return false;
      const int b = to + m_step[static_cast<size_t>(d)];
      if (Free(b) && !CellAlive(b)) return false;
      const int other = m_endAt[Idx(b)];
      if (other != kNoEnd && other != end && !EndAlive(other)) return false;
    }
    return EndAlive(end) && EndAlive(end ^ 1);
  }

  bool AliveAfterJoin(int end) const {
    for (const int cell : {m_end[static_cast<size_t>(end)], m_end[static_cast<size_t>(end ^ 1)]}) {
      for (int d = 0; d < 4; ++d) {
        const int n = cell + m_step[static_cast<size_t>(d)];
        if (Free(n) && !CellAlive(n)) return false;
      }
    }
    return true;
  }

  struct Choice {
    int end = -1;
    int moves = 0;
    std::array<int, 5> to{};
  };

  // The end to move next and its moves: one that has a single move, or that a cell
  // beside it needs, before the end with the fewest moves. Among those, the end moved at
  // the last choice goes on: drawing one line on rather than starting several reaches
  // the same boards more often, which the table of boards searched then knows.
  Choice Choose() const {
    Choice best;
    best.moves = 99;
    int bestScore = 1 << 30;
    for (int end = 0; end < 2 * m_colours; ++end) {
      if (m_done[static_cast<size_t>(ColourOf(end))]) continue;
      const int cell = m_end[static_cast<size_t>(end)];
      Choice c;
      c.end = end;
      for (int d = 0; d < 4; ++d) {
        const int n = cell + m_step[static_cast<size_t>(d)];
        if (!Free(n)) continue;
        if (Ways(n) == 2) {
          c.moves = 1;
          c.to[0] = n;
          return c;
        }
        c.to[static_cast<size_t>(c.moves++)] = n;
      }
      if (Touches(cell, m_end[static_cast<size_t>(end ^ 1)])) c.to[static_cast<size_t>(c.moves++)] = kJoin;
      if (c.moves == 1) return c;
      // Then the one with the fewest empty cells around it.
      if (c.moves > best.moves) continue;
      int score = c.moves * 32 + (end == m_lastEnd ? 0 : 16);
      for (const int step : m_around) score += Free(cell + step) ? 1 : 0;
      if (score < bestScore) {
        best = c;
        bestScore = score;
      }
    }
    return best;
  }

  void Solve() {
    if (m_budget > 0 && m_stats.expansions >= m_budget) {
      m_aborted = true;
      return;
    }
    ++m_stats.expansions;
    if (m_active == 0) {
      if (m_free == 0) ++m_count;
      return;
    }
    Choice choice = Choose();
    if (choice.moves == 1) {
      Try(choice.end, choice.to[0]);
      return;
    }
    m_lastEnd = choice.end;
    if (const int known = m_seen.Find(m_key); known >= 0) {
      m_count = std::min(m_limit, m_count + known);
      return;
    }
    // The regions are looked at again only after a move that may have split them or a
    // join (the checks only ever prune, so one skipped finds nothing wrong).
    if (m_dirty && !RegionsAlive()) {
      m_seen.Store(m_key, 0);
      return;
    }
    m_dirty = false;
    const StateKey key = m_key;
    const int before = m_count;
    OrderMoves(choice);
    for (int i = 0; i < choice.moves; ++i) {
      Try(choice.end, choice.to[static_cast<size_t>(i)]);
      if (m_count >= m_limit || m_aborted) return;
    }
    m_seen.Store(key, m_count - before);
  }

  // The join first, then the cells with the fewest ways: the moves most likely to be
  // settled soon.
  void OrderMoves(Choice& choice) const {
    auto rank = [&](int to) { return to == kJoin ? -1 : Ways(to); };
    std::stable_sort(choice.to.begin(), choice.to.begin() + choice.moves,
                     [&](int a, int b) { return rank(a) < rank(b); });
  }

  // Whether filling `cell` may have split the empty cells around it: its empty
  // neighbours are not all joined through the empty cells on its corners.
  bool MaySplit(int cell) const {
    int open = 0;
    int links = 0;
    for (int d = 0; d < 4; ++d) {
      const int a = cell + m_step[static_cast<size_t>(d)];
      const int b = cell + m_step[static_cast<size_t>((d + 1) & 3)];
      if (!Free(a)) continue;
      ++open;
      if (Free(b) && Free(a + b - cell)) ++links;
    }
    return open - links >= 2;
  }

  void Try(int end, int to) {
    const int from = m_end[static_cast<size_t>(end)];
    const bool dirty = m_dirty;
    if (to == kJoin) {
      SetJoined(end, true);
      m_dirty = true;
      if (AliveAfterJoin(end)) Solve();
      SetJoined(end, false);
    } else {
      MoveEnd(end, to);
      m_dirty = dirty || MaySplit(to);
      if (AliveAfterMove(end, from, to)) Solve();
      UnmoveEnd(end, from);
    }
    m_dirty = dirty;
  }

  int m_pitch;
  int m_colours;
  int m_limit;
  int64_t m_budget;
  LinkSolverStats& m_stats;
  std::array<int, 4> m_step{};
  std::array<int, 8> m_around{};
  // Per cell of the board with a border of walls: the colour on it (0 empty), the line
  // end standing on it, and its empty region during a region check.
  std::vector<int8_t> m_owner;
  std::vector<int8_t> m_endAt;
  // Per cell: how many of its neighbours are empty or line ends.
  std::vector<int8_t> m_ways;
  std::vector<int16_t> m_region;
  // Per line end (two per colour, 2k and 2k + 1): its cell; per colour: joined.
  std::vector<int> m_end;
  std::vector<uint8_t> m_done;
  // Per cell: +1 or -1 by its checkerboard shade.
  std::vector<int8_t> m_shade;
  struct RegionSums {
    int balance = 0;  // sum of the shades of its cells
    int fixed = 0;    // the balance of the lines that can only go here
    int low = 0;      // and what the lines that may go here can add
    int high = 0;
    bool served = false;
  };
  std::vector<RegionSums> m_sums;
  // The cut-cell check: each empty cell's place in the search order and the lowest place
  // it reaches back to; the pieces cut off (places first..last-1 behind `cut`); and per
  // cut, its pieces without a colour of their own and the colour (+1) that must pass it.
  struct Frame {
    int cell;
    int parent;
    int dir;
  };
  struct Piece {
    int cut;
    int first;
    int last;
  };
  struct Touch {
    bool in = false;
    bool out = false;
  };
  std::vector<int16_t> m_disc;
  std::vector<int16_t> m_low;
  std::vector<Frame> m_frames;
  std::vector<Piece> m_pieces;
  std::vector<std::array<int, 4>> m_near;
  std::vector<uint8_t> m_needy;
  std::vector<uint8_t> m_users;
  // The sums of the empty cells' shades in the search order (entry i: the first i), and
  // per cut the colours (bit k for colour k) that may be the one passing it.
  std::vector<int16_t> m_shadeSum;
  std::vector<uint64_t> m_passers;
  // The border check: per colour, the one region its line can run in (0: none or more
  // than one, or its ends may join); per cell, the sides walked; the ends seen along the
  // borders, each border a range of them; per end, its runs and its border.
  std::vector<int> m_home;
  std::vector<uint8_t> m_walked;
  std::vector<int> m_seenEnds;
  std::vector<std::pair<size_t, size_t>> m_borders;
  std::vector<int> m_runs;
  std::vector<int> m_borderOf;
  std::vector<int> m_open;
  StateKey m_key;
  SeenTable m_seen;
  int m_free = 0;
  // Whether a move since the last region check may have changed the regions.
  bool m_dirty = true;
  int m_active = 0;
  // The end moved at the latest choice (only a preference of Choose).
  int m_lastEnd = kNoEnd;
  int m_count = 0;
  bool m_aborted = false;
};

}  // namespace

int SearchCountSolutions(const DotPuzzle& puzzle, int limit, LinkSolverStats& stats, int64_t nodeBudget) {
  Search search(puzzle, limit, stats, nodeBudget);
  return search.Run();
}
