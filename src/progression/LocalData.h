// One progress entry of the achievement or task store, as four stored numbers.
#pragma once

struct LocalData {
  int type = 0;    // achievement kind 1 to 6, -1 for a task; 0 means nothing is stored
  int value = 0;   // progress so far (today's, for a task)
  int key = 0;     // ID of the current TAchive tier, or of the TTask
  int status = 0;  // -1 in progress, -2 claimable, -3 claimed

  bool operator==(const LocalData&) const = default;
};
