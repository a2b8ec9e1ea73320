// One cell moved by a column's compaction: its value went from srcIdx to dstIdx.
#pragma once

struct sDropData {
  int srcIdx = 0;
  int dstIdx = 0;

  bool operator==(const sDropData&) const = default;
};
