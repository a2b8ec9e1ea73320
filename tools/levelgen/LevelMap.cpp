// Reading, writing and checking a level's map text.
#include "LevelMap.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>

namespace {

// Turns map text into entries and back, and checks whether entries describe proper lines. Parse
// goes from text to pieces to numbers and judges only the form and the entry count; colours and
// orders are left to InvariantProblems, so a parsed map can still be unsound. ReplaceAll resumes
// behind the text it put in, so replacements are not searched again, and its search string must
// not be empty or it would match forever.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

// Empty pieces are kept: "1,,2" gives three and an empty text gives one, so a missing number shows
// up as a bad piece. The pieces are views, so the text behind them must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t pos = text.find(separator); pos != std::string_view::npos; pos = text.find(separator, start)) {
    pieces.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// A decimal integer with optional surrounding blanks and a leading sign.
std::optional<int> ParseNumber(std::string_view piece) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first character it can't use, so "12x" is caught by comparing the end.
  // A value too large for int is reported through ec.
  if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
  return value;
}

// Compares rows and columns because cell numbers run on across row ends: on 5 columns, cells 4 and
// 5 differ by 1 but are not neighbours. A cell is not adjacent to itself, nor to a diagonal one.
bool Adjacent(int a, int b, int cols) {
  const int ra = a / cols, ca = a % cols, rb = b / cols, cb = b % cols;
  return std::abs(ra - rb) + std::abs(ca - cb) == 1;
}

}  // namespace

// Two entries give "[[1,0],[1,1]]", which Parse can read back given a matching board size. No
// entries give "[]", which Parse refuses.
std::string LevelMap::Format() const {
  std::string text = "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += ',';
    text += '[';
    text += std::to_string(entries[i].c);
    text += ',';
    text += std::to_string(entries[i].o);
    text += ']';
  }
  text += ']';
  return text;
}

// "[[1,0],[1,1]]" is cut to "1,0],[1,1", then to "1,0+1,1", and split into one piece per entry. On
// success `error` is left as it was.
std::optional<LevelMap> LevelMap::Parse(std::string_view text, int rows, int cols, std::string& error) {
  if (rows <= 0 || cols <= 0) {
    error = "the board has no cells";
    return std::nullopt;
  }
  // The length is tested first because size() - 2 would wrap around on a shorter text. Four
  // characters also keep the opening and closing pairs from overlapping.
  if (text.size() < 4 || text.substr(0, 2) != "[[" || text.substr(text.size() - 2) != "]]") {
    error = "the map must begin with \"[[\" and end with \"]]\"";
    return std::nullopt;
  }
  std::string body = ReplaceAll(ReplaceAll(std::string(text), "[[", ""), "]]", "");
  body = ReplaceAll(body, "],[", "+");
  LevelMap map;
  map.rows = rows;
  map.cols = cols;
  for (std::string_view piece : Split(body, '+')) {
    const auto numbers = Split(piece, ',');
    // The size test guards the indexing: a piece without exactly two parts yields nullopt for both
    // numbers and ends in the error below.
    const auto c = numbers.size() == 2 ? ParseNumber(numbers[0]) : std::nullopt;
    const auto o = numbers.size() == 2 ? ParseNumber(numbers[1]) : std::nullopt;
    if (!c || !o) {
      // The number of entries read so far is also the index of the failing one, counted from 0.
      error = "entry " + std::to_string(map.entries.size()) + " is not two numbers: \"" + std::string(piece) + "\"";
      return std::nullopt;
    }
    map.entries.push_back({*c, *o});
  }
  if (map.entries.size() != static_cast<size_t>(rows * cols)) {
    error = "the map has " + std::to_string(map.entries.size()) + " entries for " + std::to_string(rows * cols) +
            " cells";
    return std::nullopt;
  }
  return map;
}

// Sorts the cells into dots and line cells by colour, then checks each colour alone. Breaches are
// gathered rather than stopping at the first, but a wrong entry count ends the check at once,
// since cell numbers would no longer match the board. `target` must not be negative.
std::vector<std::string> LevelMap::InvariantProblems(int target) const {
  std::vector<std::string> problems;
  const int cells = rows * cols;
  if (static_cast<int>(entries.size()) != cells) {
    problems.push_back("the map has " + std::to_string(entries.size()) + " entries for " + std::to_string(cells) +
                       " cells");
    return problems;
  }
  // One slot more than there are colours, so a colour indexes directly and slot 0 stays empty.
  std::vector<std::vector<int>> dots(static_cast<size_t>(target + 1)), lineCells(static_cast<size_t>(target + 1));
  for (int i = 0; i < cells; ++i) {
    const MapEntry& e = entries[static_cast<size_t>(i)];
    // Such a cell is reported and left out, which keeps the indexing below in range. Its colour
    // may then be reported again for a missing dot or a broken line.
    if (e.c < 1 || e.c > target || e.o < 0) {
      problems.push_back("cell " + std::to_string(i) + " has colour " + std::to_string(e.c) + " and order " +
                         std::to_string(e.o));
      continue;
    }
    (e.o == 0 ? dots : lineCells)[static_cast<size_t>(e.c)].push_back(i);
  }
  for (int colour = 1; colour <= target; ++colour) {
    const std::string name = "colour " + std::to_string(colour);
    const auto& d = dots[static_cast<size_t>(colour)];
    auto line = lineCells[static_cast<size_t>(colour)];
    // The checks below read d[0] and d[1], so the colour can't be examined further.
    if (d.size() != 2) {
      problems.push_back(name + " has " + std::to_string(d.size()) + " dots");
      continue;
    }
    if (line.empty()) {
      problems.push_back(name + " has no line cell");
      continue;
    }
    if (Adjacent(d[0], d[1], cols)) problems.push_back(name + " has neighbouring dots");
    // Sorting brings equal orders together, so comparing neighbours finds every repeat. Only the
    // relative order matters here: orders 1, 2, 5 pass if their cells touch in turn.
    std::sort(line.begin(), line.end(), [this](int a, int b) {
      return entries[static_cast<size_t>(a)].o < entries[static_cast<size_t>(b)].o;
    });
    for (size_t k = 1; k < line.size(); ++k) {
      const auto& before = entries[static_cast<size_t>(line[k - 1])];
      const auto& after = entries[static_cast<size_t>(line[k])];
      if (before.o == after.o) problems.push_back(name + " repeats order " + std::to_string(after.o));
      if (!Adjacent(line[k - 1], line[k], cols)) {
        problems.push_back(name + " breaks between orders " + std::to_string(before.o) + " and " +
                           std::to_string(after.o));
      }
    }
    // Dots were collected in row-major order, so d[0] is the lower cell and not necessarily where
    // the orders begin. On 3 columns with dots 0 and 8, the line cells 5, 2, 1 start beside 8 and
    // end beside 0, which only the backward test accepts.
    const bool forward = Adjacent(line.front(), d[0], cols) && Adjacent(line.back(), d[1], cols);
    const bool backward = Adjacent(line.front(), d[1], cols) && Adjacent(line.back(), d[0], cols);
    if (!forward && !backward) problems.push_back(name + " does not run from one dot to the other");
  }
  return problems;
}
