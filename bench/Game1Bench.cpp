// Game 1 model moves per second in random play, answered as the play controller answers.
//
// A move is one life played on a random cell and its whole chain of merges, falls and
// hearts; when no life is left, the move starts a new game first. Writes are batched as
// the main loop batches them: one batch per frame, and each step the controller answers
// after an animation runs in a frame of its own. The file-store figure wraps a whole move
// in one batch instead: one commit per move to disk.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "game1/Game1DataLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Singletons.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace {

enum class Batching { PerFrame, PerMove };

// The model with the profile and progress stores around it, on `store`, and a player that
// answers every callback as the controller does once its animation has ended.
class Table {
 public:
  Table(platform::KeyValueStore& store, Batching batching) : m_store(store), m_batching(batching) {
    platform::Singletons::ResetAll();
    platform::KeyValueStore::Install(&m_store);
    platform::Random::SetProcessSeed(20260314);
    platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
    Configs::LoadPlayers();
    Configs::LoadAchives();
    Configs::LoadTasks();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
    m_store.SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);

    Game1DataLoader& model = Game1DataLoader::GetInstance();
    model.DoDeleteHandle += Callback<const std::vector<int>&, int>(this, [this](const std::vector<int>&, int) {
      m_next.push_back([](Game1DataLoader& m) {
        m.AddLife();
        m.Down();
      });
      ++merges;
    });
    model.DoDropHandle +=
        Callback<const std::vector<sDropData>&, const std::vector<int>&>(this, [this](auto&, auto&) {
          m_next.push_back([](Game1DataLoader& m) {
            m.isPlaying = false;
            m.AutoDelete();
          });
        });
    model.OnUseHeartHandle = Callback<int>(this, [this](int) {
      m_next.push_back([](Game1DataLoader& m) {
        m.SetHeartIndex(-1);
        m.AutoDelete();
      });
    });
    model.Start();
  }

  ~Table() {
    platform::Singletons::ResetAll();
    platform::KeyValueStore::Install(nullptr);
  }

  void PlayMove() {
    Game1DataLoader& model = Game1DataLoader::GetInstance();
    if (m_batching == Batching::PerMove) m_store.BeginBatch();
    Frame([&] {
      if (model.IsGameOver()) model.StartNewGame();
      const int cell = m_player.Range(0, Game1DataLoader::kCellCount);
      model.AddNumber(cell, model.GetBlood());
      model.Delete(cell);
    });
    while (!m_next.empty()) {
      const std::function<void(Game1DataLoader&)> step = m_next.front();
      m_next.erase(m_next.begin());
      Frame([&] { step(model); });
    }
    if (m_batching == Batching::PerMove) m_store.EndBatch();
  }

  long merges = 0;

 private:
  template <typename F>
  void Frame(F&& run) {
    m_store.BeginBatch();
    run();
    m_store.EndBatch();
  }

  platform::KeyValueStore& m_store;
  Batching m_batching;
  platform::Random m_player{7};
  std::vector<std::function<void(Game1DataLoader&)>> m_next;
};

void Report(benchmark::State& state, const Table& table, uint64_t commitsBefore, const platform::KeyValueStore& store,
            const char* label) {
  state.SetItemsProcessed(state.iterations());
  state.counters["merges/move"] =
      benchmark::Counter(static_cast<double>(table.merges) / static_cast<double>(state.iterations()));
  state.counters["commits/move"] = benchmark::Counter(static_cast<double>(store.CommitCount() - commitsBefore) /
                                                      static_cast<double>(state.iterations()));
  state.SetLabel(label);
}

// Every model step in a frame of its own: the commit of a frame after each step.
void BM_RandomPlayFrameBatches(benchmark::State& state) {
  std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::OpenInMemory();
  Table table(*store, Batching::PerFrame);
  const uint64_t commits = store->CommitCount();
  for (auto _ : state) table.PlayMove();
  Report(state, table, commits, *store, "in-memory store, one batch per frame");
}
BENCHMARK(BM_RandomPlayFrameBatches)->Unit(benchmark::kMicrosecond);

// The same play inside one transaction that never commits: what the rules and the
// store's in-memory writes cost without the commit of every frame.
void BM_RandomPlayOneOpenBatch(benchmark::State& state) {
  std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::OpenInMemory();
  Table table(*store, Batching::PerFrame);
  const uint64_t commits = store->CommitCount();
  store->BeginBatch();
  for (auto _ : state) table.PlayMove();
  Report(state, table, commits, *store, "in-memory store, no commit");
  store->EndBatch();
}
BENCHMARK(BM_RandomPlayOneOpenBatch)->Unit(benchmark::kMicrosecond);

// The main loop's rhythm: one transaction for every 1/60 s of play, however many model
// steps that frame holds.
void PlayAtSixtyFramesASecond(benchmark::State& state, platform::KeyValueStore& store, const char* label) {
  Table table(store, Batching::PerFrame);
  const uint64_t commits = store.CommitCount();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  auto frameEnd = std::chrono::steady_clock::now() + frame;
  store.BeginBatch();
  for (auto _ : state) {
    table.PlayMove();
    if (std::chrono::steady_clock::now() >= frameEnd) {
      store.EndBatch();
      store.BeginBatch();
      frameEnd += frame;
    }
  }
  store.EndBatch();
  Report(state, table, commits, store, label);
}

void BM_RandomPlaySixtyFramesASecond(benchmark::State& state) {
  std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::OpenInMemory();
  PlayAtSixtyFramesASecond(state, *store, "in-memory store, a commit every 1/60 s");
}
BENCHMARK(BM_RandomPlaySixtyFramesASecond)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

std::filesystem::path TempDataDir();

void BM_RandomPlaySixtyFramesASecondOnFile(benchmark::State& state) {
  const std::filesystem::path dir = TempDataDir();
  {
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::Open(dir);
    PlayAtSixtyFramesASecond(state, *store, "file store, a commit every 1/60 s");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RandomPlaySixtyFramesASecondOnFile)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

std::filesystem::path TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbrook-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void BM_RandomPlayCommitPerMoveOnFile(benchmark::State& state) {
  const std::filesystem::path dir = TempDataDir();
  {
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::Open(dir);
    Table table(*store, Batching::PerMove);
    const uint64_t commits = store->CommitCount();
    for (auto _ : state) table.PlayMove();
    Report(state, table, commits, *store, "file store, one commit per move");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RandomPlayCommitPerMoveOnFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
