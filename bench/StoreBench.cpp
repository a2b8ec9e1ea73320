// Microseconds per store write: autocommit, inside a frame batch, and unchanged values.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/KeyValueStore.h"

namespace {

// Times integer and string writes to a file-backed store, cycling through 64 keys. Each benchmark
// opens its own store in a fresh temporary directory and builds its keys before the timed loop, so
// neither is measured. The cases differ in batching and in whether values change.
std::filesystem::path TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "numbrook-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern must be writable.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("LocalData_Bench_" + std::to_string(i));
  return keys;
}

struct FileStore {
  // Must stay declared before store, whose initialiser uses it.
  std::filesystem::path dir = TempDataDir();
  std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::Open(dir);
  ~FileStore() {
    // Destroys the store before its directory is removed.
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

void BM_AutocommitSet(benchmark::State& state) {
  FileStore fs;
  const auto keys = Keys(64);
  int i = 0;
  for (auto _ : state) {
    // Values keep changing: key 0 gets 0, then 64, then 128.
    fs.store->SetInt(keys[i % keys.size()], i);
    ++i;
  }
  state.SetLabel("one commit per set, file store");
}
BENCHMARK(BM_AutocommitSet)->Unit(benchmark::kMicrosecond);

void BM_BatchedSet(benchmark::State& state) {
  FileStore fs;
  const auto keys = Keys(64);
  int i = 0;
  fs.store->BeginBatch();
  for (auto _ : state) {
    fs.store->SetInt(keys[i % keys.size()], i);
    // One frame's batch holds a few hundred writes at most.
    if (++i % 512 == 0) {
      // Ending the batch inside the loop spreads its cost over 512 sets, eight per key.
      fs.store->EndBatch();
      fs.store->BeginBatch();
    }
  }
  // Closes the last batch, possibly a partial one.
  fs.store->EndBatch();
  state.SetLabel("frame batches of 512 sets, file store");
}
BENCHMARK(BM_BatchedSet)->Unit(benchmark::kMicrosecond);

void BM_UnchangedSet(benchmark::State& state) {
  FileStore fs;
  const auto keys = Keys(64);
  // Untimed first write, so every timed set repeats the stored text.
  for (const auto& k : keys) fs.store->SetString(k, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24");
  int i = 0;
  for (auto _ : state) {
    fs.store->SetString(keys[i++ % keys.size()], "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24");
  }
  state.SetLabel("same text again: no write");
}
BENCHMARK(BM_UnchangedSet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
