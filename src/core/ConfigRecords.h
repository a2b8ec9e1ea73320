// The rows of the configuration tables, filled from JSON by exact field name.
// A key that a row lacks leaves its field at the default below: 0, or empty text.
#pragma once

#include <string>

#include "platform/JsonRecords.h"

// One player level.
struct TPlayer {
  int ID = 0;    // the level
  int Lv = 0;    // the level number as data
  int Exp = 0;   // experience to pass this level (strictly more is needed)
  int Item = 0;  // diamonds for reaching this level
};
NUMBROOK_JSON_RECORD(TPlayer, ID, Lv, Exp, Item)

// One weighted entry of the draw of a new life number.
struct TLife {
  int ID = 0;
  int Number = 0;
  int Percent = 0;  // weight in the draw
};
NUMBROOK_JSON_RECORD(TLife, ID, Number, Percent)

// One tier of an achievement chain.
struct TAchive {
  int ID = 0;
  int Type = 0;   // achievement kind, 1 to 6
  int Next = 0;   // ID of the following tier, 0 for the last
  int Value = 0;  // the count to reach
  int Item = 0;   // diamonds on claiming
  std::string Title;
  std::string Desc;
};
NUMBROOK_JSON_RECORD(TAchive, ID, Type, Next, Value, Item, Title, Desc)

// One daily task.
struct TTask {
  int ID = 0;
  int Value = 0;
  int Item = 0;
  std::string Desc;
};
NUMBROOK_JSON_RECORD(TTask, ID, Value, Item, Desc)

// One day of the login-reward cycle.
struct TActivity {
  int ID = 0;  // the streak day
  int Item = 0;
  std::string Desc;
};
NUMBROOK_JSON_RECORD(TActivity, ID, Item, Desc)

// One named sound effect or music clip.
struct TSound {
  std::string ID;  // the name callers use, e.g. "sound_eff_achive"
  int Type = 0;
  std::string Path;  // resource path of the clip
};
NUMBROOK_JSON_RECORD(TSound, ID, Type, Path)

// One text in every language.
struct TLanguage {
  std::string ID;  // the text key, e.g. "TXT_NO_50016"
  std::string L_ZH_CN;
  std::string L_ZH_TW;
  std::string L_EN;
  std::string L_ID;
  std::string L_HI;
  std::string L_PT;
  std::string L_JP;
  std::string L_RU;
};
NUMBROOK_JSON_RECORD(TLanguage, ID, L_ZH_CN, L_ZH_TW, L_EN, L_ID, L_HI, L_PT, L_JP, L_RU)

// One Game 3 category.
struct G3CateroryModel {
  int ID = 0;
  int Lv = 0;
  int Star = 0;
  int Count = 0;
  std::string Lang;  // text key of the category's description
};
NUMBROOK_JSON_RECORD(G3CateroryModel, ID, Lv, Star, Count, Lang)

// One Game 3 level.
struct LevelModel {
  int ID = 0;
  int Next = 0;
  int Level = 0;
  int G003 = 0;  // ID of the category the level belongs to
  int Row = 0;
  int Col = 0;
  int Target = 0;
  std::string Maps;  // the level's map text
  int Award = 0;
};
NUMBROOK_JSON_RECORD(LevelModel, ID, Next, Level, G003, Row, Col, Target, Maps, Award)
