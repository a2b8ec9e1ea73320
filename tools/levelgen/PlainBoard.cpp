// Reading plain-text boards: row by row, checking widths and that every dot has a partner.
#include "PlainBoard.h"

#include <array>
#include <cctype>
#include <vector>

#include <fmt/format.h>

namespace {

// What is known of one character: how often it came up, the 1-based place of its first dot, kept
// for the error about a missing partner, and its colour number.
struct Seen {
  int count = 0;
  int line = 0;
  int column = 0;
  int colour = 0;
};

// The views point into the given text, which must outlive them. A '\r' before the line break is
// dropped, and so are blank lines at the end; a blank line between rows stays and fails the width
// check.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The cast matters: std::isprint is undefined for a negative char, which bytes above 0x7F can be.
std::string Shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isprint(u) ? fmt::format("'{}'", c) : fmt::format("byte 0x{:02X}", u);
}

}  // namespace

std::variant<DotPuzzle, PlainBoardError> PlainBoard::Parse(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) return PlainBoardError{1, 1, "no rows"};
  if (static_cast<int>(lines.size()) > kMaxSide) return PlainBoardError{kMaxSide + 1, 1, fmt::format("more than {} rows", kMaxSide)};
  DotPuzzle puzzle;
  puzzle.rows = static_cast<int>(lines.size());
  puzzle.cols = static_cast<int>(lines.front().size());
  // Reached when the text starts with a blank line and a row follows later.
  if (puzzle.cols == 0) return PlainBoardError{1, 1, "an empty row"};
  if (puzzle.cols > kMaxSide) return PlainBoardError{1, kMaxSide + 1, fmt::format("more than {} columns", kMaxSide)};
  std::array<Seen, 256> seen{};
  for (int r = 0; r < puzzle.rows; ++r) {
    const std::string_view line = lines[static_cast<size_t>(r)];
    if (static_cast<int>(line.size()) != puzzle.cols) {
      // The column is the first one where the two rows differ in length: with 5 cells in the first
      // row, a row of 3 gives column 4 and a row of 7 gives column 6.
      return PlainBoardError{r + 1, std::min(static_cast<int>(line.size()), puzzle.cols) + 1,
                             fmt::format("{} cells in this row, {} in the first", line.size(), puzzle.cols)};
    }
    for (int c = 0; c < puzzle.cols; ++c) {
      const char ch = line[static_cast<size_t>(c)];
      if (ch == '.') {
        puzzle.dots.push_back(0);
        continue;
      }
      if (!std::isalnum(static_cast<unsigned char>(ch))) {
        return PlainBoardError{r + 1, c + 1, fmt::format("{} is neither '.' nor a letter or digit", Shown(ch))};
      }
      Seen& dot = seen[static_cast<unsigned char>(ch)];
      if (++dot.count > 2) return PlainBoardError{r + 1, c + 1, fmt::format("a third dot '{}'", ch)};
      // Colours count from 1, since 0 marks an empty cell. In "ba" over "ba", b becomes 1 and a
      // becomes 2; the second b finds its entry filled and reuses 1.
      if (dot.count == 1) dot = {1, r + 1, c + 1, ++puzzle.colours};
      puzzle.dots.push_back(dot.colour);
    }
  }
  // Only the whole board can show that a partner is absent. The search goes by byte value, so with
  // both 'a' and 'B' unpaired, 'B' is reported even if 'a' comes first on the board.
  for (size_t ch = 0; ch < seen.size(); ++ch) {
    if (seen[ch].count == 1) {
      return PlainBoardError{seen[ch].line, seen[ch].column, fmt::format("the dot '{}' has no partner", static_cast<char>(ch))};
    }
  }
  if (puzzle.colours == 0) return PlainBoardError{1, 1, "no dots"};
  return puzzle;
}
