// The text of the two level tables, one record per line, in a fixed spelling so that the
// same pack always gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include "PackBuilder.h"
#include "PackPlan.h"

class PackWriter {
 public:
  // "Config/G00301": ID, Next, Level, G003, Row, Col, Target, Maps, Award.
  static std::string LevelTable(const std::vector<PackLevel>& levels);
  // "Config/G003": ID, Lv, Star, Count, Lang.
  static std::string CategoryTable(const std::vector<CategoryPlan>& categories);
};
