// The game's numeric constants and the names of its stored keys.
#pragma once

#include <array>

class Constant {
 public:
  static constexpr int CONSTANT_MAXLV = 120;
  static constexpr int CONSTANT_MAX_BLOOD = 5;

  static constexpr int CONSATNT_ACHIVE_TYPE_1 = 1;  // levels gained
  static constexpr int CONSATNT_ACHIVE_TYPE_2 = 2;  // cells cleared by merges
  static constexpr int CONSATNT_ACHIVE_TYPE_3 = 3;  // highest number made in Game 1
  static constexpr int CONSATNT_ACHIVE_TYPE_4 = 4;  // props used in Game 1
  static constexpr int CONSATNT_ACHIVE_TYPE_5 = 5;  // best score
  static constexpr int CONSATNT_ACHIVE_TYPE_6 = 6;  // highest number made in Game 2

  static constexpr int CONSATNT_CONSUME_BASE = 100;  // a continue's price, doubled per continue bought
  static constexpr float CONSATNT_ADS_MAXTIME = 600.0f;
  static constexpr int CONSATNT_VEDIO_AWARDS = 5;
  static constexpr int CONSATNT_SHARE_AWARDS = 5;
  static constexpr int CONSATNT_RELIFE = 100;

  static constexpr int SWITCH_CLOSE = 0;
  static constexpr int SWITCH_OPEN = 1;

  // Diamond price of prop 1, 2 and 3, indexed by prop id minus one.
  static constexpr std::array<int, 3> COMMON_CONFIG_PROP = {100, 300, 200};

  // Keys of the profile.
  static constexpr const char* LOCAL_DATA_INITTIME = "LocalData_InitTime";
  static constexpr const char* LOCAL_DATA_DIAMOND = "LocalData_Diamond";
  static constexpr const char* LOCAL_DATA_LEVEL = "LocalData_Lv";
  static constexpr const char* LOCAL_DATA_EXP = "LocalData_Exp";
  static constexpr const char* LOCAL_GAMEID = "LocalData_GameId";
  static constexpr const char* LOCAL_OLDGAME = "LocalData_OldGame";
  static constexpr const char* LOCAL_OLDLIFE = "LocalData_OldLife";
  static constexpr const char* LOCAL_OLDPOSX = "LocalData_OldPosX";
  static constexpr const char* LOCAL_OLDPOSY = "LocalData_OldPosY";
  static constexpr const char* LOCAL_OLDSCORE = "LocalData_OldScore";
  static constexpr const char* LOCAL_RECORD_SCORE = "LocalData_Record_Score";
  static constexpr const char* LOCAL_G003_RECORD_SCORE = "LocalData_G003_Record_Score_";  // + category id
  static constexpr const char* LOCAL_FIRSTGAME = "LocalData_FirstGame";
  static constexpr const char* LOCAL_ISFRISTFINISH = "LocalData_IsFirstFinish";
  static constexpr const char* LOCALDATA_FIRSTSHARE = "LocalData_FirstShare";
  static constexpr const char* LOCALDATA_SKIN_ID = "LocalData_SkinID";
  static constexpr const char* LOCALDATA_SKIN_DATA = "LocalData_SkinData";
  static constexpr const char* LOCALDATA_SKIN_FREE_TIME = "LocalData_SkinFreeTime";

  // Keys of the progress stores: "LocalData_Achive_{0}" (kind), "LocalData_Task_{0}" (task id).
  static constexpr const char* LOCAL_ACHIVE = "LocalData_Achive";
  static constexpr const char* LOCAL_TASK = "LocalData_Task";

  // Keys of the login streak and the daily timer.
  static constexpr const char* LOCAL_TIMER = "LocalData_Timer";
  static constexpr const char* LOCAL_SERIALLOGIN = "LocalData_SerialLogin";
  static constexpr const char* LOCAL_SIGNINDATA = "LocalData_SignData";
  static constexpr const char* LOCAL_LASTLOGIN = "LocalData_LastLogin";

  // Keys of the audio switches and the language.
  static constexpr const char* LOCAL_SWITCH_MUSIC = "LocalData_Music";
  static constexpr const char* LOCAL_SWITCH_EFFECT = "LocalData_Effect";
  // Accessibility switches (int 0/1, default 0): reduced motion and Game 3's colour labels.
  static constexpr const char* LOCAL_REDUCED_MOTION = "LocalData_ReducedMotion";
  static constexpr const char* LOCAL_COLOR_AID = "LocalData_ColorAid";
  static constexpr const char* LOCAL_LANUAGE_ID = "LocalData_LanguageId";

  // Keys of the first-play guides.
  static constexpr const char* LOCALDATA_GUIDEKEY_01 = "LocalData_guide_game01";
  static constexpr const char* LOCALDATA_GUIDEKEY_0102 = "LocalData_guide_game0102";
  static constexpr const char* LOCALDATA_GUIDEKEY_02 = "LocalData_guide_game02";
};
