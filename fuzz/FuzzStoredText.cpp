// Fuzzes the readers of the stored texts (numbers and lists, dates, score lists, records,
// skins, the saved game): the text is put under every text key of an in-memory store and
// read back through the game's own functions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/GM.h"
#include "core/StoredText.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);
    return true;
  }();
  (void)quiet;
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
  platform::KeyValueStore::Install(nullptr);
  platform::Singletons::ResetAll();
  return 0;
}
