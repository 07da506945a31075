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
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/library.h"
#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "data/catalogue.h"
#include "app/common/studio.h"
#include "play/field/terrain.h"
#include "editor/partPictures.h"
#include "account/heroStage.h"
#include "app/launch/kinds.h"

namespace {

using json = nlohmann::json;

constexpr int sheetWidth = 1800, sheetHeight = 1200;
constexpr int pictureSide = 128;  // the palette's own size
constexpr int smallSide = 40;     // the size a thing must read at
const glm::vec3 studioPlace{0.f, -400.f, 0.f};
// As the palette looks at a part, and a player at the board: from above and from the near
// side, where the creatures turn their faces.
const glm::vec3 studioLooking = glm::normalize(glm::vec3(-0.45f, -0.75f, 1.f));

const engine::Color sheetBack{0.2f, 0.22f, 0.27f, 1.f};
const engine::Color cellBack{0.55f, 0.58f, 0.63f, 1.f};
const engine::Color ink{0.96f, 0.96f, 0.98f, 1.f};

std::optional<json> readJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// ---- Taking pictures.

struct Session {
  engine::App& app;
  engine::Scene& scene;
};

bool keptForLook(engine::Component& c) {
  return dynamic_cast<engine::Model*>(&c) || dynamic_cast<engine::Animator*>(&c) ||
         dynamic_cast<engine::Particles*>(&c) || dynamic_cast<engine::Outline*>(&c);
}

void stripBehaviours(engine::Object& o) {
  std::vector<engine::Component*> doomed;
  for (const auto& c : o.components())
    if (c->alive() && !keptForLook(*c)) doomed.push_back(c.get());
  for (engine::Component* c : doomed) o.removeComponent(*c);
  for (engine::Object* child : o.children()) stripBehaviours(*child);
}

engine::Object* lookOf(engine::Scene& scene, const std::string& path) {
  scene.holdAwake();
  engine::Object* o = scene.instantiate(path);
  if (o) stripBehaviours(*o);
  scene.releaseAwake();
  return o;
}

// Pictures of one or more looks framed alike, so that a change of state shows as a change
// in the picture and not in the framing. Each look is made, set by its step, given time to
// settle, and taken alone.
std::vector<engine::TexturePtr> takeAlike(Session& s, const std::string& path,
                                          const std::vector<std::function<void(engine::Object&)>>& states, int side) {
  std::vector<engine::Object*> looks;
  for (const auto& state : states) {
    engine::Object* o = lookOf(s.scene, path);
    if (!o) break;
    o->setPosition(studioPlace);
    o->setLayer(zmk::studio::layer, true);
    if (state) state(*o);
    looks.push_back(o);
  }
  std::vector<engine::TexturePtr> pictures(states.size());
  if (looks.size() != states.size()) {
    for (engine::Object* o : looks) o->destroy();
    return pictures;
  }
  for (int i = 0; i < 40; ++i) s.app.frame(1.f / 30.f);  // poses and tweens come to rest
  glm::vec3 lo(1e9f), hi(-1e9f);
  bool any = false;
  for (engine::Object* o : looks) zmk::studio::growBounds(s.app.renderer(), *o, lo, hi, any);
  if (any) {
    engine::Camera& camera = zmk::studio{studioPlace, studioLooking, "sheetEye", side}.eyeFor(s.scene, lo, hi);
    for (size_t i = 0; i < looks.size(); ++i) {
      for (size_t j = 0; j < looks.size(); ++j) looks[j]->setActive(i == j);
      engine::Image picture = s.app.renderer().capture(s.scene, camera, true);
      if (picture.width > 0) pictures[i] = engine::uploadTexture(picture);
    }
    camera.object().destroy();
  }
  for (engine::Object* o : looks) o->destroy();
  return pictures;
}

engine::TexturePtr take(Session& s, const std::string& path, int side = pictureSide) {
  return takeAlike(s, path, {nullptr}, side).front();
}

// ---- On states, as a play shows a part switched on.

void setBools(engine::Object& o, std::initializer_list<const char*> names) {
  if (auto* a = o.get<engine::Animator>())
    for (const char* n : names) a->setBool(n, true);
  for (engine::Object* c : o.children()) setBools(*c, names);
}

void show(engine::Object& o, std::string_view path) {
  if (engine::Object* c = o.find(path)) c->setActive(true);
}

// The on state of an event part, or none for a part that has one look. Floors that drop away
// are left out: down in their pit they are a matter of the cells around them.
std::function<void(engine::Object&)> onState(const zmk::parts& p) {
  switch (p.id) {
    case 1001:
    case 1002:
    case 1003:
    case 1066:
    case 1076:
      return [](engine::Object& o) { setBools(o, {"onswitch"}); };
    case 1004:
    case 1005:
    case 1075:
      return [](engine::Object& o) { setBools(o, {"open"}); };
    case 1022:
      return [](engine::Object& o) { show(o, "candle/on"); };
    case 1077:
      return [](engine::Object& o) { show(o, "fire"); };
    case 1070:
      return [](engine::Object& o) { show(o, "led"); };
    case 1071:
      return [](engine::Object& o) { show(o, "led0"); };
    case 1067:
    case 1068:
      return [](engine::Object& o) { show(o, "on"); };
    case 1016:
      return [](engine::Object& o) {
        if (engine::Object* n = o.findDeep("needle")) n->local().position.y -= 1.f;
      };
    case 1074:
      return [](engine::Object& o) {
        if (engine::Object* b = o.child("bridge")) b->setEuler({90.f, 0.f, 0.f});
      };
    default:
      return {};
  }
}

// ---- Sheets.

struct Cell {
  std::vector<engine::TexturePtr> pictures;  // side by side
  std::string label;
  std::vector<int> sides;  // each picture's side on the sheet; the cell's height by default
};

class Sheet {
public:
  Sheet(Session& s, std::string title, int cellW, int cellH) : s_(s), title_(std::move(title)), w_(cellW), h_(cellH) {}
  void add(Cell c) { cells_.push_back(std::move(c)); }
  // Writes the cells as pages OUT-1.png, OUT-2.png … (OUT.png when one page holds them all).
  void write(const std::string& out);

private:
  void page(const std::string& file, size_t first, size_t count, int number, int pages);
  Session& s_;
  std::string title_;
  int w_, h_;
  std::vector<Cell> cells_;
};

constexpr int margin = 16, titleHeight = 56, labelHeight = 40;

engine::Object& rectObject(engine::Scene& scene, engine::Object& parent, float x, float y, float w, float h) {
  engine::Object& o = scene.create("", &parent);
  auto& r = o.add<engine::ui::RectTransform>();
  r.anchorMin = r.anchorMax = {0.f, 1.f};
  r.pivot = {0.f, 1.f};
  r.size = {w, h};
  r.setAnchoredPosition({x, -y});
  return o;
}

void text(engine::Scene& scene, engine::Object& parent, float x, float y, float w, float h, const std::string& t,
          float size, bool bold = false) {
  auto& label = rectObject(scene, parent, x, y, w, h).add<engine::ui::Text>();
  label.text = t;
  label.size = size;
  label.bold = bold;
  label.rich = false;
  label.halign = engine::ui::HAlign::center;
  label.shrinkToFit = true;
  label.minSize = 10.f;
  label.setColor(ink);
}

void Sheet::write(const std::string& out) {
  int columns = std::max(1, (sheetWidth - margin) / (w_ + margin));
  int rows = std::max(1, (sheetHeight - titleHeight - margin) / (h_ + labelHeight + margin));
  size_t perPage = static_cast<size_t>(columns * rows);
  int pages = static_cast<int>((cells_.size() + perPage - 1) / perPage);
  for (int n = 0; n < pages; ++n) {
    std::string file = pages == 1 ? out + ".png" : out + "-" + std::to_string(n + 1) + ".png";
    page(file, static_cast<size_t>(n) * perPage, std::min(perPage, cells_.size() - static_cast<size_t>(n) * perPage),
         n + 1, pages);
  }
}

void Sheet::page(const std::string& file, size_t first, size_t count, int number, int pages) {
  engine::Scene& scene = s_.scene;
  engine::Object& canvasObject = scene.create("sheet");
  canvasObject.add<engine::ui::RectTransform>();
  auto& canvas = canvasObject.add<engine::ui::Canvas>();
  canvas.referenceResolution = {static_cast<float>(sheetWidth), static_cast<float>(sheetHeight)};
  canvasObject.add<engine::ui::Image>().setColor(sheetBack);
  std::string heading =
      pages == 1 ? title_ : title_ + "  (" + std::to_string(number) + "/" + std::to_string(pages) + ")";
  text(scene, canvasObject, margin, 8, sheetWidth - 2 * margin, titleHeight - 12, heading, 34, true);
  int columns = std::max(1, (sheetWidth - margin) / (w_ + margin));
  for (size_t i = 0; i < count; ++i) {
    const Cell& c = cells_[first + i];
    float x = static_cast<float>(margin + static_cast<int>(i % columns) * (w_ + margin));
    float y = static_cast<float>(titleHeight + static_cast<int>(i / columns) * (h_ + labelHeight + margin));
    auto& back = rectObject(scene, canvasObject, x, y, static_cast<float>(w_), static_cast<float>(h_));
    auto& backImage = back.add<engine::ui::Image>();
    backImage.setColor(cellBack);
    backImage.radius = 8.f;
    float total = 0.f;
    for (size_t k = 0; k < c.pictures.size(); ++k) total += static_cast<float>(k < c.sides.size() ? c.sides[k] : h_);
    float px = x + 0.5f * (static_cast<float>(w_) - total);
    for (size_t k = 0; k < c.pictures.size(); ++k) {
      float side = static_cast<float>(k < c.sides.size() ? c.sides[k] : h_);
      auto& pic = rectObject(scene, canvasObject, px, y + 0.5f * (static_cast<float>(h_) - side), side, side);
      auto& image = pic.add<engine::ui::Image>();
      if (c.pictures[k]) {
        image.texture = c.pictures[k];
        image.keepAspect = true;
      } else {
        image.setColor({0.85f, 0.2f, 0.2f, 0.6f});  // nothing drawn: a red square says so
      }
      px += side;
    }
    text(scene, canvasObject, x - margin / 2, y + static_cast<float>(h_), static_cast<float>(w_ + margin), labelHeight,
         c.label, 18);
  }
  s_.app.markDirty();
  s_.app.frame(1.f / 60.f);
  engine::Image picture = s_.app.capture();
  if (picture.width == 0 || !engine::savePng(file, picture))
    std::fprintf(stderr, "zmk-sheets: %s not written\n", file.c_str());
  else
    std::printf("%s\n", file.c_str());
  canvasObject.destroy();
  s_.app.frame(1.f / 60.f);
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
    if (p.mode != 0 || p.id == 0) continue;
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
    if (p.mode == 0) continue;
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
      int colours = p.mode == 0 ? 1 : std::max(1, p.color);
      for (int c = 0; c < colours; ++c) {
        std::string path = p.getEventResouce(c);
        if (p.mode == 0) {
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
