// Milliseconds to load the configuration tables: all ten shipped ones, the two large ones
// alone beside the time the parser needs just to scan their text, and a language table of
// the size a finished game carries (about 2000 texts in eight languages).
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/Configs.h"
#include "platform/Resources.h"

namespace {

void BM_LoadShippedTables(benchmark::State& state) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  for (auto _ : state) {
    Configs::LoadConfig();
    benchmark::DoNotOptimize(Configs::TPlayers.Count());
  }
  state.SetLabel(fmt::format("{} player rows, {} texts", Configs::TPlayers.Count(), Configs::TLanguages.Count()));
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

// The Game 3 levels and the texts, each from its file to its filled dictionary.
void BM_LoadLevelTable(benchmark::State& state) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  for (auto _ : state) {
    Configs::LoadG00301();
    benchmark::DoNotOptimize(Configs::TG00301.Count());
  }
}
BENCHMARK(BM_LoadLevelTable)->Unit(benchmark::kMillisecond);

void BM_LoadTextTable(benchmark::State& state) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  for (auto _ : state) {
    Configs::LoadLanguage();
    benchmark::DoNotOptimize(Configs::TLanguages.Count());
  }
}
BENCHMARK(BM_LoadTextTable)->Unit(benchmark::kMillisecond);

// The floor under the two above: reading the file, and the parser checking the wrapped
// text without building anything.
void BM_ReadLevelText(benchmark::State& state) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Resources::LoadText("Config/G00301"));
}
BENCHMARK(BM_ReadLevelText)->Unit(benchmark::kMillisecond);

void BM_ScanTableText(benchmark::State& state, const char* resource) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  const std::string wrapped = "{ \"Array\": " + platform::Resources::LoadText(resource) + "}";
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::accept(wrapped));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wrapped.size()));
}
BENCHMARK_CAPTURE(BM_ScanTableText, levels, "Config/G00301")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanTableText, texts, "Config/Language")->Unit(benchmark::kMillisecond);

std::string LanguageText(int rows) {
  std::string text = "[\n";
  for (int i = 0; i < rows; ++i) {
    text += fmt::format(
        R"(  {{"ID": "TXT_NO_{}", "L_ZH_CN": "合并{}个格子", "L_ZH_TW": "合併{}個格子", "L_EN": "Clear {} cells by merging",)"
        R"( "L_ID": "Hapus {} kotak", "L_HI": "{} खाने साफ़ करें", "L_PT": "Limpe {} casas", "L_JP": "{}マスを消す",)"
        R"( "L_RU": "Очистите {} клеток"}}{})",
        10000 + i, i, i, i, i, i, i, i, i, i + 1 < rows ? ",\n" : "\n");
  }
  return text + "]";
}

void BM_ReadLanguageRows(benchmark::State& state) {
  const std::string text = LanguageText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto rows = Configs::GetJsonArray<TLanguage>(text, "Config/Language");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLanguageRows)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FindPlayerRow(benchmark::State& state) {
  platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
  Configs::LoadPlayers();
  int level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Configs::TPlayers.Find(level % 120 + 1));
    ++level;
  }
  state.SetLabel("lookup by the decimal text of the level");
}
BENCHMARK(BM_FindPlayerRow)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
