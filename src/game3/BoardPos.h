// A pointer position in board coordinates: origin at the board's centre, y up.
#pragma once

struct BoardPos {
  float x = 0.0f;
  float y = 0.0f;
};
