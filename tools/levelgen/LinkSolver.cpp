// The frontier sweep behind LinkSolver::CountSolutions.
#include "LinkSolver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "LevelSolution.h"
#include "LinkSearch.h"
#include "SatLinkCount.h"

namespace {

constexpr int kSlotBits = 6;
constexpr int kSlotsPerWord = 10;
constexpr int kMaxSlots = LinkSolver::kMaxWidth + 1;
// A label no canonical state uses: the new loose piece of a cell before renaming.
constexpr uint8_t kFreshLabel = 63;

using Slots = std::array<uint8_t, kMaxSlots>;

struct Key {
  uint64_t lo = 0;
  uint64_t hi = 0;
  bool operator==(const Key&) const = default;
};

Key Pack(const Slots& s, int slotCount) {
  Key key;
  for (int i = 0; i < slotCount; ++i) {
    uint64_t& word = i < kSlotsPerWord ? key.lo : key.hi;
    word |= static_cast<uint64_t>(s[static_cast<size_t>(i)]) << (kSlotBits * (i % kSlotsPerWord));
  }
  return key;
}

void Unpack(const Key& key, int slotCount, Slots& s) {
  for (int i = 0; i < slotCount; ++i) {
    const uint64_t word = i < kSlotsPerWord ? key.lo : key.hi;
    s[static_cast<size_t>(i)] = static_cast<uint8_t>((word >> (kSlotBits * (i % kSlotsPerWord))) & 63u);
  }
}

// Frontier states with their capped counts: dense entries and an open-addressing index.
class StateTable {
 public:
  struct Entry {
    Key key;
    uint8_t count = 0;
  };

  StateTable() { m_index.assign(1024, -1); }

  void Add(const Key& key, int count, int limit) {
    if ((m_entries.size() + 1) * 2 > m_index.size()) Grow();
    size_t pos = Slot(key);
    while (m_index[pos] >= 0) {
      Entry& e = m_entries[static_cast<size_t>(m_index[pos])];
      if (e.key == key) {
        e.count = static_cast<uint8_t>(std::min(limit, e.count + count));
        return;
      }
      pos = (pos + 1) & (m_index.size() - 1);
    }
    m_index[pos] = static_cast<int32_t>(m_entries.size());
    m_entries.push_back({key, static_cast<uint8_t>(std::min(limit, count))});
  }

  void Clear() {
    for (const Entry& e : m_entries) {
      size_t pos = Slot(e.key);
      while (m_index[pos] >= 0) {
        m_index[pos] = -1;
        pos = (pos + 1) & (m_index.size() - 1);
      }
    }
    m_entries.clear();
  }

  const std::vector<Entry>& Entries() const { return m_entries; }

 private:
  size_t Slot(const Key& key) const {
    uint64_t h = key.lo * 0x9E3779B97F4A7C15ull ^ (key.hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h) & (m_index.size() - 1);
  }

  void Grow() {
    m_index.assign(m_index.size() * 2, -1);
    for (size_t i = 0; i < m_entries.size(); ++i) {
      size_t pos = Slot(m_entries[i].key);
      while (m_index[pos] >= 0) pos = (pos + 1) & (m_index.size() - 1);
      m_index[pos] = static_cast<int32_t>(i);
    }
  }

  std::vector<Entry> m_entries;
  std::vector<int32_t> m_index;
};

// One sweep over a board whose width is at most kMaxWidth.
class Sweep {
 public:
  Sweep(int height, int width, int colours, std::vector<int> dots, int limit)
      : m_height(height), m_width(width), m_colours(colours), m_dots(std::move(dots)), m_limit(limit) {}

  int Run(LinkSolverStats& stats) {
    Slots empty{};
    m_current.Add(Pack(empty, SlotCount()), 1, m_limit);
    for (int r = 0; r < m_height; ++r) {
      for (int c = 0; c < m_width; ++c) {
        m_next.Clear();
        for (const auto& entry : m_current.Entries()) {
          Unpack(entry.key, SlotCount(), m_slots);
          ++stats.expansions;
          ExpandCell(r, c, entry.count);
        }
        std::swap(m_current, m_next);
        stats.peakStates = std::max<int64_t>(stats.peakStates, static_cast<int64_t>(m_current.Entries().size()));
        if (m_current.Entries().empty()) return 0;
      }
    }
    // Every line finished: the only state left is the empty frontier.
    const auto& finals = m_current.Entries();
    return finals.empty() ? 0 : finals.front().count;
  }

 private:
  int SlotCount() const { return m_width + 1; }
  bool IsColour(uint8_t label) const { return label >= 1 && label <= m_colours; }
  size_t LeftSlot() const { return static_cast<size_t>(m_width); }

  void ExpandCell(int r, int c, int count) {
    const auto col = static_cast<size_t>(c);
    const uint8_t up = m_slots[col];
    const uint8_t left = m_slots[LeftSlot()];
    const bool canRight = c + 1 < m_width;
    const bool canDown = r + 1 < m_height;
    const int dot = m_dots[static_cast<size_t>(r * m_width + c)];
    Slots t = m_slots;
    t[col] = 0;
    t[LeftSlot()] = 0;

    if (dot != 0) {
      const auto colour = static_cast<uint8_t>(dot);
      if (up != 0 && left != 0) return;  // a dot ends exactly one line piece
      const uint8_t in = up != 0 ? up : left;
      if (in != 0) {
        if (IsColour(in)) {
          if (in == colour) Emit(t, count);  // the line from the partner dot arrives
          return;
        }
        Rename(t, in, colour);  // a loose piece now hangs from this dot
        Emit(t, count);
        return;
      }
      EmitOneWay(t, col, colour, canRight, canDown, count);
      return;
    }

    if (up != 0 && left != 0) {
      if (!Join(t, up, left)) return;
      Emit(t, count);
      return;
    }
    const uint8_t in = up != 0 ? up : left;
    if (in != 0) {
      EmitOneWay(t, col, in, canRight, canDown, count);
      return;
    }
    if (canRight && canDown) {
      t[col] = kFreshLabel;
      t[LeftSlot()] = kFreshLabel;
      Emit(t, count);
    }
  }

  // A line enters the cell from above and from the left and the two pieces meet here.
  bool Join(Slots& t, uint8_t up, uint8_t left) const {
    const bool upColour = IsColour(up);
    const bool leftColour = IsColour(left);
    if (upColour && leftColour) return up == left;  // two halves of one colour's line
    if (upColour) {
      Rename(t, left, up);
      return true;
    }
    if (leftColour) {
      Rename(t, up, left);
      return true;
    }
    if (up == left) return false;  // the two ends of one loose piece: a closed loop
    Rename(t, left, up);
    return true;
  }

  void EmitOneWay(Slots& t, size_t col, uint8_t label, bool canRight, bool canDown, int count) {
    if (canRight) {
      t[col] = 0;
      t[LeftSlot()] = label;
      Emit(t, count);
    }
    if (canDown) {
      t[col] = label;
      t[LeftSlot()] = 0;
      Emit(t, count);
    }
  }

  void Rename(Slots& t, uint8_t from, uint8_t to) const {
    for (int i = 0; i < SlotCount(); ++i) {
      if (t[static_cast<size_t>(i)] == from) t[static_cast<size_t>(i)] = to;
    }
  }

  // Loose pieces are named in the order their first end appears, so equal frontiers
  // share one state.
  void Emit(const Slots& t, int count) {
    Slots canonical = t;
    std::array<uint8_t, 64> names{};
    uint8_t nextName = static_cast<uint8_t>(m_colours + 1);
    for (int i = 0; i < SlotCount(); ++i) {
      uint8_t& label = canonical[static_cast<size_t>(i)];
      if (label == 0 || IsColour(label)) continue;
      if (names[label] == 0) names[label] = nextName++;
      label = names[label];
    }
    m_next.Add(Pack(canonical, SlotCount()), count, m_limit);
  }

  int m_height;
  int m_width;
  int m_colours;
  std::vector<int> m_dots;
  int m_limit;
  Slots m_slots{};
  StateTable m_current;
  StateTable m_next;
};

bool EachColourHasTwoDots(const DotPuzzle& puzzle) {
  std::vector<int> seen(static_cast<size_t>(puzzle.colours + 1), 0);
  for (int d : puzzle.dots) {
    if (d < 0 || d > puzzle.colours) return false;
    ++seen[static_cast<size_t>(d)];
  }
  return std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n == 2; });
}

bool IsWellFormed(const DotPuzzle& puzzle) {
  if (puzzle.rows <= 0 || puzzle.cols <= 0 || puzzle.dots.size() != static_cast<size_t>(puzzle.CellCount())) return false;
  if (std::min(puzzle.rows, puzzle.cols) > LinkSolver::kMaxWidth) return false;
  return puzzle.colours >= 1 && puzzle.colours <= LinkSolver::kMaxColours && EachColourHasTwoDots(puzzle);
}

int SweepCount(const DotPuzzle& puzzle, int limit, LinkSolverStats& out) {
  // Sweep along the longer side so that the frontier spans the shorter one.
  const bool transpose = puzzle.cols > puzzle.rows;
  const int height = transpose ? puzzle.cols : puzzle.rows;
  const int width = transpose ? puzzle.rows : puzzle.cols;
  std::vector<int> dots(puzzle.dots.size());
  for (int r = 0; r < puzzle.rows; ++r) {
    for (int c = 0; c < puzzle.cols; ++c) {
      const int to = transpose ? c * width + r : r * width + c;
      dots[static_cast<size_t>(to)] = puzzle.dots[static_cast<size_t>(r * puzzle.cols + c)];
    }
  }
  Sweep sweep(height, width, puzzle.colours, std::move(dots), limit);
  return sweep.Run(out);
}

enum class Counter { Pick, Sweep, Sat, Search };

// `known`, when given, is one solution of the board, checked by the caller.
int Count(const DotPuzzle& puzzle, int limit, LinkSolverStats* stats, Counter counter, const LevelSolution* known = nullptr) {
  LinkSolverStats local;
  LinkSolverStats& out = stats ? *stats : local;
  out = {};
  limit = std::clamp(limit, 1, 255);
  if (!IsWellFormed(puzzle)) return 0;
  if (counter == Counter::Pick) {
    // The search first: it settles most boards in a fraction of the others' time. A board
    // it cannot settle within its steps goes to the sweep when narrow, else to the SAT
    // search, whose time grows more slowly with the board.
    const int64_t steps =
        puzzle.CellCount() <= LinkSolver::kLargeBoardCells ? LinkSolver::kSearchSteps : LinkSolver::kSearchStepsLarge;
    const int found = SearchCountSolutions(puzzle, limit, out, steps);
    if (found >= 0) return found;
    counter = std::min(puzzle.rows, puzzle.cols) >= LinkSolver::kSatFromWidth ? Counter::Sat : Counter::Sweep;
  }
  if (counter == Counter::Sat) return SatCountSolutions(puzzle, limit, out, known);
  if (counter == Counter::Search) return SearchCountSolutions(puzzle, limit, out);
  return SweepCount(puzzle, limit, out);
}

// The solved board's lines, when they are a solution of its dots.
const LevelSolution* Trusted(const LevelSolution& solved) {
  return solved.VictoryProblems().empty() ? &solved : nullptr;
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
