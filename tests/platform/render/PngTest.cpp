// PNG files: pictures with alpha come back pixel for pixel, bad files are refused without a
// crash, and a write that fails leaves nothing behind and the old picture untouched.
#include <SDL2/SDL.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/render/Png.h"
#include "support/TestSupport.h"

namespace {

using render::ReadPng;
using render::SurfacePtr;
using render::WritePng;

// An odd-sized picture in the given format whose every pixel differs, with every kind of
// alpha: opaque, clear (still carrying a colour) and in between.
SurfacePtr Picture(Uint32 format, int w = 7, int h = 5) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto v = static_cast<Uint8>(x * 37 + y * 11);
      const Uint8 alpha = x == 0 ? 255 : x == 1 ? 0 : static_cast<Uint8>(y * 50 + x * 3);
      const Uint32 pixel = SDL_MapRGBA(s->format, v, static_cast<Uint8>(255 - v), static_cast<Uint8>(y * 40), alpha);
      *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) = pixel;
    }
  }
  return s;
}

SDL_Color PixelOf(const SDL_Surface& s, int x, int y) {
  const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4);
  SDL_Color c{};
  SDL_GetRGBA(pixel, s.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

std::string Text(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

void ExpectSamePixels(const SDL_Surface& want, const SDL_Surface& got) {
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  for (int y = 0; y < want.h; ++y) {
    for (int x = 0; x < want.w; ++x) {
      EXPECT_EQ(Text(PixelOf(got, x, y)), Text(PixelOf(want, x, y))) << "pixel " << x << "," << y;
    }
  }
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void AppendBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The signature and a well-formed header announcing a picture of the given size, and no
// pixels: what a hostile file needs to ask for memory.
std::string HeaderOnly(uint32_t w, uint32_t h) {
  std::string chunk = "IHDR";
  AppendBigEndian(chunk, w);
  AppendBigEndian(chunk, h);
  chunk += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, no interlace
  std::string file = "\x89PNG\r\n\x1a\n";
  AppendBigEndian(file, 13);
  file += chunk;
  AppendBigEndian(file, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
  return file;
}

class PngFormats : public ::testing::TestWithParam<Uint32> {};

TEST_P(PngFormats, RoundTripKeepsEveryPixelWithItsAlpha) {
  const SurfacePtr original = Picture(GetParam());
  const std::filesystem::path file = testsupport::TempDir() / "picture.png";
  ASSERT_TRUE(WritePng(*original, file));

  const SurfacePtr read = ReadPng(file);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
  ExpectSamePixels(*original, *read);
  EXPECT_EQ(FilesIn(testsupport::TempDir()), std::vector<std::string>{"picture.png"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Png, PngFormats,
                         ::testing::Values(SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA8888,
                                           SDL_PIXELFORMAT_BGRA8888),
                         [](const auto& format) { return std::string(SDL_GetPixelFormatName(format.param) + 16); });

TEST(Png, WritingOverAPictureReplacesIt) {
  const std::filesystem::path file = testsupport::TempDir() / "shot.png";
  ASSERT_TRUE(WritePng(*Picture(SDL_PIXELFORMAT_RGBA32, 3, 2), file));
  const SurfacePtr larger = Picture(SDL_PIXELFORMAT_RGBA32, 9, 4);
  ASSERT_TRUE(WritePng(*larger, file));
  const SurfacePtr read = ReadPng(file);
  ASSERT_NE(read, nullptr);
  ExpectSamePixels(*larger, *read);
}

TEST(Png, BadFilesAreRefusedWithOneLineNamingThem) {
  const std::filesystem::path dir = testsupport::TempDir();
  ASSERT_TRUE(WritePng(*Picture(SDL_PIXELFORMAT_RGBA32, 40, 30), dir / "whole.png"));
  const std::string whole = Bytes(dir / "whole.png");
  Put(dir / "empty.png", "");
  Put(dir / "truncated.png", whole.substr(0, whole.size() / 2));
  Put(dir / "header-only.png", whole.substr(0, 33));
  Put(dir / "text.png", "not a picture at all\n");
  Put(dir / "huge.png", HeaderOnly(100000, 100000));

  for (const char* name : {"missing.png", "empty.png", "truncated.png", "header-only.png", "text.png", "huge.png"}) {
    const auto log = platform::LogCapture::Attach();
    EXPECT_EQ(ReadPng(dir / name), nullptr) << name;
    ASSERT_EQ(log->Lines().size(), 1u) << name;
    EXPECT_TRUE(log->Contains((dir / name).string())) << log->Lines().front();
  }
}

TEST(Png, AFailedWriteLeavesNothingBehind) {
  const std::filesystem::path dir = testsupport::TempDir();
  const SurfacePtr picture = Picture(SDL_PIXELFORMAT_RGBA32);
  const auto log = platform::LogCapture::Attach();

  // Into a folder that does not exist: the folder is not made either.
  EXPECT_FALSE(WritePng(*picture, dir / "no-such-folder" / "shot.png"));
  EXPECT_TRUE(log->Contains((dir / "no-such-folder" / "shot.png").string()));

  // Onto a folder of that name: the picture is written, then cannot take the name.
  std::filesystem::create_directory(dir / "taken.png");
  EXPECT_FALSE(WritePng(*picture, dir / "taken.png"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.png"));

  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"taken.png"});
  EXPECT_EQ(log->Lines().size(), 2u) << "one line per failed write";
}

TEST(Png, AFailedWriteKeepsThePictureThatWasThere) {
  const std::filesystem::path file = testsupport::TempDir() / "shot.png";
  const SurfacePtr before = Picture(SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(WritePng(*before, file));
  const std::string bytes = Bytes(file);

  // A picture libpng refuses to encode (no pixels at all) fails after the old one was there.
  const SurfacePtr empty(SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(WritePng(*empty, file));
  EXPECT_EQ(Bytes(file), bytes);
  EXPECT_EQ(FilesIn(testsupport::TempDir()), std::vector<std::string>{"shot.png"});
}

}  // namespace
