// zmk-pack dungeon [--config FILE] [--pictures] [--by-file] OUT DRAWING...: turns dungeon
// drawings into dungeon folders under OUT (a user folder such as DATA/zmkdata/), printing
// each folder's name.
//   --pictures  the thumbnails are taken in the game's own editor, as a player takes them;
//               where no window can open, the flat view from above stands in
//   --by-file   each folder is named for its drawing's file (01-first-steps), so that a list
//               of folders keeps the order of their files; such a folder is for the server,
//               not a user folder
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/painter.h"
#include "engine/system/files.h"
#include "data/catalogue.h"
#include "data/config.h"
#include "data/drawing.h"
#include "command.h"
#include "keys.h"
#include "thumbnails.h"

namespace pack {
namespace {

// The flat thumbnail, where the editor cannot take one: the map from above, each cell in
// the colour of its kind of terrain with a darker seam, walls raised by a lit top edge, and
// each event as a round mark in a colour of its kind.
struct rgb {
  uint8_t r, g, b;
};
constexpr int thumbSide = 256;
constexpr rgb noTile{38, 44, 60}, floorTile{150, 206, 120}, wallTile{196, 150, 104}, water{84, 170, 232},
    deepWater{40, 96, 186}, lava{236, 104, 40}, ice{196, 236, 248}, background{120, 190, 240};
constexpr std::pair<int32_t, rgb> liquids[] = {{23, water}, {25, deepWater}, {24, lava}, {26, ice}};
constexpr rgb startMark{255, 255, 255}, goalMark{255, 206, 30}, monsterMark{222, 60, 60}, itemMark{250, 232, 120},
    mechanismMark{70, 90, 200}, otherMark{120, 120, 130};

rgb terrainColour(const zmk::mapparts& catalogue, uint16_t chip) {
  const zmk::parts* p = chip ? catalogue.getIdByOriginalID(chip) : nullptr;
  if (!p || p->id == 0) return noTile;
  for (auto [id, colour] : liquids)
    if (p->id == id) return colour;
  return p->height > 0.f ? wallTile : floorTile;
}

rgb eventColour(const zmk::parts* p) {
  if (!p) return otherMark;
  if (p->id == 1100) return startMark;
  if (p->id == 1101) return goalMark;
  if (p->color < 0) return monsterMark;
  if (p->tab == 2) return itemMark;  // keys, items, chests, hearts
  if (p->link || p->linkhole) return mechanismMark;
  return otherMark;
}

rgb shade(rgb c, float f) {
  auto k = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.f, 255.f)); };
  return {k(c.r), k(c.g), k(c.b)};
}

engine::Image topView(const zmk::mapDataLocal& map) {
  static const zmk::mapparts catalogue{zmk::partsEdition{}, {}};
  engine::Image image{thumbSide, thumbSide, std::vector<uint8_t>(thumbSide * thumbSide * 4, 255)};
  auto put = [&](int x, int y, rgb c) {
    uint8_t* px = &image.rgba[size_t(y * thumbSide + x) * 4];
    px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
  };
  for (int y = 0; y < thumbSide; ++y)
    for (int x = 0; x < thumbSide; ++x) put(x, y, background);
  int cells = std::max<int>({1, map.xsize, map.ysize});
  int cell = (thumbSide - 16) / cells;
  int left = (thumbSide - cell * map.xsize) / 2, top = (thumbSide - cell * map.ysize) / 2;
  for (int cy = 0; cy < map.ysize; ++cy)
    for (int cx = 0; cx < map.xsize; ++cx) {
      const zmk::parts* t = catalogue.getIdByOriginalID(map.mapchip[size_t(cx + cy * map.xsize)]);
      rgb c = terrainColour(catalogue, map.mapchip[size_t(cx + cy * map.xsize)]);
      bool raised = t && t->id != 0 && t->height > 0.f;
      for (int py = 0; py < cell; ++py)
        for (int px = 0; px < cell; ++px) {
          bool seam = px == cell - 1 || py == cell - 1;
          rgb here = seam ? shade(c, 0.8f) : raised && py < cell / 4 ? shade(c, 1.18f) : c;
          put(left + cx * cell + px, top + cy * cell + py, here);
        }
    }
  for (const zmk::localEvent& e : map.eventData) {
    rgb c = eventColour(catalogue.getPartsByID(e.id));
    float r = cell * 0.32f, cxp = left + (e.x + 0.5f) * cell, cyp = top + (e.y + 0.5f) * cell;
    for (int py = int(cyp - r - 1); py <= int(cyp + r + 1); ++py)
      for (int px = int(cxp - r - 1); px <= int(cxp + r + 1); ++px) {
        float d = std::hypot(px + 0.5f - cxp, py + 0.5f - cyp);
        if (px < 0 || py < 0 || px >= thumbSide || py >= thumbSide || d > r) continue;
        put(px, py, d > r - 1.5f ? shade(c, 0.6f) : c);
      }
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
