// Dot boards in the common plain-text form: one line per row, `.` for an empty cell and a
// letter or digit for each dot, its partner written with the same character.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "DotPuzzle.h"

struct PlainBoardError {
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  std::string reason;
};

class PlainBoard {
 public:
  // Rows and columns up to this many.
  static constexpr int kMaxSide = 40;

  // The board, colours numbered in the order their first dot appears; or where and why
  // the text is not a board.
  static std::variant<DotPuzzle, PlainBoardError> Parse(std::string_view text);
};
