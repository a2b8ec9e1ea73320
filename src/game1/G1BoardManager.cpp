// Game 1's intro page hands straight over to Game 1.
#include "game1/G1BoardManager.h"

#include "core/Constant.h"
#include "core/GlobalEventHandle.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/View.h"

void G1BoardManager::Start() {
  platform::KeyValueStore::Current().SetInt(Constant::LOCALDATA_GUIDEKEY_01, 1);
  GlobalEventHandle::EmitClickPageButtonHandle("Game01", 0);
  Owner().Destroy();
}
