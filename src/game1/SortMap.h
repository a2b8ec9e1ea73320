// A board cell and its number, sorted to find the lowest cell for the heart.
#pragma once

struct SortMap {
  int idx = 0;
  int number = 0;
};
