// The dark skin's cost: a themed tree of 200 and of 1,000 coloured views (a busy game
// screen has about 200) per frame under each skin, and one skin switch over the tree.
// Skin 1 is the house look and costs nothing per frame; the dark skin re-checks every
// coloured view once a frame so that colours code sets are themed at once.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "core/GM.h"
#include "core/views/CoreViews.h"
#include "core/views/SkinComponent.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace {

void Services() {
  static const bool ready = [] {
    spdlog::set_level(spdlog::level::warn);
    platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
    static std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::OpenInMemory();
    platform::KeyValueStore::Install(store.get());
    GM::GetInstance().Init();
    RegisterCoreViews();
    return true;
  }();
  (void)ready;
}

// Rows of a card, a label and a cell colour each, under one themed root.
ui::View& ThemedTree(ui::Canvas& canvas, int views) {
  ui::View& root = canvas.Root().AddChild("screen");
  root.AddImage().color = *ui::Color::FromHex("#1B2140");
  for (int i = 0; i + 3 <= views; i += 3) {
    ui::View& row = root.AddChild("row" + std::to_string(i));
    row.AddImage().color = *ui::Color::FromHex("#FFF8EF");
    row.AddChild("label").AddText().color = *ui::Color::FromHex("#3B3355");
    row.AddChild("cell").AddImage().color = *ui::Color::FromHex("#E24B5B");
  }
  root.AddComponent<SkinComponent>().m_style = SkinComponent::kTree;
  return root;
}

void BM_FrameOfAThemedTree(benchmark::State& state) {
  Services();
  GM::GetInstance().SetLocalSkinID(static_cast<int>(state.range(1)));
  ui::Canvas canvas;
  ThemedTree(canvas, static_cast<int>(state.range(0)));
  canvas.Tick(1.0 / 60);
  for (auto _ : state) canvas.Tick(1.0 / 60);
  GM::GetInstance().SetLocalSkinID(1);
}
BENCHMARK(BM_FrameOfAThemedTree)->ArgsProduct({{200, 1000}, {1, 2}})->ArgNames({"views", "skin"})->Unit(benchmark::kMicrosecond);

void BM_SwitchingTheSkin(benchmark::State& state) {
  Services();
  ui::Canvas canvas;
  ThemedTree(canvas, static_cast<int>(state.range(0)));
  canvas.Tick(1.0 / 60);
  int skin = 1;
  for (auto _ : state) {
    skin = 3 - skin;
    GM::GetInstance().SetLocalSkinID(skin);
  }
  GM::GetInstance().SetLocalSkinID(1);
}
BENCHMARK(BM_SwitchingTheSkin)->Arg(200)->Arg(1000)->ArgName("views")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
