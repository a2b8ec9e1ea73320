// Start-up of the services, the window and the canvas, and the frame loop.
#include "app/App.h"

#include <malloc.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/Scenes.h"
#include "shell/MainScene.h"
#include "core/AudioManager.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "game1/G1UIManager.h"
#include "game2/G2UIManager.h"
#include "game1/Game1DataLoader.h"
#include "monetisation/MonetisationSetup.h"
#include "core/GM.h"
#include "core/StoredKeys.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/audio/SdlAudio.h"
#include "platform/render/FontManifest.h"
#include "platform/render/Clipboard.h"
#include "platform/ui/Text.h"
#include "platform/render/OpenUrl.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/WalkOnlyRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "progression/ProgressionSetup.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

namespace {

constexpr double kLongestFrame = 0.1;  // a stall (a dragged window) does not jump the game ahead
// Asleep at rest the loop still wakes this often to run the game's clocks, and sooner when
// something asks for every frame; a wake draws nothing unless the frame changed.
constexpr double kLongestRest = 1.0;
constexpr double kFrameTickRest = 0.1;
constexpr int kUnchangedBeforeRest = 2;

render::Rgba kCanvasClear{0.10f, 0.12f, 0.20f, 1.0f};

}  // namespace

App::App(AppOptions options) : m_options(std::move(options)), m_paths(platform::Paths::ForUser(m_options.dataDir)) {
#ifdef __GLIBC__
  // Textures of a quarter of a mebibyte and up get pages of their own, given back when the
  // texture goes; glibc would otherwise raise this threshold after the first such free and
  // keep the freed textures' memory in the heap for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  StoredKeys::DefineRules();
  ProgressionSetup::Install(m_main);
  RegisterCoreViews();
  Scenes::RegisterAll();
}

App::~App() {
  if (m_canvas) m_canvas->ApplicationQuitting();
  m_canvas.reset();
  ui::Text::DrawnWidth = nullptr;
  platform::AudioDevice::Install(nullptr);
  m_audio.reset();
  m_window.reset();
  AnalyticsSink::Install(nullptr);
  if (m_store) platform::KeyValueStore::Install(nullptr);
}

void App::MarkStartup(const char* step) {
  const auto now = std::chrono::steady_clock::now();
  const auto since = m_startupSteps.empty() ? m_startedAt : m_lastStartupMark;
  m_startupSteps += fmt::format("{}{} {:.1f}", m_startupSteps.empty() ? "" : ", ", step,
                                std::chrono::duration<double, std::milli>(now - since).count());
  m_lastStartupMark = now;
}

void App::Start() {
  m_startedAt = std::chrono::steady_clock::now();
  platform::InitLogging(m_paths.stateDir, m_options.verbose);
  if (m_options.seed) {
    platform::Random::SetProcessSeed(*m_options.seed);
  } else {
    platform::Random::SeedProcessFromClock();
  }
  platform::Resources::SetRoot(platform::Resources::FindAssetsDir(m_options.assetsDir));
  platform::Settings::Load(platform::Resources::Root() / "settings.json", m_paths.configDir / "settings.json");
  if (!m_options.script.empty()) m_script = InputScript::Load(m_options.script);
  MarkStartup("settings");

  m_store = platform::KeyValueStore::Open(m_paths.dataDir);
  platform::KeyValueStore::Install(m_store.get());
  m_analytics = std::make_unique<JsonLinesAnalyticsSink>(m_paths.dataDir);
  AnalyticsSink::Install(m_analytics.get());
  MarkStartup("store");

  m_fonts = std::make_unique<render::FontManifest>(render::FontManifest::Load());
  MarkStartup("fonts");
  m_window = std::make_unique<render::Window>(
      render::WindowOptions{m_options.headless, "Numbrook", m_options.windowWidth, m_options.windowHeight,
                            m_options.headless ? std::filesystem::path() : m_paths.configDir / render::WindowGeometry::kFileName},
      *m_fonts);
  MarkStartup("window");
  m_audio = std::make_unique<platform::SdlAudio>();
  platform::AudioDevice::Install(m_audio.get());
  m_canvas = std::make_unique<ui::Canvas>();
  MarkStartup("audio");

  m_store->BeginBatch();
  m_main.Start();
  MarkStartup("services");
  ConnectSounds();
  Utils::ExitGameHandle.Add(Callback<>(this, [this] { RequestQuit(); }));
  if (!m_options.headless) G1UIManager::OpenUrlHandle = [](const std::string& url) { platform::OpenUrl(url); };
  G1UIManager::CopyTextHandle = [](const std::string& text) { return platform::SetClipboardText(text); };
  InstallTextMeasure();
  if (!m_options.headless) MainScene::OpenUrlHandle = [](const std::string& url) { platform::OpenUrl(url); };
  if (!m_options.headless) G2UIManager::OpenUrlHandle = [](const std::string& url) { platform::OpenUrl(url); };
  if (!m_options.headless) MonetisationSetup::OpenUrlHandle = [](const std::string& url) { return platform::OpenUrl(url); };
  MonetisationSetup::Install({m_options.noAds, m_options.attribution.empty() ? std::nullopt : std::optional(m_options.attribution)});
  const std::string scene = m_options.scene.empty() ? Scenes::kDefault : m_options.scene;
  if (!Scenes::Build(scene, m_canvas->Root())) throw std::runtime_error("no scene named \"" + scene + "\"");
  MonetisationSetup::AttachControllers(m_canvas->Root());
  TellPlayerAboutTheStore();
  m_store->EndBatch();
  MarkStartup("scene");
  spdlog::info("Numbrook started: level {}, {} diamonds; data in {}", GM::GetInstance().lv, GM::GetInstance().diamond,
               m_paths.dataDir.string());
}

// What opening the store had to do, told on whatever screen opens first; and a store that
// cannot write (a full disk, a read-only folder) is told once per run while the game goes on.
void App::TellPlayerAboutTheStore() {
  switch (m_store->OpenReport().recovery) {
    case platform::StoreRecovery::RestoredFromBackup: ToastManager::Show(kRestoredToast, true); break;
    case platform::StoreRecovery::StartedFresh: ToastManager::Show(kStartedFreshToast, true); break;
    case platform::StoreRecovery::None: break;
  }
  m_store->SetWriteStateHandler([this](bool failing) {
    if (!failing || m_toldWritesFail) return;
    m_toldWritesFail = true;
    ToastManager::Show(kWritesFailToast, true);
  });
}

// The games name their sound effects; the audio manager plays them by its table, and the
// music starts with the switches read from the store.
void App::ConnectSounds() {
  AudioManager& audio = AudioManager::GetInstance();
  audio.Init();
  Game1DataLoader::PlayEffectHandle.Add(Callback<const std::string&>(&audio, &AudioManager::PlayEffect));
}

size_t App::RenderCacheBytes() const { return m_window ? m_window->Renderer().CachedBytes() : 0; }

ui::Vec2 App::ToPixels(ui::Vec2 design) const {
  const render::Letterbox& box = m_window->Box();
  return {box.ToPixelX(design.x), box.ToPixelY(design.y)};
}

void App::PointerDown(ui::Vec2 design, ui::PointerSource source) {
  m_canvas->GetInput().PointerDown(ToPixels(design), source);
}
void App::PointerMove(ui::Vec2 design) { m_canvas->GetInput().PointerMove(ToPixels(design)); }
void App::PointerUp(ui::Vec2 design) { m_canvas->GetInput().PointerUp(ToPixels(design)); }
void App::PointerHover(ui::Vec2 design) { m_canvas->GetInput().PointerHover(ToPixels(design)); }
void App::BackKey() { m_canvas->GetInput().BackKey(); }
void App::KeyDown(ui::Key key) { m_canvas->GetInput().KeyDown(key); }

// Texts measured as the renderer draws them (shrunk to fit), in design units.
void App::InstallTextMeasure() {
  render::TextRasterizer& raster = m_window->Renderer().Text();
  ui::Text::DrawnWidth = [&raster](const ui::Text& text) {
    render::TextStyle style;
    style.fontPath = text.font.empty() ? render::FontManifest::kDefaultFont : text.font;
    style.pixelSize = text.size;
    style.lineSpacing = text.lineSpacing;
    const int width = static_cast<int>(text.Owner().Size().x), height = static_cast<int>(text.Owner().Size().y);
    if (text.fit) style.pixelSize = raster.FitPixelSize(text.value, style, width, height, text.MinimumSize());
    style.wrapWidth = width;
    return static_cast<float>(raster.Measure(text.value, style).first);
  };
}

void App::PumpWindowEvents() {
  ui::Input& input = m_canvas->GetInput();
  using K = render::HostEvent::Kind;
  for (const render::HostEvent& e : m_window->PollEvents()) {
    switch (e.kind) {
      case K::PointerDown:
        input.PointerDown({e.x, e.y}, e.touch ? ui::PointerSource::Touch : ui::PointerSource::Mouse);
        break;
      case K::PointerMove: input.PointerMove({e.x, e.y}); break;
      case K::PointerUp: input.PointerUp({e.x, e.y}); break;
      case K::PointerCancel: input.PointerCancel(); break;
      case K::Hover: input.PointerHover({e.x, e.y}); break;
      case K::Leave: input.PointerLeave(); break;
      case K::Back: input.BackKey(); break;
      case K::Key: input.KeyDown(e.key); break;
      case K::Text: input.TextInput(e.text); break;
      case K::Quit: m_quit = true; break;
      case K::Pause: m_canvas->ApplicationPaused(true); break;
      case K::Resume: m_canvas->ApplicationPaused(false); break;
    }
  }
  const render::Letterbox& box = m_window->Box();
  input.Mapping().SetWindowSize({static_cast<float>(box.outputWidth), static_cast<float>(box.outputHeight)});
}

std::vector<std::filesystem::path> App::PlayScript() {
  std::vector<std::filesystem::path> screenshots;
  if (!m_script) return screenshots;
  using K = ScriptInput::Kind;
  for (const ScriptInput& in : m_script->Due(m_time)) {
    switch (in.kind) {
      case K::Press: PointerDown({in.x, in.y}); break;
      case K::Move: PointerMove({in.x, in.y}); break;
      case K::Release: PointerUp({in.x, in.y}); break;
      case K::Back: BackKey(); break;
      case K::Key: KeyDown(in.key); break;
      case K::Quit: m_quit = true; break;
      case K::Screenshot: screenshots.emplace_back(in.path); break;
    }
  }
  return screenshots;
}

void App::Tick(double deltaSeconds) {
  m_store->BeginBatch();
  ++m_frame;
  PumpWindowEvents();
  m_time += deltaSeconds;
  const std::vector<std::filesystem::path> screenshots = PlayScript();
  m_main.Update(deltaSeconds);
  m_canvas->Tick(ui::Seconds(deltaSeconds));
  if (m_frame == 1) MarkStartup("first tick");  // the components' starts, before any drawing
  m_window->ShowHandCursor(m_canvas->GetInput().OverPressable());
  Draw(FrameIsLookedAt(screenshots));
  m_store->EndBatch();
  // The sound opens once the first frame is on screen: loading the mixer and its decoders
  // would hold the window back. A headless run has nobody to hear it, so it never loads
  // the mixer (nor waits for its thread at exit).
  if (m_frame == 1 && !m_options.headless) m_audio->Open();
  for (const auto& file : screenshots) Screenshot(file);
  WriteScheduledScreenshot();
#ifdef __GLIBC__
  // Now and then the heap's free pages go back to the system, so a long session's memory
  // follows what it holds rather than the most it ever held.
  if (m_frame % kTrimEveryFrames == 0) malloc_trim(0);
#endif
}

// A window shows every frame. A headless frame is rasterised only when something reads
// its pixels; App::Screenshot draws the current frame first when it was not.
bool App::FrameIsLookedAt(const std::vector<std::filesystem::path>& screenshots) const {
  if (!m_options.headless || m_options.drawEveryFrame || !screenshots.empty()) return true;
  return !m_options.screenshot.empty() && m_options.screenshotEvery > 0 && m_frame % m_options.screenshotEvery == 0;
}

void App::Draw(bool pixels) {
  // A window that is minimised or hidden draws nothing.
  if (pixels && !m_window->Visible()) pixels = false;
  if (pixels) {
    m_signature.BeginFrame(kCanvasClear);
    render::ViewRenderer::Draw(m_canvas->Root(), m_signature, Look());
    m_signature.EndFrame();
    const bool redraw = m_window->TakeRedraw();
    const bool same = m_pixelsCurrent && !redraw && m_signature.Value() == m_drawnSignature;
    m_unchangedFrames = same ? m_unchangedFrames + 1 : 0;
    if (!same || !m_options.rest) {
      DrawPixels();
      m_drawnSignature = m_signature.Value();
    }
  } else {
    m_unchangedFrames = 0;
    m_walkOnly.BeginFrame(kCanvasClear);
    render::ViewRenderer::Draw(m_canvas->Root(), m_walkOnly, Look());
    m_walkOnly.EndFrame();
    m_pixelsCurrent = false;
  }
  // The start-up benchmark waits for this line.
  if (m_frame == 1) {
    MarkStartup("first frame");
    spdlog::debug("start-up steps (ms): {}", m_startupSteps);
    spdlog::info("first frame presented, {:.1f} ms after start-up began",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_startedAt).count());
  }
}

render::PointerLook App::Look() const {
  const ui::Input& input = m_canvas->GetInput();
  return {input.HoveredView(), input.PressedView()};
}

void App::DrawPixels() {
  render::DamageRenderer& renderer = m_window->FrameRenderer();
  renderer.BeginFrame(kCanvasClear);
  render::ViewRenderer::Draw(m_canvas->Root(), renderer, Look());
  renderer.EndFrame();
  m_window->Present();
  m_pixelsCurrent = true;
  ++m_drawnFrames;
}

bool App::Screenshot(const std::filesystem::path& file) {
  if (!m_pixelsCurrent) {
    DrawPixels();
    m_drawnSignature = 0;  // drawn without its fingerprint: the next frame is drawn again
  }
  const bool ok = m_window->Screenshot(file);
  if (ok) spdlog::info("screenshot {}", file.string());
  if (!ok) m_screenshotFailed = true;
  return ok;
}

void App::WriteScheduledScreenshot() {
  if (m_options.screenshot.empty() || m_options.screenshotEvery <= 0 || m_frame % m_options.screenshotEvery != 0) return;
  const auto& shot = m_options.screenshot;
  Screenshot(shot.parent_path() / fmt::format("{}-{:06}{}", shot.stem().string(), m_frame, shot.extension().string()));
}

bool App::AtRest() const {
  if (!m_options.rest) return false;
  if (!m_window->Visible()) return true;  // minimised or hidden: the clocks run, slowly
  if (m_canvas->GetInput().Held() || m_canvas->GetTweens().Count() > 0) return false;
  return m_unchangedFrames >= kUnchangedBeforeRest;
}

double App::RestSeconds() const {
  const ui::Scheduler& scheduler = m_canvas->GetScheduler();
  const double longest = scheduler.HasFrameTicks() ? kFrameTickRest : kLongestRest;
  return std::min(scheduler.SecondsUntilDue(), longest);
}

int App::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  bool rested = false;
  while (!m_quit && (m_options.frames == 0 || m_frame < m_options.frames)) {
    double delta = kFrameSeconds;
    if (!m_options.headless) {
      const auto now = Clock::now();
      // Back from a rest the clocks take the whole time slept (a rest is at most a second),
      // so timers and counters lose nothing; otherwise a stall does not jump the game ahead.
      delta = std::min(std::chrono::duration<double>(now - last).count(), rested ? kLongestRest + kLongestFrame : kLongestFrame);
      last = now;
      if (delta <= 0) delta = kFrameSeconds;
    }
    Tick(delta);
    // A headless run has no one to close it: with a script and no frame limit it ends in
    // the frame that played the script's last input.
    if (m_options.headless && m_options.frames == 0 && m_script && m_script->Finished()) break;
    if (!m_options.headless) {
      // A run of a set number of frames keeps them 1/60 s apart: it sleeps only when open-ended.
      rested = m_options.frames == 0 && AtRest();
      if (rested) {
        m_window->WaitForEvents(RestSeconds());
        continue;
      }
      // Without vsync (the software renderer) hold the frame rate near 60.
      const auto spent = Clock::now() - last;
      const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
  m_store->BackupAfterRun();
  if (!m_options.screenshot.empty() && m_options.screenshotEvery == 0) Screenshot(m_options.screenshot);
  // A run asked for pictures that could not be written has failed at its job.
  if (m_screenshotFailed) {
    spdlog::error("a screenshot could not be written; exit status 1");
    return 1;
  }
  return 0;
}
