// Fuzzes the readers of the stored texts (numbers and lists, dates, score lists, records,
// skins, the saved game, the achievement and task entries, the login streak and the daily
// timer): the text is put under every text key of an in-memory store and read back through
// the game's own functions. A text of several lines gives each key a line of its own in
// turn, so entries that only make sense together (a streak and its date) are reached too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/GM.h"
#include "core/StoredText.h"
#include "core/Configs.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "progression/AchiveData.h"
#include "progression/GlobalTimer.h"
#include "progression/LoginData.h"
#include "progression/TaskData.h"

namespace {

// The shipped achievement and task tables, read once: the entries are checked against them.
void LoadTables() {
  platform::Resources::SetRoot(NUMBROOK_FUZZ_ASSETS);
  Configs::LoadAchives();
  Configs::LoadTasks();
}

// Every stored key of the progression, each given a line of the input in turn.
void StoreProgression(platform::KeyValueStore& store, const std::vector<std::string_view>& lines) {
  size_t next = 0;
  auto put = [&](const std::string& key) { store.SetString(key, lines[next++ % lines.size()]); };
  for (const auto& entry : Configs::TAchives) put(AchiveData::GetLocalKey(entry.second.Type));
  for (const auto& entry : Configs::TTasks) put(TaskData::GetLocalKey(entry.second.ID));
  for (const char* key : {Constant::LOCAL_SIGNINDATA, Constant::LOCAL_LASTLOGIN, Constant::LOCAL_TIMER}) put(key);
  const auto count = StoredText::ParseInt(lines[next % lines.size()]);
  store.SetInt(Constant::LOCAL_SERIALLOGIN, count.value_or(0));
}

// Reads the progression back and works it a little: progress, claims and a day's turn.
void ReadProgression() {
  AchiveData::Initialize();
  AchiveData& achives = AchiveData::GetInstance();
  for (int type = 0; type <= 7; ++type) {
    (void)achives.Get(type);
    achives.Add(type, 1, true);
    (void)achives.Finish(type);
  }
  TaskData::Initialize();
  TaskData& tasks = TaskData::GetInstance();
  for (const auto& entry : Configs::TTasks) {
    tasks.Add(entry.second.ID, 1, true);
    (void)tasks.Finish(entry.second.ID);
  }
  LoginData& login = LoginData::GetInstance();
  (void)login.GetSignInData();
  (void)login.GetSerialStatus();
  (void)login.HasClaimableDay();
  (void)login.GetLastLoginTime();
  login.RunSerialDay();
  (void)GlobalTimer::GetInstance().GetLocalTime();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::off);
    LoadTables();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)StoredText::Split(text);
  (void)StoredText::ParseInt(text);
  (void)StoredText::ParseInts(text, 3);
  (void)platform::ParseDate(text);

  auto store = platform::KeyValueStore::OpenInMemory();
  platform::KeyValueStore::Install(store.get());
  for (const char* key : {Constant::LOCAL_DATA_INITTIME, Constant::LOCAL_OLDSCORE, Constant::LOCAL_RECORD_SCORE,
                          Constant::LOCALDATA_SKIN_DATA, Constant::LOCALDATA_SKIN_FREE_TIME, Constant::LOCAL_OLDGAME,
                          Constant::LOCAL_OLDLIFE}) {
    store->SetString(key, text);
  }
  store->SetString(std::string(Constant::LOCAL_G003_RECORD_SCORE) + "1", text);
  GM& gm = GM::GetInstance();
  gm.LoadLocalData();
  (void)gm.GetInstallTime();
  for (int game = 0; game <= 4; ++game) {
    (void)gm.GetScore(game);
    (void)gm.GetScoreRecord(game);
  }
  (void)gm.GetG003ScoreRecord(1);
  (void)gm.GetSavedGameMap();

  std::vector<std::string_view> lines = StoredText::Split(text, '\n');
  if (lines.empty()) lines.emplace_back();
  StoreProgression(*store, lines);
  ReadProgression();
  platform::KeyValueStore::Install(nullptr);
  platform::Singletons::ResetAll();
  return 0;
}
