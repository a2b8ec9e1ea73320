// Parsing and checking the dot-puzzle map text.
#include "game3/G3LevelMap.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include <fmt/format.h>

namespace {

// Turns a level's map text into solution lines and checks them. Parse cuts the text into {colour,
// order} pairs, SolutionLines groups them by colour, sorts each group and has PutInLineOrder move
// the dots to the ends, and FindProblem runs both before handing the lines to LineProblem. The
// first problem found ends the check and comes back as text. SolutionLines does not validate, so
// its lines are known to be unbroken chains only for a level that FindProblem has passed.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

// The parts are views into `text`, so its storage must outlive them. There is one more part than
// there are separators: an empty text gives one empty part, which is why Parse rejects an empty
// map.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal integer with blanks around it and an optional sign.
std::optional<int> ParseNumber(std::string_view text) {
  text = Trim(text);
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // std::from_chars takes a minus but no plus, so the plus is removed above. Without this test
  // "+-5" would then read as -5.
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Refuses trailing characters, as in "12x", and values that do not fit an int.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Puts a colour's list (sorted by order, dots first) into line order: the dot the first
// line cell touches starts it, the other dot closes it.
void PutInLineOrder(G3LevelMap::Line& line, int col) {
  if (line.size() < 3) return;
  const int firstDot = line[0][0];
  const int secondDot = line[1][0];
  const int firstCell = line[2][0];
  const int lastCell = line.back()[0];
  bool startAtFirst = G3LevelMap::AreNeighbours(firstCell, firstDot, col);
  const bool startAtSecond = G3LevelMap::AreNeighbours(firstCell, secondDot, col);
  // A first line cell between both dots: the far end decides which dot the line needs last.
  if (startAtFirst && startAtSecond) startAtFirst = G3LevelMap::AreNeighbours(lastCell, secondDot, col);
  if (startAtFirst) {
    // Dots A, B and then the cells become A, cells, B. With 3 columns, dots 0 and 2 and line cell
    // 1, the list 0, 2, 1 turns into 0, 1, 2.
    std::rotate(line.begin() + 1, line.begin() + 2, line.end());
  } else if (startAtSecond) {
    // A, B, cells become B, cells, A. When the first cell touches neither dot the list stays as
    // sorted, and LineProblem then finds the break.
    std::rotate(line.begin(), line.begin() + 1, line.end());
  }
}

std::optional<std::string> LineProblem(const G3LevelMap::Line& line, int colour, int col) {
  // The count has to come first: PutInLineOrder takes the first two entries for dots without
  // checking, so the later tests mean something only with exactly two.
  const auto dots = std::count_if(line.begin(), line.end(), [](const auto& cell) { return cell[2] == 0; });
  if (dots != 2) return fmt::format("colour {} has {} dots instead of 2", colour, dots);
  if (line.size() < 3) return fmt::format("colour {} has no line cell between its dots", colour);
  // In line order the line cells are line[1] to line[size - 2], by ascending order.
  for (size_t i = 2; i + 1 < line.size(); ++i) {
    // Sorting has put equal orders side by side, so comparing adjacent cells is enough. Gaps pass:
    // orders 1 and 3 are accepted.
    if (line[i][2] == line[i - 1][2])
      return fmt::format("colour {} has two line cells of order {}", colour, line[i][2]);
  }
  for (size_t i = 1; i < line.size(); ++i) {
    const auto& before = line[i - 1];
    const auto& cell = line[i];
    if (!G3LevelMap::AreNeighbours(before[0], cell[0], col))
      return fmt::format("colour {}: cells {} and {} follow each other on its line but do not touch", colour,
                         before[0], cell[0]);
  }
  return std::nullopt;
}

}  // namespace

bool G3LevelMap::AreNeighbours(int a, int b, int col) {
  if (col <= 0) return false;
  const int rowA = a / col;
  const int rowB = b / col;
  const int colA = a % col;
  const int colB = b % col;
  // Comparing rows and columns instead of indices keeps row ends apart: with 5 columns, cells 4
  // and 5 are 1 + 4 = 5 steps apart.
  return std::abs(rowA - rowB) + std::abs(colA - colB) == 1;
}

std::optional<std::vector<G3LevelMap::Pair>> G3LevelMap::Parse(std::string_view maps, std::string* error) {
  std::string text(maps);
  ReplaceAll(text, "[[", "");
  ReplaceAll(text, "]]", "");

  // Split at "],[" itself rather than at a stand-in character, so that a number's sign
  // ("+1") cannot be taken for a separator.
  std::vector<Pair> pairs;
  // A blank inside the separator, as in "], [", leaves two entries in one piece, which then fails
  // the two-number test.
  const std::vector<std::string_view> pieces = SplitAt(text, "],[");
  pairs.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<std::string_view> numbers = SplitAt(pieces[i], ",");
    const std::optional<int> c = numbers.size() == 2 ? ParseNumber(numbers[0]) : std::nullopt;
    const std::optional<int> o = numbers.size() == 2 ? ParseNumber(numbers[1]) : std::nullopt;
    if (!c || !o) {
      SetError(error, fmt::format("entry {} (\"{}\") is not two numbers", i, pieces[i].substr(0, 24)));
      return std::nullopt;
    }
    pairs.push_back({*c, *o});
  }
  return pairs;
}

std::vector<G3LevelMap::Line> G3LevelMap::SolutionLines(const std::vector<Pair>& pairs, int row, int col,
                                                        int target) {
  std::vector<Line> lines(static_cast<size_t>(std::max(target, 0)));
  const int cells = std::min(static_cast<int>(pairs.size()), row * col);
  for (int i = 0; i < cells; ++i) {
    const auto [c, o] = pairs[static_cast<size_t>(i)];
    if (c < 1 || c > target) continue;
    lines[static_cast<size_t>(c - 1)].push_back({i, c, o});
  }
  for (Line& line : lines) {
    // The sort is stable so that the two dots, both of order 0, stay in cell order at the front,
    // where PutInLineOrder looks for them.
    std::stable_sort(line.begin(), line.end(), [](const PathCell& a, const PathCell& b) { return a[2] < b[2]; });
    PutInLineOrder(line, col);
  }
  return lines;
}

std::optional<std::string> G3LevelMap::FindProblem(const LevelModel& level) {
  if (level.Row < 1 || level.Row > kMaxSide || level.Col < 1 || level.Col > kMaxSide)
    return fmt::format("board of {} x {} cells (rows and columns must be 1 to {})", level.Row, level.Col, kMaxSide);
  if (level.Target < 1) return fmt::format("Target is {}; a level needs at least one colour", level.Target);

  std::string error;
  const std::optional<std::vector<Pair>> pairs = Parse(level.Maps, &error);
  if (!pairs) return "Maps does not parse: " + error;
  // The side limits checked above keep this product at 4096 or less.
  const int cells = level.Row * level.Col;
  if (static_cast<int>(pairs->size()) != cells)
    return fmt::format("Maps has {} entries for {} cells", pairs->size(), cells);
  for (size_t i = 0; i < pairs->size(); ++i) {
    const auto [c, o] = (*pairs)[i];
    if (c < 1 || c > level.Target) return fmt::format("cell {} has colour {} (colours are 1 to {})", i, c, level.Target);
    // A negative order would sort ahead of the dots and upset the layout PutInLineOrder expects.
    if (o < 0) return fmt::format("cell {} has order {}", i, o);
  }

  const std::vector<Line> lines = SolutionLines(*pairs, level.Row, level.Col, level.Target);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (auto problem = LineProblem(lines[k], static_cast<int>(k) + 1, level.Col)) return problem;
  }
  return std::nullopt;
}
