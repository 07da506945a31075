// zmk-sheets: contact sheets of the game's looks, for the eye. Every terrain with its variants,
// every map part in every colour (its palette picture, and beside it the part switched on where
// it has an on state), every creature large and at 40 pixels, every body, every sword and
// shield; and sheets put together from pictures the driver took.
//
//   zmk-sheets OUT                      writes OUT/terrain.png, parts-N.png, monsters-N.png,
//                                       bodies.png and equipment.png
//   zmk-sheets --compose OUT.png TITLE PICTURE...   one sheet of the pictures, each labelled
//                                       with its file name
//   zmk-sheets --one OUT TEMPLATE...    OUT.png: each template large, three to a row
//   zmk-sheets --check                  exits 1, naming them, if any part of the palette in any
//                                       colour has no picture drawn from its model
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/library.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "data/catalogue.h"
#include "play/field/terrain.h"
#include "editor/partPictures.h"
#include "account/heroStage.h"
#include "app/launch/kinds.h"
#include "sheets.h"

namespace {

using json = nlohmann::json;
using namespace sheets;

std::optional<json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// ---- What goes on each sheet.

std::function<std::string(int)> englishText() {
  auto table = std::make_shared<json>(readJson(ZMK_SOURCE_DIR "/content/text/English.json").value_or(json::object()));
  return [table](int n) {
    auto found = table->find(std::to_string(n));
    return found != table->end() && found->is_string() ? found->get<std::string>() : std::string();
  };
}

void terrainSheet(Session& s, const zmk::mapparts& catalogue, const std::string& out) {
  Sheet sheet(s, "Terrain: every part and its variants (floor, wall, pit as the table has them)", 2 * pictureSide + 8,
              pictureSide);
  const auto& table = zmk::terrainTable();
  for (const zmk::parts& p : catalogue.partsList) {
    if (p.mode != zmk::partMode::terrain || p.id == 0) continue;
    size_t row = static_cast<size_t>(p.originalID - 1);
    if (row >= table.size()) continue;
    const zmk::mapTable& t = table[row];
    std::vector<engine::TexturePtr> pictures;
    std::string kinds;
    for (size_t v = 0; v < t.chip.size(); ++v) {
      pictures.push_back(take(s, "mapchips/m" + std::to_string(t.chip[v])));
      kinds += (v ? "/" : "") + std::string(t.pitfall[v] ? "pit" : t.walkable[v] ? "floor" : "wall");
    }
    std::vector<int> sides(pictures.size(), pictures.size() > 2 ? 86 : pictureSide);
    sheet.add({pictures, std::to_string(p.id) + " " + p.j + " (" + kinds + ")", sides});
  }
  sheet.write(out + "/terrain");
}

void partsSheet(Session& s, const zmk::mapparts& catalogue, const std::string& out) {
  Sheet sheet(s, "Map parts: palette picture of every colour, and beside it the part switched on", 2 * pictureSide,
              pictureSide);
  for (const zmk::parts& p : catalogue.partsList) {
    if (p.mode == zmk::partMode::terrain) continue;
    int colours = std::max(1, p.color);
    auto on = onState(p);
    for (int c = 0; c < colours; ++c) {
      Cell cell;
      cell.pictures.push_back(zmk::partPictures::get(s.scene, p.id, c));
      std::string path = zmk::partPictures::templateOf(p.id, c);
      if (on) cell.pictures.push_back(takeAlike(s, path, {nullptr, on}, pictureSide).back());
      cell.label = std::to_string(p.id) + (colours > 1 ? "." + std::to_string(c) : "") + " " + p.j;
      sheet.add(std::move(cell));
      if (p.id == zmk::partId::keySwitch || p.id == zmk::partId::condenser) break;  // one look whatever the colour
    }
  }
  // Looks the play shows that no palette part names: where other players fell.
  for (const char* grave : {"event/messageSObj1", "event/messageSObj2", "event/chinaGrave"})
    sheet.add({{take(s, grave)}, std::string("grave ") + grave, {}});
  sheet.write(out + "/parts");
}

void monsterSheet(Session& s, const std::string& out) {
  Sheet sheet(s, "Creatures at palette size and at 40 px", pictureSide + smallSide + 24, pictureSide);
  auto kinds = readJson(ZMK_SOURCE_DIR "/content/tables/monster.json").value_or(json::array());
  for (const json& k : kinds) {
    std::string path = "monsters/mon" + std::to_string(k.value("objectID", 0));
    sheet.add({{take(s, path), take(s, path, smallSide)},
               std::to_string(k.value("id", 0)) + " " + k.value("name", std::string()),
               {pictureSide, smallSide}});
  }
  for (int n = 0; n < 40; ++n) {
    std::string path = "event/npc" + std::to_string(n);
    if (!s.scene.templates()->has(path)) break;
    sheet.add({{take(s, path), take(s, path, smallSide)}, "talking " + std::to_string(n), {pictureSide, smallSide}});
  }
  sheet.write(out + "/monsters");
}

void heroSheets(Session& s, const std::string& out) {
  zmk::heroStage stage;
  if (!stage.create(s.scene, {400.f, -400.f, 0.f})) {
    std::fprintf(stderr, "zmk-sheets: no hero stage\n");
    return;
  }
  Sheet bodies(s, "Bodies 0 to 35 (red: this build has no such body)", 150, 150);
  for (int n = 0; n <= 35; ++n) {
    auto body = zmk::bodyOf(s.scene, n);
    bodies.add({{body ? stage.picture(*body) : nullptr}, "body " + std::to_string(n), {}});
  }
  bodies.write(out + "/bodies");
  Sheet equipment(s, "Swords 1 to 12 and shields 1 to 12", 150, 150);
  for (int n = 0; n < 12; ++n) equipment.add({{stage.swordPicture(n)}, "sword " + std::to_string(n + 1), {}});
  for (int n = 0; n < 12; ++n) equipment.add({{stage.shieldPicture(n)}, "shield " + std::to_string(n + 1), {}});
  equipment.write(out + "/equipment");
  stage.destroy();
}

// Every part of the palette, in every colour, in the catalogue of each edition, has a picture
// drawn from its model: the palette's own, and the studio's from the template the edition
// names. Prints each part and colour that has none; false if there is any.
bool checkPalette(Session& s) {
  bool whole = true;
  const auto& table = zmk::terrainTable();
  for (bool chinese : {false, true}) {
    zmk::mapparts catalogue(zmk::partsEdition{.chinese = chinese}, {});
    for (const zmk::parts& p : catalogue.partsList) {
      if (p.id == 0) continue;
      int colours = p.mode == zmk::partMode::terrain ? 1 : std::max(1, p.color);
      for (int c = 0; c < colours; ++c) {
        std::string path = p.getEventResouce(c);
        if (p.mode == zmk::partMode::terrain) {
          size_t row = static_cast<size_t>(p.originalID - 1);
          path = row < table.size() && !table[row].chip.empty() ? "mapchips/m" + std::to_string(table[row].chip.front())
                                                                : std::string();
        }
        bool drawn = take(s, path) != nullptr && (chinese || zmk::partPictures::get(s.scene, p.id, c) != nullptr);
        if (!drawn) {
          std::printf("no picture for part %d colour %d (%s)%s\n", p.id, c, path.c_str(),
                      chinese ? " in the edition without grave stones" : "");
          whole = false;
        }
      }
    }
  }
  return whole;
}

void composeSheet(Session& s, const std::string& out, const std::string& title, const std::vector<std::string>& files) {
  // Pictures keep their shape: portrait ones go in tall cells, wide ones in wide cells.
  std::optional<engine::Image> first = files.empty() ? std::nullopt : engine::loadPng(files.front());
  bool wide = first && first->width > first->height;
  int w = wide ? 400 : 225, h = wide ? 225 : 400;
  Sheet sheet(s, title, w, h);
  for (const std::string& f : files) {
    auto picture = engine::loadPng(f);
    std::string name = std::filesystem::path(f).stem().string();
    std::vector<int> sides{std::max(w, h)};
    sheet.add({{picture ? engine::uploadTexture(*picture) : nullptr}, name, sides});
  }
  std::string stem = out.size() > 4 && out.substr(out.size() - 4) == ".png" ? out.substr(0, out.size() - 4) : out;
  sheet.write(stem);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool compose = !args.empty() && args[0] == "--compose";
  bool single = !args.empty() && args[0] == "--one";
  if ((compose && args.size() < 3) || (single && args.size() < 3) || (!compose && !single && args.size() != 1)) {
    std::fputs(
        "usage: zmk-sheets OUT | zmk-sheets --compose OUT.png TITLE PICTURE... | zmk-sheets --one OUT TEMPLATE... | "
        "zmk-sheets --check\n",
        stderr);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::AppOptions options;
  options.width = sheetWidth, options.height = sheetHeight;
  options.offscreen = true, options.virtualClock = true;
  options.content = ZMK_SOURCE_DIR "/content";
  std::string error;
  auto app = engine::App::open(options, error);
  if (!app) {
    std::fprintf(stderr, "zmk-sheets: %s\n", error.c_str());
    return 1;
  }
  engine::Scene& scene = app->scene();
  Session session{*app, scene};
  if (compose) {
    composeSheet(session, args[1], args[2], {args.begin() + 3, args.end()});
    return 0;
  }

  std::vector<engine::content::Problem> problems;
  scene.setTemplates(engine::content::Library::load(zmk::gameKinds(), options.content, problems));
  for (const auto& p : problems)
    std::fprintf(stderr, "zmk-sheets: %s:%d: %s\n", p.file.c_str(), p.line, p.message.c_str());
  auto terrain = readJson(ZMK_SOURCE_DIR "/content/tables/terrain.json");
  if (terrain) {
    std::vector<zmk::mapTable> rows;
    for (const json& r : *terrain) {
      zmk::mapTable t;
      t.id = r.value("id", 0);
      t.chip = r.value("chip", std::vector<int32_t>{});
      t.rand = r.value("rand", std::vector<int32_t>{});
      t.walkable = r.value("walkable", std::vector<bool>{});
      t.pitfall = r.value("pitfall", std::vector<bool>{});
      rows.push_back(std::move(t));
    }
    zmk::useTerrainTable(std::move(rows));
  }
  zmk::partPictures::renderer = &app->renderer();
  // The board's light, as the editor has it.
  zmk::partPictures::addBoardLight(scene, nullptr);
  engine::Object& eye = scene.create("mainEye");
  eye.add<engine::Camera>().layerMask = 0;  // the screen shows the sheets alone

  if (args[0] == "--check") return problems.empty() && checkPalette(session) ? 0 : 1;
  if (single) {
    Sheet sheet(session, "Close up", 512, 512);
    for (size_t i = 2; i < args.size(); ++i) sheet.add({{take(session, args[i], 512)}, args[i], {}});
    sheet.write(args[1]);
    return 0;
  }
  const std::string& out = args[0];
  std::filesystem::create_directories(out);
  zmk::mapparts catalogue(zmk::partsEdition{}, englishText());
  terrainSheet(session, catalogue, out);
  partsSheet(session, catalogue, out);
  monsterSheet(session, out);
  heroSheets(session, out);
  return 0;
}
