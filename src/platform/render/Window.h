// The game's window, or in headless runs an offscreen canvas: SDL set-up, the event pump
// turned into host events (one pointer, mouse hover, the back key and the game keys, a game
// controller as the same keys, focus, quit), the pointer's shape, presenting and screenshots.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DamageRenderer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/WindowGeometry.h"
#include "platform/ui/Key.h"

namespace render {

struct HostEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, Hover, Leave, Back, Key, Text, Quit, Pause, Resume };
  Kind kind;
  float x = 0, y = 0;  // output pixels (y down)
  ui::Key key = ui::Key::Enter;  // for Kind::Key
  bool touch = false;  // a pointer event from a finger (a touch screen), not a mouse
  std::string text = {};         // for Kind::Text (UTF-8)
};

struct WindowOptions {
  bool headless = false;
  std::string title = "Numbrook";
  int width = 0, height = 0;  // the window in points; 0: as it was left, else nine tenths of the display's height
  std::filesystem::path geometryFile = {};  // where the window's place and size are kept between runs
};

class Window {
 public:
  // Opens SDL's video; throws std::runtime_error with SDL's reason when it cannot.
  explicit Window(const WindowOptions& options, const FontManifest& fonts);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Everything that happened since the last call. Mouse and touch become one pointer:
  // no move or release comes without a press, and losing focus cancels a press.
  std::vector<HostEvent> PollEvents();
  SdlRenderer& Renderer() { return *m_renderer; }
  // The renderer a frame goes through: it draws only what changed since the last frame.
  DamageRenderer& FrameRenderer() { return *m_damage; }
  const Letterbox& Box() const { return m_renderer->Box(); }
  void Present();
  // The design canvas's pixels (RGBA), or nullptr when they cannot be read.
  SurfacePtr Pixels();
  // The design canvas as a PNG; false with a log line when it cannot be written.
  bool Screenshot(const std::filesystem::path& file);
  void ToggleFullscreen();
  // Shown on a screen: not minimised or hidden (always true headless).
  bool Visible() const;
  // The window's pixels were lost or resized since the last call, so the next frame must be
  // drawn even if it looks like the one before.
  bool TakeRedraw();
  // Sleeps until an event comes or `seconds` pass; the event stays for PollEvents.
  void WaitForEvents(double seconds);
  // The hand over something pressable, else the arrow (nothing in headless runs).
  void ShowHandCursor(bool hand);
  bool Headless() const { return m_headless; }

 private:
  void UpdateLetterbox();
  // The canvas follows the size the window really has (without a window manager no resize
  // event may come after a change to full screen).
  void FollowRealSize();
  void RememberWindowedGeometry();
  void OpenController(int joystickIndex);
  void CloseController(SDL_JoystickID id);
  // A stick pushed past the threshold gives one arrow until it comes back to the middle.
  void StickMotion(const SDL_ControllerAxisEvent& axis, std::vector<HostEvent>& events);
  float PixelsPerPoint() const;

  bool m_headless;
  SDL_Window* m_window = nullptr;
  SDL_Surface* m_offscreen = nullptr;
  // The headless canvas's pixels, mapped by us (see Window.cpp); nullptr when SDL's own.
  void* m_offscreenPixels = nullptr;
  size_t m_offscreenBytes = 0;
  SDL_Renderer* m_sdl = nullptr;
  std::unique_ptr<SdlRenderer> m_renderer;
  std::unique_ptr<DamageRenderer> m_damage;
  bool m_pointerDown = false;
  SDL_FingerID m_finger = -1;
  std::vector<SDL_GameController*> m_controllers;
  int m_stickX = 0, m_stickY = 0;  // -1, 0, 1: where the stick was last pushed
  SDL_Cursor* m_handCursor = nullptr;
  bool m_hand = false;
  bool m_redraw = true;
  std::filesystem::path m_geometryFile;
  WindowGeometry m_windowed;  // the last place and size out of full screen
};

}  // namespace render
