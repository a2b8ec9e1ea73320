// numbrook-icons OUT ID: writes the icon at the desktop's sizes, OUT/hicolor/NxN/apps/ID.png
// from 16 to 512 pixels, and OUT/hicolor/scalable/apps/ID.svg.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/AppIcon.h"
#include "platform/render/Png.h"

// Fills an icon theme tree by drawing the icon afresh at each pixel size, then writing one SVG.
// The first PNG that cannot be drawn or written ends the run, and those before it stay on disk. It
// returns 2 for a wrong argument count and 1 for a failed write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: numbrook-icons OUT-FOLDER ICON-NAME\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::filesystem::path dir = out / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    // An existing folder is fine; a real failure throws.
    std::filesystem::create_directories(dir);
    const render::SurfacePtr icon = render::AppIcon::Draw(size);
    if (!icon || !render::WritePng(*icon, dir / (name + ".png"))) {
      std::fprintf(stderr, "numbrook-icons: cannot write the %dx%d icon\n", size, size);
      return 1;
    }
  }
  const std::filesystem::path scalable = out / "hicolor" / "scalable" / "apps";
  std::filesystem::create_directories(scalable);
  std::ofstream svg(scalable / (name + ".svg"));
  svg << render::AppIcon::Svg();
  return svg ? 0 : 1;
}
