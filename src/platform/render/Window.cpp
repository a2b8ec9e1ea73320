// SDL window and renderer set-up, event translation, fullscreen and screenshots.
#include "platform/render/Window.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "platform/render/AppIcon.h"
#include "platform/render/Png.h"

namespace render {
namespace {

// A GPU renderer only pays off with a GPU: without one, SDL's OpenGL path runs on a
// software rasteriser that costs far more to start than SDL's own software renderer.
bool HasGpu() { return ::access("/dev/dri", F_OK) == 0 && !SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); }

// The keys the game reads (the keypad's Enter and digits count as the main ones).
std::optional<ui::Key> GameKey(SDL_Keycode sym, bool shift) {
  using ui::Key;
  switch (sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    // Shift+Tab has the same keycode as plain Tab, so the modifier has to tell the two apart. No
    // other key here looks at shift.
    case SDLK_TAB: return shift ? Key::BackTab : Key::Tab;
    default: break;
  }
  // The main row's digit codes are consecutive, so the difference is the digit itself: SDLK_7 -
  // SDLK_0 is 7.
  if (sym >= SDLK_0 && sym <= SDLK_9) return ui::DigitKey(sym - SDLK_0);
  // The keypad's codes run from 1 to 9 with 0 after the 9, so the difference is one short (KP_1
  // gives 0, hence the + 1) and KP_0 needs its own line.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return ui::DigitKey(sym - SDLK_KP_1 + 1);
  if (sym == SDLK_KP_0) return Key::Digit0;
  return std::nullopt;
}

// A controller's buttons as the keys: the D-pad moves, A confirms, B goes back.
std::optional<HostEvent> ControllerButton(Uint8 button) {
  using K = HostEvent::Kind;
  using ui::Key;
  // B gives the Back kind that Escape gives too, not a key. A button with no case gives nothing,
  // and PollEvents then adds no event.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return HostEvent{K::Key, 0, 0, Key::Up};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return HostEvent{K::Key, 0, 0, Key::Down};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return HostEvent{K::Key, 0, 0, Key::Left};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return HostEvent{K::Key, 0, 0, Key::Right};
    case SDL_CONTROLLER_BUTTON_A: return HostEvent{K::Key, 0, 0, Key::Enter};
    case SDL_CONTROLLER_BUTTON_B: return HostEvent{K::Back};
    default: return std::nullopt;
  }
}

// The headless canvas (3.5 MiB) is the start's largest block: as SDL allocates it, it is
// zeroed page by page, some nine hundred page faults before the first frame clears it
// again. Mapped on huge-page boundaries and offered for huge pages, it comes in two faults,
// already zeroed by the system (which falls back to small pages when it has no huge ones).
constexpr size_t kHugePage = size_t{2} << 20;

// Returns a block aligned to kHugePage, or nullptr when the mapping fails. `mapped` is `bytes`
// rounded up to whole huge pages (3.5 MiB becomes 4 MiB); the caller must keep it, as munmap has
// to be given that length and not `bytes`.
void* MapCanvasPixels(size_t bytes, size_t& mapped) {
  mapped = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  // mmap aligns only to small pages, so one huge page more is asked for: wherever the block
  // starts, an aligned run of `mapped` bytes fits inside it.
  void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto* base = static_cast<uint8_t*>(raw);
  const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
  // The distance to the next boundary: a block starting 0.5 MiB past one gives a head of 1.5 MiB
  // and leaves a tail of 0.5 MiB. The outer remainder turns a full 2 MiB into 0 when the block is
  // already aligned.
  const size_t head = (kHugePage - address % kHugePage) % kHugePage;
  // munmap refuses a length of zero, so an empty head is skipped. The tail needs no such test:
  // head is always less than a huge page.
  if (head > 0) munmap(base, head);
  munmap(base + head + mapped, kHugePage - head);
  // Only a hint, so its result is not looked at: if the system declines, the mapping works the
  // same with small pages.
  madvise(base + head, mapped, MADV_HUGEPAGE);
  return base + head;
}

// Two thresholds with a gap between them: a stick trembling around 16000 would otherwise count as
// pushed and released again and again, giving a row of arrows.
constexpr int kStickPushed = 16000;  // of 32767
constexpr int kStickCentred = 8000;

// Asked by PollEvents for key-downs that SDL marks as repeats. Enter, Space and the digits are
// left out, so holding one down acts once.
bool IsRepeatingKey(ui::Key key) {
  using ui::Key;
  return key == Key::Backspace || key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down || key == Key::Tab || key == Key::BackTab;
}

}  // namespace

// The order matters: hints first, since SDL reads the driver hints when video starts; then video,
// the canvas or window, its SDL renderer, and last the wrappers and the letterbox that need that
// renderer. Failing video, window or renderer throws; a failing controller subsystem is only
// logged.
Window::Window(const WindowOptions& options, const FontManifest& fonts) : m_headless(options.headless) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // SDL would otherwise make mouse events out of touches and touches out of mouse events.
  // PollEvents handles both kinds itself, so one tap would arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (m_headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (!HasGpu()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
  }
  // Controllers are optional: without the subsystem the keyboard and mouse still work.
  if (!m_headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    spdlog::info("no game controller support: {}", SDL_GetError());
  }
  if (m_headless) {
    const int width = static_cast<int>(kDesignWidth), height = static_cast<int>(kDesignHeight);
    // Four bytes a pixel with no padding between rows; the surface made on this block is told the
    // same, with a row length of width * 4.
    m_offscreenPixels = MapCanvasPixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, m_offscreenBytes);
    // A surface made from given pixels does not own them: freeing it leaves the mapping, which the
    // destructor unmaps itself. When the mapping failed, SDL allocates the pixels and
    // m_offscreenPixels stays null.
    m_offscreen = m_offscreenPixels ? SDL_CreateRGBSurfaceWithFormatFrom(m_offscreenPixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)
                                    : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    m_sdl = m_offscreen ? SDL_CreateSoftwareRenderer(m_offscreen) : nullptr;
  } else {
    // The size assumed when the display's usable bounds cannot be read.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Nine tenths of the usable height within limits: 1040 gives 936, while 2160 would give 1944
    // and is cut to 1280.
    const int fitted = std::clamp(usable.h * 9 / 10, 480, 1280);
    m_geometryFile = options.geometryFile;
    // A width asked for in the options outranks the saved geometry, which is then not even read.
    const std::optional<WindowGeometry> saved =
        options.width > 0 || m_geometryFile.empty() ? std::nullopt : WindowGeometry::Load(m_geometryFile);
    int height = options.height > 0 ? options.height : fitted;
    // Without a given width the window is 9:16, rounded down: a height of 936 gives 526.
    int width = options.width > 0 ? options.width : height * 9 / 16;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (saved) {
      // A saved size below the window's minimum, set further down, is raised to it.
      width = std::max(saved->width, 270);
      height = std::max(saved->height, 480);
      // Only a place on a display there is now (a screen may have gone since).
      const SDL_Point corner{saved->x, saved->y};
      for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds{};
        // Only the top left corner is tested. When no display contains it, x and y keep their
        // centred values while the saved size still counts.
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
          x = saved->x;
          y = saved->y;
        }
      }
    }
    m_window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, 270, 480);
    if (const SurfacePtr icon = AppIcon::Draw(128)) SDL_SetWindowIcon(m_window, icon.get());
    // Taken before the change to full screen, so that m_windowed has a real windowed place and
    // size to save even if the whole run is spent in full screen.
    RememberWindowedGeometry();
    if (saved && saved->fullscreen) SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Without a GPU m_sdl stays null and the software renderer below is used, just as when the
    // accelerated one cannot be made.
    if (HasGpu()) m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_sdl) {
      // A GPU that gave no renderer: keep SDL from trying OpenGL again for the window's
      // surface (on a software rasteriser that costs some 80 ms at start and 95 MiB).
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      m_sdl = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  // The one check for both branches: a headless surface that could not be made also ends here, as
  // m_sdl is then null.
  if (!m_sdl) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_sdl, &info);
  spdlog::info("renderer: {}{}", info.name, m_headless ? " (headless)" : "");
  const Uint32 targetFormat = m_offscreen ? m_offscreen->format->format : SDL_GetWindowPixelFormat(m_window);
  m_renderer = std::make_unique<SdlRenderer>(m_sdl, fonts, targetFormat);
  // Built on *m_renderer, so it must be made after it and destroyed before it.
  m_damage = std::make_unique<DamageRenderer>(*m_renderer);
  UpdateLetterbox();
}

// Takes things down in the reverse order of their use: the geometry while the window still exists,
// the wrappers before the SDL renderer, the renderer before the surface it draws on, that surface
// before its mapped pixels, and video last.
Window::~Window() {
  if (m_window && !m_geometryFile.empty()) {
    WindowGeometry geometry = m_windowed;
    // Asked from the window now, because RememberWindowedGeometry updates only the place and size
    // in m_windowed.
    geometry.fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    geometry.Save(m_geometryFile);
  }
  for (SDL_GameController* controller : m_controllers) SDL_GameControllerClose(controller);
  // The controller subsystem is not started in headless runs and may have failed in others, so it
  // is closed only if it is running.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (m_handCursor) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_handCursor);
  }
  m_damage.reset();
  m_renderer.reset();
  if (m_sdl) SDL_DestroyRenderer(m_sdl);
  if (m_offscreen) SDL_FreeSurface(m_offscreen);
  if (m_offscreenPixels) munmap(m_offscreenPixels, m_offscreenBytes);
  if (m_window) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Fits the canvas to the output in pixels, not window points. Needed after each change of size:
// Box() serves both touch positions and screenshots, and both would be off with an old fit.
void Window::UpdateLetterbox() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  m_renderer->SetLetterbox(Letterbox::Fit(w, h));
}

// Window points to output pixels (they differ on high-density screens).
float Window::PixelsPerPoint() const {
  if (!m_window) return 1.0f;
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(m_sdl, &pw, &ph);
  SDL_GetWindowSize(m_window, &ww, &wh);
  // For example 1080 output pixels over 540 points give 2. The widths alone decide, and PollEvents
  // uses the factor for x and y alike.
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

// Empties SDL's queue into host events. m_pointerDown and m_finger outlive the call, since a press
// may start in one call and end in a later one.
std::vector<HostEvent> Window::PollEvents() {
  std::vector<HostEvent> events;
  using K = HostEvent::Kind;
  const float ppp = PixelsPerPoint();
  // The gate for presses, moves, releases and cancels, from mouse and finger alike. A second press
  // while one is held is dropped, and so is a move or release with none held, such as the button
  // coming up after a lost focus has cancelled its press.
  auto pointer = [&](K kind, float x, float y, bool touch = false) {
    if (kind == K::PointerDown) {
      if (m_pointerDown) return;
      m_pointerDown = true;
    } else if (!m_pointerDown) {
      return;
    }
    if (kind == K::PointerUp || kind == K::PointerCancel) m_pointerDown = false;
    HostEvent event{kind, x, y};
    event.touch = touch;
    events.push_back(event);
  };
  // The position of a cancel is a filler. Forgetting the finger means that one still resting on
  // the screen is ignored until it lifts and touches again.
  auto cancelPointer = [&] {
    if (m_pointerDown) pointer(K::PointerCancel, 0, 0);
    m_finger = -1;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        events.push_back({K::Quit});
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) pointer(K::PointerDown, static_cast<float>(e.button.x) * ppp, static_cast<float>(e.button.y) * ppp);
        break;
      case SDL_MOUSEBUTTONUP:
        // Only the left button presses; the others (a right-click) do nothing.
        if (e.button.button == SDL_BUTTON_LEFT && m_finger < 0) {
          const float x = static_cast<float>(e.button.x) * ppp, y = static_cast<float>(e.button.y) * ppp;
          pointer(K::PointerUp, x, y);
          // While the button was held, moves went out as PointerMove and not as Hover, so the
          // place where the mouse now rests is told here.
          events.push_back({K::Hover, x, y});
        }
        break;
      case SDL_MOUSEMOTION:
        // Mouse motion is ignored while a finger is the pointer, so the two cannot mix in one
        // press.
        if (m_finger < 0) {
          const float x = static_cast<float>(e.motion.x) * ppp, y = static_cast<float>(e.motion.y) * ppp;
          if (m_pointerDown) {
            pointer(K::PointerMove, x, y);
          } else {
            events.push_back({K::Hover, x, y});
          }
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL's `which` is a device index, for a removed one it is an instance
        // id; the two methods take different kinds of number.
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (auto event = ControllerButton(e.cbutton.button)) events.push_back(*event);
        break;
      case SDL_CONTROLLERAXISMOTION:
        StickMotion(e.caxis, events);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger only: the first that touches; the others are ignored.
        if (e.type == SDL_FINGERDOWN && m_finger < 0 && !m_pointerDown) m_finger = e.tfinger.fingerId;
        // Besides other fingers this drops the rest of a cancelled touch, as m_finger is then -1.
        if (e.tfinger.fingerId != m_finger) break;
        const auto& box = Box();
        // SDL gives finger positions as shares of the window from 0 to 1, so they are scaled by
        // the output size and need no ppp: 0.5 of 1080 is 540.
        const float x = e.tfinger.x * static_cast<float>(box.outputWidth), y = e.tfinger.y * static_cast<float>(box.outputHeight);
        pointer(e.type == SDL_FINGERDOWN ? K::PointerDown : e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove, x, y,
                /*touch=*/true);
        if (e.type == SDL_FINGERUP) m_finger = -1;
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Tested before GameKey, or Alt+Enter would also confirm something. Its repeats get past
        // this test but are stopped by !alt below.
        if (!e.key.repeat && (sym == SDLK_F11 || (sym == SDLK_RETURN && alt))) {
          ToggleFullscreen();
          break;
        }
        // Moving keys repeat while held; the others act once per press.
        if (auto key = GameKey(sym, (e.key.keysym.mod & KMOD_SHIFT) != 0); key && !alt) {
          if (!e.key.repeat || IsRepeatingKey(*key)) events.push_back({K::Key, 0, 0, *key});
          break;
        }
        if (!e.key.repeat && (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)) events.push_back({K::Back});
        break;
      }
      case SDL_TEXTINPUT:
        // The zeros, the key and the false only fill the fields before the text. The text is
        // copied into the event's own string, because `e` is overwritten by the next poll.
        events.push_back({K::Text, 0, 0, ui::Key::Enter, false, e.text.text});
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Sent before the pause, so the press has ended by the time Pause is handled; the
            // release may go to another window and never arrive here.
            cancelPointer();
            events.push_back({K::Pause});
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            cancelPointer();
            events.push_back({K::Pause});
            break;
          case SDL_WINDOWEVENT_LEAVE:
            events.push_back({K::Leave});
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            m_redraw = true;
            events.push_back({K::Resume});
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateLetterbox();
            RememberWindowedGeometry();
            m_redraw = true;
            break;
          case SDL_WINDOWEVENT_MOVED:
            RememberWindowedGeometry();
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            m_redraw = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // SDL says here that texture contents are lost, so they are dropped and a fresh frame is
        // asked for.
        m_renderer->DropTextures();
        UpdateLetterbox();
        m_redraw = true;
        break;
      default:
        break;
    }
  }
  // The headless canvas keeps its size, so only a real window is checked.
  if (m_window) FollowRealSize();
  return events;
}

void Window::OpenController(int joystickIndex) {
  // A joystick that SDL has no button mapping for is passed over.
  if (!SDL_IsGameController(joystickIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
  if (!controller) return;
  // The same device may be announced again (at start and on a reconnect).
  for (SDL_GameController* open : m_controllers) {
    // Opening an open device gives the same pointer with one more reference. Closing it here gives
    // back just that reference; without it the single close on removal would not free the device.
    if (open == controller) {
      SDL_GameControllerClose(controller);
      return;
    }
  }
  spdlog::info("game controller: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed");
  m_controllers.push_back(controller);
}

// An id that matches no open controller changes nothing. The return straight after the erase is
// needed, since `it` is no longer valid.
void Window::CloseController(SDL_JoystickID id) {
  for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
      SDL_GameControllerClose(*it);
      m_controllers.erase(it);
      return;
    }
  }
}

// Turns an axis into single key presses. On x, 20000 gives Right and sets held to 1; 12000 does
// nothing; 5000 sets held to 0; -17000 then gives Left. Each axis has its own state, so a diagonal
// push can give two arrows.
void Window::StickMotion(const SDL_ControllerAxisEvent& axis, std::vector<HostEvent>& events) {
  const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  int& held = horizontal ? m_stickX : m_stickY;
  const int value = axis.value;
  // While held, the only thing looked for is a value strictly inside the centre band, and that one
  // gives no key.
  if (held != 0) {
    if (value > -kStickCentred && value < kStickCentred) held = 0;
    return;
  }
  if (value <= -kStickPushed) {
    held = -1;
  } else if (value >= kStickPushed) {
    held = 1;
  } else {
    return;
  }
  using ui::Key;
  const Key key = horizontal ? (held < 0 ? Key::Left : Key::Right) : (held < 0 ? Key::Up : Key::Down);  // y grows downwards
  events.push_back({HostEvent::Kind::Key, 0, 0, key});
}

void Window::ShowHandCursor(bool hand) {
  // A call that changes nothing returns at once, so this can be called as often as wanted.
  if (!m_window || hand == m_hand) return;
  m_hand = hand;
  // Made at the first change of cursor and kept for the destructor to free. If SDL cannot make it,
  // the arrow is shown instead.
  if (!m_handCursor) m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(hand && m_handCursor ? m_handCursor : SDL_GetDefaultCursor());
}

// Needs a window. Called at start and on each move or resize, it keeps the last ordinary place and
// size for the destructor to save.
void Window::RememberWindowedGeometry() {
  const Uint32 flags = SDL_GetWindowFlags(m_window);
  // In these states SDL would report the screen's size or a hidden window's place, and the next
  // run would open with those as its windowed geometry.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
  SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
  SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

void Window::FollowRealSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  const Letterbox& box = Box();
  // The box remembers the size it was fitted to, so an unchanged size costs no redraw.
  if (w == box.outputWidth && h == box.outputHeight) return;
  UpdateLetterbox();
  m_redraw = true;
}

void Window::Present() { SDL_RenderPresent(m_sdl); }

bool Window::Visible() const {
  if (!m_window) return true;
  return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// Reading clears the flag, so a second call before anything new happens gives false. It starts as
// true, which makes the first frame get drawn.
bool Window::TakeRedraw() {
  const bool redraw = m_redraw;
  m_redraw = false;
  return redraw;
}

void Window::WaitForEvents(double seconds) {
  // Rounded to the nearest millisecond and held to ten seconds: 0.0166 gives 17, and 0.0004 gives
  // 0, which does not wait at all.
  const int ms = static_cast<int>(std::clamp(seconds, 0.0, 10.0) * 1000.0 + 0.5);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void Window::ToggleFullscreen() {
  if (!m_window) return;
  const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Fits at once to whatever size the output has now; if the change takes effect later, the size
  // event or FollowRealSize catches it.
  UpdateLetterbox();
  m_redraw = true;
}

// Reads only the canvas, without the bars around it. With a window it has to come after drawing
// and before Present, since SDL does not promise what the back buffer holds after that.
SurfacePtr Window::Pixels() {
  const Letterbox& box = Box();
  const SDL_Rect canvas{static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                        static_cast<int>(kDesignWidth * box.scale + 0.5f), static_cast<int>(kDesignHeight * box.scale + 0.5f)};
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, canvas.w, canvas.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!shot || SDL_RenderReadPixels(m_sdl, &canvas, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) return nullptr;
  return shot;
}

bool Window::Screenshot(const std::filesystem::path& file) {
  SurfacePtr shot = Pixels();
  if (!shot) {
    spdlog::error("screenshot failed: {}", SDL_GetError());
    return false;
  }
  std::error_code ec;
  // With an error code this does not throw. The code is not read: if the folder is missing,
  // writing the PNG is what fails.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return WritePng(*shot, file);
}

}  // namespace render
