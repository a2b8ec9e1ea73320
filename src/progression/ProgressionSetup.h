// Hooks the progression into the start-up object: the stores, the streak, the daily timer.
#pragma once

class Main;

class ProgressionSetup {
 public:
  // Registers, on `main`: AchiveData and TaskData after the profile (and the dots' first
  // check), then LoginData, then GlobalTimer, and GlobalTimer's tick on every frame.
  static void Install(Main& main);
};
