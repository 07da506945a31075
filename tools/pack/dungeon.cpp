// zmk-pack dungeon [--config FILE] [--pictures] [--by-file] OUT DRAWING...: turns dungeon
// drawings into dungeon folders under OUT (a user folder such as DATA/zmkdata/), printing
// each folder's name.
//   --pictures  the thumbnails are taken in the game's own editor, as a player takes them;
//               where no window can open, the flat view from above stands in
//   --by-file   each folder is named for its drawing's file (01-first-steps), so that a list
//               of folders keeps the order of their files; such a folder is for the server,
//               not a user folder
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "command.h"
#include "data/config.h"
#include "data/drawing.h"
#include "engine/render/painter.h"
#include "engine/system/files.h"
#include "keys.h"
#include "thumbnails.h"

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

// Where the folder packed from a drawing goes under OUT.
std::string folderUnder(const std::string& out, const std::string& drawing, const std::string& folder, bool byFile) {
  return out + (byFile ? std::filesystem::path(drawing).stem().string() : folder);
}

// Moves a packed folder to its place, replacing what stood there; across file systems it
// is copied and the original removed.
bool place(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (from == to) return true;
  std::filesystem::remove_all(to, ec);
  std::filesystem::rename(from, to, ec);
  if (!ec) return true;
  ec.clear();
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
  if (ec) return false;
  std::filesystem::remove_all(from, ec);
  return true;
}

int dungeon(std::span<const std::string_view> arguments) {
  std::vector<std::string> words, rest;
  std::optional<std::string> configFile = readConfigOption(arguments, words);
  bool pictures = false, byFile = false;
  for (std::string& w : words)
    if (w == "--pictures")
      pictures = true;
    else if (w == "--by-file")
      byFile = true;
    else
      rest.push_back(std::move(w));
  if (rest.size() < 2) {
    std::fprintf(stderr, "usage: zmk-pack dungeon [--config FILE] [--pictures] [--by-file] OUT DRAWING...\n");
    return 2;
  }
  if (!configureKeys(configFile)) return 1;
  std::string error;
  std::string out = rest[0];
  if (out.back() != '/') out += '/';
  std::unique_ptr<thumbnailStudio> studio;
  if (pictures) {
    studio = thumbnailStudio::open(configFile, error);
    if (!studio) std::fprintf(stderr, "zmk-pack: thumbnails are drawn flat: %s\n", error.c_str());
    if (!configureKeys(configFile)) return 1;
  }
  // With the studio each dungeon is packed into the game's own user folder first.
  std::string work = studio ? studio->userFolder() : out;
  int failures = 0;
  for (size_t i = 1; i < rest.size(); ++i) {
    auto text = engine::files::readText(rest[i], 1u << 20);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", rest[i].c_str());
      ++failures;
      continue;
    }
    auto drawing = zmk::readDrawing(*text, rest[i], error);
    auto folder = drawing ? zmk::saveDrawing(*drawing, work, error) : std::nullopt;
    if (!folder) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    bool taken = studio && studio->take(drawing->card);
    if (studio && !taken) std::fprintf(stderr, "%s: the editor could not take its thumbnail\n", rest[i].c_str());
    if (!taken && !engine::savePng(work + *folder + "/thumb.png", topView(drawing->map)))
      std::fprintf(stderr, "%s: its thumbnail cannot be written\n", rest[i].c_str());
    std::string placed = folderUnder(out, rest[i], *folder, byFile);
    if (!engine::files::makeDirectories(out) || !place(work + *folder, placed)) {
      std::fprintf(stderr, "%s: cannot be put into %s\n", rest[i].c_str(), placed.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", std::filesystem::path(placed).filename().c_str());
  }
  return failures ? 1 : 0;
}

const Command command{"dungeon", "[--config FILE] [--pictures] [--by-file] OUT DRAWING...",
                      "turns dungeon drawings into dungeon folders", dungeon};

}  // namespace
}  // namespace pack
