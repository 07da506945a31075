// zmk-pack dungeon [--config FILE] OUT DRAWING...: turns dungeon drawings into dungeon
// folders under OUT (a user folder such as DATA/zmkdata/), printing each folder's name.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/painter.h"
#include "engine/system/files.h"
#include "data/config.h"
#include "data/drawing.h"
#include "command.h"
#include "keys.h"

namespace pack {
namespace {

// The thumbnail of a drawn dungeon: its map from above, a block of colour a cell, floor
// light and everything else by its terrain number.
engine::Image topView(const zmk::mapDataLocal& map) {
  constexpr int side = 128;
  engine::Image image{side, side, std::vector<uint8_t>(side * side * 4, 255)};
  int cells = std::max<int>({1, map.xsize, map.ysize});
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      int cx = x * cells / side, cy = (side - 1 - y) * cells / side;
      uint16_t chip = cx < map.xsize && cy < map.ysize ? map.mapchip[size_t(cx + cy * map.xsize)] : 0;
      uint8_t* px = &image.rgba[size_t(y * side + x) * 4];
      uint8_t shade = static_cast<uint8_t>(60 + (chip * 37) % 150);
      px[0] = chip == 0 ? 120 : shade, px[1] = chip == 0 ? 200 : uint8_t(255 - shade / 2),
      px[2] = chip == 0 ? 90 : uint8_t(140 + shade / 3), px[3] = 255;
    }
  return image;
}

int dungeon(std::span<const std::string_view> arguments) {
  std::vector<std::string> rest;
  std::optional<std::string> configFile = readConfigOption(arguments, rest);
  if (rest.size() < 2) {
    std::fprintf(stderr, "usage: zmk-pack dungeon [--config FILE] OUT DRAWING...\n");
    return 2;
  }
  if (!configureKeys(configFile)) return 1;
  std::string error;
  std::string out = rest[0];
  if (out.back() != '/') out += '/';
  int failures = 0;
  for (size_t i = 1; i < rest.size(); ++i) {
    auto text = engine::files::readText(rest[i], 1u << 20);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", rest[i].c_str());
      ++failures;
      continue;
    }
    auto drawing = zmk::readDrawing(*text, rest[i], error);
    auto folder = drawing ? zmk::saveDrawing(*drawing, out, error) : std::nullopt;
    if (!folder) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    if (!engine::savePng(out + *folder + "/thumb.png", topView(drawing->map)))
      std::fprintf(stderr, "%s: its thumbnail cannot be written\n", rest[i].c_str());
    std::printf("%s\n", folder->c_str());
  }
  return failures ? 1 : 0;
}

const Command command{"dungeon", "[--config FILE] OUT DRAWING...", "turns dungeon drawings into dungeon folders",
                      dungeon};

}  // namespace
}  // namespace pack
