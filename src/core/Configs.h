// The ten configuration tables, loaded from the JSON text resources at start-up.
//
// Each resource is a JSON array of rows; the numeric tables are keyed by the decimal text
// of the row's ID, the sound and language tables by their text ID as written. A resource
// that is missing or does not parse is a packaging fault: the loader throws
// platform::ResourceError naming it, and start-up stops there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/ConfigTable.h"
#include "platform/JsonRecords.h"

class Configs {
 public:
  // All ten tables, in this order: players, lives, Game 2 lives, achievements, tasks,
  // login days, sounds, texts, Game 3 categories, Game 3 levels.
  static void LoadConfig();

  static void LoadPlayers();
  static void LoadLifes();
  static void LoadLifes2();
  static void LoadAchives();
  static void LoadTasks();
  static void LoadActivity();
  static void LoadSound();
  static void LoadLanguage();
  static void LoadG003();
  static void LoadG00301();

  // The rows of a table's text (a bare JSON array), read as `{ "Array": <text>}`.
  template <typename T>
  static std::vector<T> GetJsonArray(std::string_view json, std::string_view resource = "(text)") {
    return platform::ReadRecordArray<T>(resource, json);
  }

  static inline ConfigTable<TPlayer> TPlayers;
  static inline ConfigTable<TLife> TLifes;
  static inline ConfigTable<TLife> TLifes2;
  static inline ConfigTable<TAchive> TAchives;
  static inline ConfigTable<TTask> TTasks;
  static inline ConfigTable<TActivity> TActivitys;
  static inline ConfigTable<TSound> TSounds;
  static inline ConfigTable<TLanguage> TLanguages;
  static inline ConfigTable<G3CateroryModel> TG003;  // the Game 3 categories
  static inline ConfigTable<LevelModel> TG00301;     // the Game 3 levels
};
