// The frontier sweep behind LinkSolver, and the count that picks among the three counters.
#include "LinkSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "LevelSolution.h"
#include "LinkSearch.h"
#include "SatLinkCount.h"

namespace {

// A frontier: one slot per column for the edge that crosses from the swept part into the
// rest, then one for the edge entering the current cell from the left. A slot is empty,
// holds the colour of a dot whose line reaches it, or marks one end of a loose piece of
// line together with the slot of the piece's other end; so equal frontiers are equal
// bytes. The last byte is the count of sweeps that reach the frontier, capped at the
// limit, and is not part of the frontier.
constexpr size_t kFrontierBytes = 24;
constexpr size_t kCountByte = kFrontierBytes - 1;
static_assert(LinkSolver::kMaxWidth + 1 <= static_cast<int>(kCountByte));
constexpr uint8_t kLoose = 0x80;
static_assert(LinkSolver::kMaxColours < kLoose);

using Frontier = std::array<uint8_t, kFrontierBytes>;

bool IsLoose(uint8_t slot) { return (slot & kLoose) != 0; }
size_t OtherEnd(uint8_t slot) { return slot & static_cast<uint8_t>(~kLoose); }
uint8_t LooseEndJoinedTo(size_t otherEnd) { return static_cast<uint8_t>(kLoose | otherEnd); }

// Frontiers with their counts: dense entries and an open-addressing index.
class StateTable {
 public:
  StateTable() { m_index.assign(1024, kNone); }

  static uint64_t Hash(const Frontier& f) {
    const std::array<uint64_t, 3> w = Words(f);
    uint64_t h = w[0] * 0x9E3779B97F4A7C15ull ^ (w[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= (w[2] + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
  }

  // The entry of the frontier, or nullptr.
  Frontier* Find(const Frontier& f, uint64_t hash) {
    for (size_t pos = hash & Mask(); m_index[pos] != kNone; pos = (pos + 1) & Mask()) {
      Frontier& e = m_entries[m_index[pos]];
      if (SameFrontier(e, f)) return &e;
    }
    return nullptr;
  }

  // A frontier not in the table yet, its count set.
  void Insert(const Frontier& f, uint64_t hash) {
    if ((m_entries.size() + 1) * 2 > m_index.size()) Grow();
    size_t pos = hash & Mask();
    while (m_index[pos] != kNone) pos = (pos + 1) & Mask();
    m_index[pos] = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(f);
  }

  void Clear() {
    if (m_entries.size() * 8 > m_index.size()) {
      std::fill(m_index.begin(), m_index.end(), kNone);
    } else {
      for (const Frontier& e : m_entries) {
        for (size_t pos = Hash(e) & Mask(); m_index[pos] != kNone; pos = (pos + 1) & Mask()) m_index[pos] = kNone;
      }
    }
    m_entries.clear();
  }

  const std::vector<Frontier>& Entries() const { return m_entries; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  static std::array<uint64_t, 3> Words(const Frontier& f) {
    std::array<uint64_t, 3> w{};
    std::memcpy(w.data(), f.data(), sizeof w);
    w[2] &= ~(uint64_t{0xFF} << 56);  // the count byte
    return w;
  }
  static bool SameFrontier(const Frontier& a, const Frontier& b) { return Words(a) == Words(b); }

  size_t Mask() const { return m_index.size() - 1; }

  void Grow() {
    m_index.assign(m_index.size() * 2, kNone);
    for (size_t i = 0; i < m_entries.size(); ++i) {
      size_t pos = Hash(m_entries[i]) & Mask();
      while (m_index[pos] != kNone) pos = (pos + 1) & Mask();
      m_index[pos] = static_cast<uint32_t>(i);
    }
  }

  std::vector<Frontier> m_entries;
  std::vector<uint32_t> m_index;
};

// The rim of the part not yet swept: its frontier slots and the dots on its border, in
// order round it. Two lines that must still be joined through that part and whose ends
// alternate round the rim would have to cross, unless one of them can leave the part
// through a loose piece of line and come back on the far side of the other. So a frontier
// is dead when two such pairs of ends alternate and no loose piece has one end between
// the two ends of either pair. (Each line the other crosses on its way changes sides of
// the first line's ends once per loose piece with one end between them; with none, the
// two lines' parities round the rim disagree.) Dots count only where the border passes
// them once: the lowest two rows, where the part is thin, give the slots alone.
class Rim {
 public:
  Rim(int height, int width, const std::vector<int>& dots) : m_width(width), m_places(static_cast<size_t>(height * width)) {
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) m_places[static_cast<size_t>(r * width + c)] = PlacesBefore(r, c, height, dots);
    }
  }

  // Whether the frontier met before `cell` leaves the lines that must still join a way
  // to stay apart (as far as the rim tells).
  bool LinesCanStayApart(const Frontier& f, int cell) const {
    const Places& places = m_places[static_cast<size_t>(cell)];
    std::array<Ends, kMaxPairs> pairs;
    size_t pairCount = 0;
    for (const Ends& e : places.dotPairs) pairs[pairCount++] = e;
    std::array<Ends, LinkSolver::kMaxWidth + 1> chords;
    size_t chordCount = 0;
    std::array<int8_t, LinkSolver::kMaxColours + 1> slotOf;
    slotOf.fill(-1);
    std::array<uint8_t, LinkSolver::kMaxWidth + 1> lone;  // colours met on one slot so far
    size_t loneCount = 0;
    for (uint32_t occupied = OccupiedSlots(f); occupied != 0; occupied &= occupied - 1) {
      const auto slot = static_cast<size_t>(std::countr_zero(occupied));
      const uint8_t v = f[slot];
      const uint8_t at = places.slot[slot];
      const uint8_t into = places.dotInto[slot];
      if (into != 0 && !IsLoose(v) && v != into) return false;  // a line runs into another colour's dot
      if (IsLoose(v)) {
        const uint8_t otherInto = places.dotInto[OtherEnd(v)];
        if (into != 0 && otherInto != 0 && into != otherInto) return false;  // a loose piece between two colours' dots
        if (OtherEnd(v) > slot) chords[chordCount++] = Ordered(at, places.slot[OtherEnd(v)]);
      } else if (slotOf[v] >= 0) {
        pairs[pairCount++] = Ordered(places.slot[static_cast<size_t>(slotOf[v])], at);  // both dots swept
        slotOf[v] = -2;
      } else {
        slotOf[v] = static_cast<int8_t>(slot);
        lone[loneCount++] = v;
      }
    }
    for (size_t i = 0; i < loneCount; ++i) {
      const uint8_t k = lone[i];
      if (slotOf[k] >= 0 && places.dot[k] != kOffRim) pairs[pairCount++] = Ordered(places.slot[static_cast<size_t>(slotOf[k])], places.dot[k]);
    }
    if (pairCount < 2) return true;
    std::array<bool, kMaxPairs> straddled{};
    for (size_t c = 0; c < chordCount; ++c) {
      for (size_t p = 0; p < pairCount; ++p) straddled[p] |= pairs[p].Holds(chords[c].a) != pairs[p].Holds(chords[c].b);
    }
    for (size_t p = 0; p < pairCount; ++p) {
      if (straddled[p]) continue;
      for (size_t q = p + 1; q < pairCount; ++q) {
        if (!straddled[q] && pairs[p].Holds(pairs[q].a) != pairs[p].Holds(pairs[q].b)) return false;
      }
    }
    return true;
  }

 private:
  // One bit per slot that is not empty, bit i for slot i. A byte's low seven bits plus
  // 0x7F carry into its top bit unless they are all clear, so the top bit of each byte
  // says whether the byte is; the multiplication then gathers the eight top bits of a
  // word into its last byte (the one of byte i at bit 56 + i), in one step instead of
  // a branch per slot.
  static uint32_t OccupiedSlots(const Frontier& f) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kTop = 0x8080808080808080ull;
    constexpr uint64_t kGather = 0x0102040810204080ull;
    uint32_t occupied = 0;
    for (size_t word = 0; word < 3; ++word) {
      uint64_t w = 0;
      std::memcpy(&w, f.data() + word * 8, sizeof w);
      const uint64_t top = (((w & kLow7) + kLow7) | w) & kTop;
      occupied |= static_cast<uint32_t>(((top >> 7) * kGather) >> 56) << (word * 8);
    }
    return occupied & ((1u << (LinkSolver::kMaxWidth + 1)) - 1);  // not the count byte
  }

  // Two places round the rim, a before b.
  struct Ends {
    uint8_t a = 0;
    uint8_t b = 0;
    bool Holds(uint8_t place) const { return place > a && place < b; }
  };
  static Ends Ordered(uint8_t x, uint8_t y) { return x < y ? Ends{x, y} : Ends{y, x}; }

  static constexpr size_t kMaxPairs = LinkSolver::kMaxColours;
  static constexpr uint8_t kOffRim = 0xFF;

  // Where each slot and each rim dot stands round the rim before one cell, and the pairs
  // of dots both on it.
  struct Places {
    std::array<uint8_t, LinkSolver::kMaxWidth + 1> slot{};
    // The colour of the dot on the cell each slot's edge runs into, or 0.
    std::array<uint8_t, LinkSolver::kMaxWidth + 1> dotInto{};
    std::array<uint8_t, LinkSolver::kMaxColours + 1> dot{};  // kOffRim when not on the rim
    std::vector<Ends> dotPairs;
  };

  // Clockwise from the left end of the frontier met before cell (r, c).
  Places PlacesBefore(int r, int c, int height, const std::vector<int>& dots) const {
    Places places;
    places.dot.fill(kOffRim);
    uint8_t next = 0;
    const bool thick = r + 2 < height;  // two whole rows below the frontier
    const auto dot = [&](int row, int col) {
      if (!thick) return;
      const int d = dots[static_cast<size_t>(row * m_width + col)];
      if (d == 0) return;
      uint8_t& at = places.dot[static_cast<size_t>(d)];
      if (at != kOffRim) places.dotPairs.push_back({at, next});
      at = next++;
    };
    const auto slot = [&](int x) { places.slot[static_cast<size_t>(x)] = next++; };
    const auto into = [&](int x, int row, int col) {
      if (row < height) places.dotInto[static_cast<size_t>(x)] = static_cast<uint8_t>(dots[static_cast<size_t>(row * m_width + col)]);
    };
    for (int x = 0; x < m_width; ++x) into(x, x < c ? r + 1 : r, x);
    into(m_width, r, c);
    for (int x = 0; x < c; ++x) {
      slot(x);
      dot(r + 1, x);
    }
    if (c + 1 < m_width) dot(r + 1, c);
    slot(m_width);
    for (int x = c; x < m_width; ++x) {
      slot(x);
      dot(r, x);
    }
    if (!thick) return places;
    for (int row = c + 1 < m_width ? r + 1 : r + 2; row < height; ++row) dot(row, m_width - 1);
    for (int col = m_width - 2; col >= 0; --col) dot(height - 1, col);
    for (int row = height - 2; row >= r + 2; --row) dot(row, 0);
    return places;
  }

  int m_width;
  std::vector<Places> m_places;
};

// One sweep over a board whose width is at most kMaxWidth.
class Sweep {
 public:
  Sweep(int height, int width, std::vector<int> dots, int limit)
      : m_height(height), m_width(width), m_dots(std::move(dots)), m_limit(limit), m_rim(height, width, m_dots) {
    Insert(Frontier{}, 1);
  }

  // Sweeps the next cell; false once the sweep is over (see Result).
  bool Step() {
    if (m_nextCell == m_height * m_width || m_next.Entries().empty()) return false;
    const int r = m_nextCell / m_width, c = m_nextCell % m_width;
    std::swap(m_current, m_next);
    m_next.Clear();
    ++m_nextCell;
    for (const Frontier& entry : m_current.Entries()) ExpandCell(entry, r, c);
    m_work += static_cast<int64_t>(m_current.Entries().size());
    m_peak = std::max(m_peak, static_cast<int64_t>(m_next.Entries().size()));
    return m_nextCell < m_height * m_width && !m_next.Entries().empty();
  }

  // The count, once Step has returned false. Every line finished: the only state left
  // is the empty frontier.
  int Result() const { return m_next.Entries().empty() ? 0 : m_next.Entries().front()[kCountByte]; }
  // States expanded so far, and the most alive after one cell.
  int64_t Work() const { return m_work; }
  int64_t Peak() const { return m_peak; }
  int CellsDone() const { return m_nextCell; }
  int64_t Alive() const { return static_cast<int64_t>(m_next.Entries().size()); }

 private:
  size_t LeftSlot() const { return static_cast<size_t>(m_width); }

  void ExpandCell(const Frontier& from, int r, int c) {
    const int count = from[kCountByte];
    const auto col = static_cast<size_t>(c);
    const uint8_t up = from[col];
    const uint8_t left = from[LeftSlot()];
    const bool canRight = c + 1 < m_width;
    const bool canDown = r + 1 < m_height;
    const int dot = m_dots[static_cast<size_t>(r * m_width + c)];
    Frontier t = from;
    t[col] = 0;
    t[LeftSlot()] = 0;
    t[kCountByte] = 0;

    if (up != 0 && left != 0) {
      // The two pieces meet here; a dot ends exactly one.
      if (dot == 0 && Join(t, up, left)) Emit(t, count);
      return;
    }
    const uint8_t in = up != 0 ? up : left;
    if (dot != 0) {
      const auto colour = static_cast<uint8_t>(dot);
      if (in == 0) {
        EmitOneWay(t, col, colour, canRight, canDown, count);
      } else if (IsLoose(in)) {
        t[OtherEnd(in)] = colour;  // a loose piece now hangs from this dot
        Emit(t, count);
      } else if (in == colour) {
        Emit(t, count);  // the line from the partner dot arrives
      }
      return;
    }
    if (in != 0) {
      EmitOneWay(t, col, in, canRight, canDown, count);
    } else if (canRight && canDown) {
      t[col] = LooseEndJoinedTo(LeftSlot());  // a new loose piece turns here
      t[LeftSlot()] = LooseEndJoinedTo(col);
      Emit(t, count);
    }
  }

  // A line enters the cell from above and from the left and the two pieces meet.
  bool Join(Frontier& t, uint8_t up, uint8_t left) const {
    if (!IsLoose(up) && !IsLoose(left)) return up == left;  // two halves of one colour's line
    if (!IsLoose(up)) {
      t[OtherEnd(left)] = up;
      return true;
    }
    if (!IsLoose(left)) {
      t[OtherEnd(up)] = left;
      return true;
    }
    if (OtherEnd(up) == LeftSlot()) return false;  // the two ends of one loose piece: a closed loop
    t[OtherEnd(up)] = LooseEndJoinedTo(OtherEnd(left));
    t[OtherEnd(left)] = LooseEndJoinedTo(OtherEnd(up));
    return true;
  }

  // The piece `label` goes on to the right or down.
  void EmitOneWay(Frontier& t, size_t col, uint8_t label, bool canRight, bool canDown, int count) {
    if (canRight) {
      Frontier right = t;
      MoveEnd(right, LeftSlot(), label);
      Emit(right, count);
    }
    if (canDown) {
      MoveEnd(t, col, label);
      Emit(t, count);
    }
  }

  static void MoveEnd(Frontier& t, size_t to, uint8_t label) {
    t[to] = label;
    if (IsLoose(label)) t[OtherEnd(label)] = LooseEndJoinedTo(to);
  }

  void Emit(const Frontier& t, int count) {
    const uint64_t hash = StateTable::Hash(t);
    if (Frontier* known = m_next.Find(t, hash)) {
      (*known)[kCountByte] = static_cast<uint8_t>(std::min(m_limit, (*known)[kCountByte] + count));
      return;
    }
    if (m_nextCell < m_height * m_width && !m_rim.LinesCanStayApart(t, m_nextCell)) return;
    Insert(t, count, hash);
  }

  void Insert(Frontier t, int count, uint64_t hash) {
    t[kCountByte] = static_cast<uint8_t>(std::min(m_limit, count));
    m_next.Insert(t, hash);
  }
  void Insert(const Frontier& t, int count) { Insert(t, count, StateTable::Hash(t)); }

  int m_height;
  int m_width;
  std::vector<int> m_dots;
  int m_limit;
  Rim m_rim;
  int m_nextCell = 0;
  int64_t m_work = 0;
  int64_t m_peak = 0;
  StateTable m_current;
  StateTable m_next;
};

bool EachColourHasTwoDots(const DotPuzzle& puzzle) {
  // Element 0 counts the empty cells and is left out of the final test.
  std::vector<int> seen(static_cast<size_t>(puzzle.colours + 1), 0);
  for (int d : puzzle.dots) {
    // The range check must precede the count, which uses the value as an index.
    if (d < 0 || d > puzzle.colours) return false;
    ++seen[static_cast<size_t>(d)];
  }
  return std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 2; });
}

bool IsWellFormed(const DotPuzzle& puzzle) {
  if (puzzle.rows <= 0 || puzzle.cols <= 0 || puzzle.dots.size() != static_cast<size_t>(puzzle.CellCount())) return false;
  if (std::min(puzzle.rows, puzzle.cols) > LinkSolver::kMaxWidth) return false;
  // The colour bounds are tested first, because EachColourHasTwoDots sizes its table by the colour
  // count.
  return puzzle.colours >= 1 && puzzle.colours <= LinkSolver::kMaxColours && EachColourHasTwoDots(puzzle);
}

// The board's dots as a sweep along its longer side meets them (so that the frontier
// spans the shorter one), in one of the ways the board can be turned to that: swept from
// either end and, on a square board, from either side.
std::vector<int> TurnedDots(const DotPuzzle& puzzle, int turn) {
  const bool transpose = puzzle.cols > puzzle.rows || (puzzle.cols == puzzle.rows && turn >= 2);
  const bool flip = turn % 2 == 1;
  const int height = transpose ? puzzle.cols : puzzle.rows;
  const int width = transpose ? puzzle.rows : puzzle.cols;
  std::vector<int> dots(puzzle.dots.size());
  for (int r = 0; r < puzzle.rows; ++r) {
    for (int c = 0; c < puzzle.cols; ++c) {
      const int row = transpose ? c : r;
      const int col = transpose ? r : c;
      dots[static_cast<size_t>((flip ? height - 1 - row : row) * width + col)] = puzzle.dots[static_cast<size_t>(r * puzzle.cols + c)];
    }
  }
  return dots;
}

// The states the way round picked after the first two rows may expand on its own. A
// board it has not finished by then is raced by the other ways (each step goes to the
// way that has done least so far) until one of them finishes; a way with more than
// kMaxSweepStates alive drops out of the race.
constexpr int64_t kLeadWork = 400'000;

// How many frontier states the sweep keeps alive depends much on the way round it goes:
// by far the most come from lines that stay on the frontier for long, and which lines do
// depends on where their dots lie. A board is swept from both ends of its longer side
// and, when square, of its other side too: every way through its first row, the two
// with the fewest states through its second, and the one with fewest then on to the
// end, within kLeadWork. `afterLead`, when given, runs once when the lead way round has
// not finished the board by then; a count it returns (0 or more) settles the board.
int SweepCount(const DotPuzzle& puzzle, int limit, LinkSolverStats& out, const std::function<int()>& afterLead = {}) {
  const int height = std::max(puzzle.rows, puzzle.cols);
  const int width = std::min(puzzle.rows, puzzle.cols);
  const int turns = puzzle.rows == puzzle.cols ? 4 : 2;
  std::vector<std::unique_ptr<Sweep>> sweeps;
  for (int turn = 0; turn < turns; ++turn) sweeps.push_back(std::make_unique<Sweep>(height, width, TurnedDots(puzzle, turn), limit));
  int64_t givenUpWork = 0;
  const auto addWork = [&] {
    out.expansions += givenUpWork;
    for (const auto& each : sweeps) out.expansions += each->Work();
  };
  const auto done = [&](const Sweep& s) {
    addWork();
    out.peakStates = std::max(out.peakStates, s.Peak());
    return s.Result();
  };
  const auto byAlive = [](const auto& a, const auto& b) { return a->Alive() < b->Alive(); };
  // Every way through the first row, the better half through the second.
  for (const auto& [rows, trying] : {std::pair{1, turns}, std::pair{2, std::max(1, turns / 2)}}) {
    const int cells = std::min(rows, height) * width;
    for (int i = 0; i < trying; ++i) {
      Sweep& sweep = *sweeps[static_cast<size_t>(i)];
      while (sweep.CellsDone() < cells) {
        if (!sweep.Step()) return done(sweep);
      }
    }
    std::stable_sort(sweeps.begin(), sweeps.begin() + trying, byAlive);
  }
  const auto overfull = [](const Sweep& s) { return s.Alive() > LinkSolver::kMaxSweepStates; };
  Sweep& lead = *sweeps.front();
  while (lead.Work() < kLeadWork && !overfull(lead)) {
    if (!lead.Step()) return done(lead);
  }
  if (afterLead) {
    const int settled = afterLead();
    if (settled >= 0) {
      addWork();
      return settled;
    }
  }
  // The race: a sweep whose states grow past kMaxSweepStates is given up, and with none
  // left the board goes to the SAT search.
  for (;;) {
    auto least = sweeps.begin();
    for (auto each = sweeps.begin(); each != sweeps.end(); ++each) {
      if ((*each)->Work() < (*least)->Work()) least = each;
    }
    if (!overfull(**least)) {
      if (!(*least)->Step()) return done(**least);
      continue;
    }
    givenUpWork += (*least)->Work();
    sweeps.erase(least);
    if (sweeps.empty()) {
      out.expansions += givenUpWork;
      return -1;
    }
  }
}

enum class Counter { Pick, Sweep, Sat, Search };

// A second solution, where there is one, is soon found by the SAT search beside the known
// one; the sweep cannot stop early. So the SAT search gets a few conflicts first, and more
// once the sweep's lead way round is done and before the race of the others.
int CountBesideKnownThenSweep(const DotPuzzle& puzzle, int limit, LinkSolverStats& out, const LevelSolution& known) {
  SatBesideKnown beside(puzzle, known, limit);
  const int quick = beside.GoOn(LinkSolver::kQuickSatConflicts, out);
  if (quick >= 0) return quick;
  const int swept = SweepCount(puzzle, limit, out, [&] { return beside.GoOn(LinkSolver::kBesideAfterLeadConflicts, out); });
  return swept >= 0 ? swept : SatCountSolutions(puzzle, limit, out, &known);
}

// The solved board's lines, when they are a solution of its dots.
const LevelSolution* Trusted(const LevelSolution& solved) {
  return solved.VictoryProblems().empty() ? &solved : nullptr;
}

// `known`, when given, is one solution of the board, checked by the caller.
int Count(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats, Counter counter, const LevelSolution* known = nullptr) {
  LinkSolverStats local;
  LinkSolverStats& out = stats ? *stats : local;
  std::optional<LevelSolution> drawn;  // a solution the count found itself
  out = {};
  limit = std::clamp(limit, 1, 255);
  if (!IsWellFormed(puzzle)) return 0;
  if (counter == Counter::Pick) {
    // The search first: it settles many boards in a fraction of the others' time. A board
    // it cannot settle within its steps goes to the sweep, or to the SAT search when wide.
    const int found = SearchCountSolutions(puzzle, limit, out, LinkSolver::kSearchSteps);
    if (found >= 0) return found;
    const int width = std::min(puzzle.rows, puzzle.cols);
    // With the dots alone, a wide board first gets a solution of its own, and is then
    // counted as the generator counts the boards it draws.
    if (known == nullptr && width >= LinkSolver::kDrawFirstFromWidth) {
      drawn = SatDrawSolution(puzzle, out, LinkSolver::kDrawFirstConflicts);
      if (drawn) known = Trusted(*drawn);
    }
    if (width >= LinkSolver::kSatFromWidth) return SatCountSolutions(puzzle, limit, out, known);
    if (known != nullptr && width >= LinkSolver::kQuickSatFromWidth) return CountBesideKnownThenSweep(puzzle, limit, out, *known);
    // With no solution to count beside, the SAT search looks for a first one and then a
    // second, within a few conflicts (slower; worth it on wide boards).
    if (known == nullptr && width >= LinkSolver::kQuickSatDotsOnlyFromWidth) {
      const int quick = SatCountSolutions(puzzle, limit, out, nullptr, LinkSolver::kQuickSatDotsOnlyConflicts);
      if (quick >= 0) return quick;
    }
    counter = Counter::Sweep;
  }
  if (counter == Counter::Sat) return SatCountSolutions(puzzle, limit, out, known);
  if (counter == Counter::Search) return SearchCountSolutions(puzzle, limit, out);
  // A board whose frontier states do not die away (one with many solutions, mostly) is
  // handed to the SAT search.
  const int swept = SweepCount(puzzle, limit, out);
  return swept >= 0 ? swept : SatCountSolutions(puzzle, limit, out, known);
}

}  // namespace

int LinkSolver::CountSolutions(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats) {
  return Count(puzzle, limit, stats, Counter::Pick);
}

int LinkSolver::CountBySweep(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats) {
  return Count(puzzle, limit, stats, Counter::Sweep);
}

int LinkSolver::CountBySat(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats) {
  return Count(puzzle, limit, stats, Counter::Sat);
}

int LinkSolver::CountBySearch(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats) {
  return Count(puzzle, limit, stats, Counter::Search);
}

int LinkSolver::CountSolutions(const LevelSolution& solved, int limit, LinkSolverStats* stats) {
  return Count(solved.Puzzle(), limit, stats, Counter::Pick, Trusted(solved));
}

int LinkSolver::CountBySat(const LevelSolution& solved, int limit, LinkSolverStats* stats) {
  return Count(solved.Puzzle(), limit, stats, Counter::Sat, Trusted(solved));
}
