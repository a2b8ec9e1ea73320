// Start-up of the platform services and the frame loop.
#include "app/App.h"

#include <cstdio>

#include <spdlog/spdlog.h>

#include "core/GM.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

App::App(AppOptions options) : m_options(std::move(options)), m_paths(platform::Paths::ForUser(m_options.dataDir)) {}

App::~App() {
  AnalyticsSink::Install(nullptr);
  if (m_store) platform::KeyValueStore::Install(nullptr);
}

void App::Start() {
  platform::InitLogging(m_paths.stateDir, m_options.verbose);
  if (m_options.seed) {
    platform::Random::SetProcessSeed(*m_options.seed);
  } else {
    platform::Random::SeedProcessFromClock();
  }
  platform::Resources::SetRoot(platform::Resources::FindAssetsDir(m_options.assetsDir));
  platform::Settings::Load(platform::Resources::Root() / "settings.json", m_paths.configDir / "settings.json");
  m_store = platform::KeyValueStore::Open(m_paths.dataDir);
  platform::KeyValueStore::Install(m_store.get());
  m_analytics = std::make_unique<JsonLinesAnalyticsSink>(m_paths.dataDir);
  AnalyticsSink::Install(m_analytics.get());
  m_store->BeginBatch();
  m_main.Start();
  m_store->EndBatch();
  spdlog::info("Numbrook started; data in {}", m_paths.dataDir.string());
}

void App::Tick(double deltaSeconds) {
  m_store->BeginBatch();
  ++m_frame;
  m_main.Update(deltaSeconds);
  m_store->EndBatch();
}

int App::Run() {
  if (!m_options.headless) {
    ReportWhereDataLives();
    return 0;
  }
  for (int i = 0; i < m_options.frames; ++i) Tick(kFrameSeconds);
  return 0;
}

// The windowed game is not there yet: a plain start shows that start-up works and
// where the player's files are.
void App::ReportWhereDataLives() const {
  const GM& gm = GM::GetInstance();
  std::printf("Numbrook started: level %d, %d diamonds.\n  data:     %s\n  settings: %s\n  logs:     %s\n  assets:   %s\n",
              gm.lv, gm.diamond, m_store->FilePath().c_str(), (m_paths.configDir / "settings.json").c_str(),
              (m_paths.stateDir / "numbrook.log").c_str(), platform::Resources::Root().c_str());
}
