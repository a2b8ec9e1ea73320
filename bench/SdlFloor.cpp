// The bare-SDL floor: the least a plain SDL2 + SDL_ttf program spends to open the same
// 720 x 1280 canvas and draw the same 60 rectangles and 40 texts the frame benchmark draws.
//
//   bench_sdl_floor [--frames N] [--window] [--empty]
//
// Prints "first frame presented" once its first frame is presented (the start-up driver
// times the line's arrival) and, after N frames, "median frame cpu ms: X" (thread CPU
// time). Headless by default, like `numbrook --headless`: SDL's dummy video driver and a
// software renderer on an offscreen surface; with --window a real window of the canvas's
// size and SDL's software renderer, as the game picks it on a machine without a GPU.
// --empty draws no rectangles and no texts: the cost of clearing and presenting alone.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kRects = 60;
constexpr int kTexts = 40;
constexpr int kRectSize = 96;  // pixels, the frame benchmark's sprite cells at scale 1
constexpr int kTextPixels = 28;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Options {
  int frames = 1;
  bool window = false;
  bool empty = false;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) o.frames = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--window") == 0) o.window = true;
    if (std::strcmp(argv[i], "--empty") == 0) o.empty = true;
  }
  return o;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Canvas {
  SDL_Window* window = nullptr;
  SDL_Surface* offscreen = nullptr;
  SDL_Renderer* renderer = nullptr;
};

bool Open(const Options& o, Canvas& c) {
  if (!o.window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Without it SDL 2.26 probes OpenGL for the window surface first.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return false;
  if (o.window) {
    c.window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    c.renderer = c.window ? SDL_CreateRenderer(c.window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  } else {
    c.offscreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    c.renderer = c.offscreen ? SDL_CreateSoftwareRenderer(c.offscreen) : nullptr;
  }
  return c.renderer != nullptr;
}

struct Rect {
  SDL_Rect at;
  SDL_Color color;
};

struct Label {
  SDL_Texture* texture = nullptr;
  SDL_Rect at{};
};

std::vector<Rect> MakeRects() {
  std::vector<Rect> rects;
  for (int i = 0; i < kRects; ++i) {
    const int col = i % 6, row = i / 6;
    const auto shade = static_cast<Uint8>(120 + (i * 37) % 130);
    rects.push_back({{24 + col * 114, 40 + row * 120, kRectSize, kRectSize}, {shade, 90, static_cast<Uint8>(255 - shade), 255}});
  }
  return rects;
}

// Each text rendered once into a texture, as any SDL_ttf program caches its labels.
std::vector<Label> MakeLabels(SDL_Renderer* renderer, TTF_Font* font) {
  std::vector<Label> labels;
  for (int i = 0; i < kTexts; ++i) {
    const std::string text = "Score " + std::to_string(1000 + i * 37);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    Label l;
    l.texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    l.at = {24 + (i % 4) * 174, 44 + (i / 4) * 120, s->w, s->h};
    SDL_FreeSurface(s);
    labels.push_back(l);
  }
  return labels;
}

void DrawFrame(SDL_Renderer* renderer, const std::vector<Rect>& rects, const std::vector<Label>& labels) {
  SDL_SetRenderDrawColor(renderer, 27, 33, 64, 255);
  SDL_RenderClear(renderer);
  for (const Rect& r : rects) {
    SDL_SetRenderDrawColor(renderer, r.color.r, r.color.g, r.color.b, r.color.a);
    SDL_RenderFillRect(renderer, &r.at);
  }
  for (const Label& l : labels) SDL_RenderCopy(renderer, l.texture, nullptr, &l.at);
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  Canvas canvas;
  if (!Open(options, canvas)) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(kFont, kTextPixels);
  if (!font) {
    std::fprintf(stderr, "floor: %s\n", TTF_GetError());
    return 1;
  }
  const std::vector<Rect> rects = options.empty ? std::vector<Rect>{} : MakeRects();
  const std::vector<Label> labels = options.empty ? std::vector<Label>{} : MakeLabels(canvas.renderer, font);

  std::vector<double> frameMs;
  for (int frame = 0; frame < options.frames; ++frame) {
    const double before = ThreadCpuMs();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    DrawFrame(canvas.renderer, rects, labels);
    frameMs.push_back(ThreadCpuMs() - before);
    if (frame == 0) {
      std::puts("first frame presented");
      std::fflush(stdout);
    }
  }
  std::sort(frameMs.begin(), frameMs.end());
  std::printf("median frame cpu ms: %.4f\n", frameMs[frameMs.size() / 2]);

  for (const Label& l : labels) SDL_DestroyTexture(l.texture);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(canvas.renderer);
  if (canvas.offscreen) SDL_FreeSurface(canvas.offscreen);
  if (canvas.window) SDL_DestroyWindow(canvas.window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
