// The categories of the shipped level pack.
#include "PackPlan.h"

std::vector<CategoryPlan> PackPlan::Standard() {
  // id, lv, star, size, colours (first half, second half), count, award, lang[, second half's size]
  return {
      {301, 1, 0, 5, 5, 4, 30, 10, "TXT_NO_73001"},   {302, 2, 1, 6, 7, 6, 30, 12, "TXT_NO_73002"},
      {303, 3, 1, 6, 6, 5, 30, 14, "TXT_NO_73003"},   {304, 4, 2, 7, 8, 7, 30, 16, "TXT_NO_73004"},
      {305, 5, 2, 7, 7, 6, 30, 18, "TXT_NO_73005"},   {306, 6, 3, 8, 9, 8, 30, 20, "TXT_NO_73006"},
      {307, 7, 3, 8, 8, 7, 30, 22, "TXT_NO_73007"},   {308, 8, 4, 9, 10, 9, 30, 24, "TXT_NO_73008"},
      {309, 9, 4, 9, 9, 8, 30, 26, "TXT_NO_73009"},   {310, 10, 5, 10, 10, 9, 30, 30, "TXT_NO_73010"},
      {311, 11, 5, 11, 11, 11, 30, 34, "TXT_NO_73011", 12},
  };
}
