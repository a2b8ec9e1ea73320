// What the game-screen benchmarks share: a thread's CPU clock, the median of a
// series, and the services a game's screen runs on (resources from the source
// tree, a seeded random, an in-memory store, the common tables, the player,
// English, the fonts), set up once per process.
#pragma once

#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace screenbench {

inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 +
         static_cast<double>(t.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Setup {
  unsigned seed = 0;
  std::function<void()> loadGameTables; // the game's own tables
  std::function<void(platform::KeyValueStore &)>
      prepareStore; // e.g. a guide already seen
};

// The first call sets the services up; later calls return the same fonts.
inline const render::FontManifest &Services(const Setup &setup) {
  static const render::FontManifest fonts = [&setup] {
    spdlog::set_level(spdlog::level::warn);
    platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
    platform::Random::SetProcessSeed(setup.seed);
    static std::unique_ptr<platform::KeyValueStore> store =
        platform::KeyValueStore::OpenInMemory();
    platform::KeyValueStore::Install(store.get());
    Configs::LoadPlayers();
    Configs::LoadAchives();
    Configs::LoadTasks();
    Configs::LoadLanguage();
    Configs::LoadSound();
    if (setup.loadGameTables)
      setup.loadGameTables();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
    RegisterCoreViews();
    Language::GetInstance().SetId(Language::kEnglish);
    if (setup.prepareStore)
      setup.prepareStore(*store);
    return render::FontManifest::Load();
  }();
  return fonts;
}

} // namespace screenbench
