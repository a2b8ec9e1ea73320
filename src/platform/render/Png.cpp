// PNG files through libpng's simplified API; a write lands in a temporary file renamed into place.
#include "platform/render/Png.h"

#include <png.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/PrivateFiles.h"

namespace render {
namespace {

// A few hundred bytes of PNG can announce a picture of gigabytes: anything above this is
// refused before memory is taken for it (8192 x 8192, far beyond any screen of ours).
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// libpng's state, freed however the read or write ends (freeing twice is harmless).
class Image {
 public:
  Image() { m_image.version = PNG_IMAGE_VERSION; }
  ~Image() { png_image_free(&m_image); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  png_image* operator->() { return &m_image; }
  png_image* get() { return &m_image; }

 private:
  png_image m_image{};
};

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// The surface's pixels as RGBA32: the surface itself when it already is, else a copy.
struct RgbaPixels {
  SurfacePtr copy;
  const SDL_Surface* surface = nullptr;
};

RgbaPixels AsRgba(const SDL_Surface& surface) {
  if (surface.format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(&surface)) return {nullptr, &surface};
  // SDL only reads the source, though its signature takes it mutable.
  SurfacePtr copy(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0));
  const SDL_Surface* converted = copy.get();
  return {std::move(copy), converted};
}

// Encodes the RGBA32 surface into the open file; the reason when it fails.
std::optional<std::string> Encode(FILE* out, const SDL_Surface& rgba) {
  Image image;
  image->width = static_cast<png_uint_32>(rgba.w);
  image->height = static_cast<png_uint_32>(rgba.h);
  image->format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_stdio(image.get(), out, 0, rgba.pixels, rgba.pitch, nullptr)) return std::string(image->message);
  return std::nullopt;
}

// Writes the whole file and closes it; the reason when any step fails.
std::optional<std::string> WriteFile(const std::filesystem::path& path, const SDL_Surface& rgba) {
  std::string error;
  const int fd = platform::OpenPrivateFile(path, O_EXCL | O_TRUNC, error);
  if (fd < 0) return error;
  FILE* out = ::fdopen(fd, "wb");
  if (!out) {
    const std::string why = ErrnoText();
    ::close(fd);
    return why;
  }
  std::optional<std::string> failure = Encode(out, rgba);
  // The bytes are on the disk before the rename makes them the file.
  if (!failure && (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0)) failure = ErrnoText();
  if (std::fclose(out) != 0 && !failure) failure = ErrnoText();
  return failure;
}

// Beside the target, so that the rename stays within one file system; the process id keeps
// two runs writing the same picture apart.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + ".part";
  return temporary;
}

}  // namespace

bool WritePng(const SDL_Surface& surface, const std::filesystem::path& file) {
  const auto fail = [&file](const std::string& reason) {
    spdlog::error("cannot write the PNG {}: {}", file.string(), reason);
    return false;
  };
  // A device, a folder or a link at the name is not a picture of ours to replace.
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail("not a regular file");
  const RgbaPixels rgba = AsRgba(surface);
  if (!rgba.surface) return fail(SDL_GetError());
  const std::filesystem::path temporary = TemporaryBeside(file);
  std::error_code ignored;
  if (const auto failure = WriteFile(temporary, *rgba.surface)) {
    std::filesystem::remove(temporary, ignored);
    return fail(*failure);
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    return fail(renamed.message());
  }
  return true;
}

SurfacePtr ReadPng(const std::filesystem::path& file) {
  const auto fail = [&file](const std::string& reason) {
    spdlog::error("cannot read the PNG {}: {}", file.string(), reason);
    return SurfacePtr();
  };
  Image image;
  if (!png_image_begin_read_from_file(image.get(), file.c_str())) return fail(image->message);
  if (uint64_t{image->width} * image->height > kMaxPixels) {
    return fail(fmt::format("{} x {} pixels is too large a picture", image->width, image->height));
  }
  image->format = PNG_FORMAT_RGBA;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image->width), static_cast<int>(image->height), 32,
                                                    SDL_PIXELFORMAT_RGBA32));
  if (!surface) return fail(SDL_GetError());
  if (!png_image_finish_read(image.get(), nullptr, surface->pixels, surface->pitch, nullptr)) return fail(image->message);
  return surface;
}

}  // namespace render
