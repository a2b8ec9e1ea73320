// A cell coordinate of the path-finding grid.
#pragma once

struct AVec2 {
  int x = 0;
  int y = 0;

  friend bool operator==(const AVec2&, const AVec2&) = default;
};
