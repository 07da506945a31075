// The driver's play: starting a test play of an own dungeon, stepping the player by its
// keys, and the probes of a running play.
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/system/probes.h"
#include "app/global/gm.h"
#include "data/compiler.h"
#include "data/drawing.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "play/control/gameController.h"
#include "play/control/jobLibrary.h"
#include "play/control/player.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/rafts/raft.h"
#include "app/launch/main.h"
#include "driver.h"
#include "game.h"

namespace drive {
namespace {

constexpr float playStartSeconds = 30.f;
constexpr float stepSeconds = 10.f;

zmk::gameController* play(engine::Scene& scene) {
  engine::Object* o = scene.find("gameController");
  return o ? o->get<zmk::gameController>() : nullptr;
}

zmk::playerController* hero(engine::Scene& scene) {
  zmk::gameController* GC = play(scene);
  return GC ? GC->playerScript() : nullptr;
}

zmk::dungeonController* field(engine::Scene& scene) {
  zmk::gameController* GC = play(scene);
  return GC ? GC->field() : nullptr;
}

bool overlayUp(engine::Scene& scene) {
  for (const char* name : {"dialog", "messageView"})
    if (engine::Object* o = scene.find(name); o && o->activeInHierarchy()) return true;
  return false;
}

// The player may act: the play runs and no step, warp or entrance is under way.
bool heroRests(engine::Scene& scene) {
  zmk::gameController* GC = play(scene);
  zmk::playerController* p = hero(scene);
  return GC && p && GC->nowPlaying && !GC->dialogueON && !p->nowMoving && !p->nowWarp && p->TestJumpCount == 0 &&
         p->onIce == zmk::playerController::notOnIce && !p->virtualPadMove;
}

// The dungeon's folder name in the user folder: a drawing is packed there first, a folder
// from elsewhere is copied there, and a dungeon without its play map is compiled.
std::optional<std::string> ownDungeon(const std::string& what, std::string& problem) {
  const std::string base = zmk::GM::getPath();
  if (what.ends_with(".dungeon")) {
    auto text = engine::files::readText(what);
    if (!text) return problem = "cannot read " + what, std::nullopt;
    auto drawing = zmk::readDrawing(*text, what, problem);
    if (!drawing) return std::nullopt;
    return zmk::saveDrawing(*drawing, base, problem);
  }
  std::string path = what;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string name = path.substr(path.rfind('/') + 1);
  if (!engine::files::isPlainName(name)) return problem = "no folder name in " + what, std::nullopt;
  if (engine::files::isDirectory(path) && path != base + name) {
    engine::files::makeDirectories(base + name);
    for (const std::string& file : engine::files::list(path))
      if (auto bytes = engine::files::read(path + "/" + file)) engine::files::replace(base + name + "/" + file, *bytes);
  }
  if (!engine::files::exists(base + name + "/mapData.bin")) {
    zmk::_localIO where{"card", 0, 0, name.substr(0, 5)};
    if (name.size() > 5) where.dateMake = std::strtoll(name.c_str() + 5, nullptr, 10);
    auto card = zmk::loadRecord<zmk::dungeonCard>(where, base);
    where.filename = "map";
    auto map = zmk::loadRecord<zmk::mapDataLocal>(where, base);
    if (!card || !map) return problem = "no dungeon in " + base + name, std::nullopt;
    auto compiled = zmk::ZMKcompiler(*card).compile(*map);
    if (!compiled || !zmk::writeRecordFile(*compiled, zmk::pack(*compiled), base))
      return problem = "cannot compile " + name, std::nullopt;
  }
  return name;
}

std::optional<zmk::dungeonCard> cardOf(const std::string& name) {
  zmk::_localIO where{"card", 0, 0, name.substr(0, 5)};
  if (name.size() > 5) where.dateMake = std::strtoll(name.c_str() + 5, nullptr, 10);
  return zmk::loadRecord<zmk::dungeonCard>(where, zmk::GM::getPath());
}

// As the maker's windows do: the title goes, the loading screen closes in, and the play
// starts behind it; it comes back to the title.
AddCommand playCommand("play", [](Driver& d, const Line& l) -> Outcome {
  const char* form = "play FOLDER [local|published]";
  if (l.words.empty() || l.words.size() > 2) return Failure{form, l.rest};
  bool published = l.words.size() == 2 && l.words[1] == "published";
  if (l.words.size() == 2 && !published && l.words[1] != "local") return Failure{form, l.rest};
  if (Outcome title = Driver::commands()["title"](d, Line{})) return title;
  std::string problem;
  auto name = ownDungeon(l.words[0], problem);
  if (!name) return Failure{"an own dungeon", problem};
  auto card = cardOf(*name);
  if (!card) return Failure{"its card", "none in " + zmk::GM::getPath() + *name};

  engine::Scene& scene = d.app().scene();
  engine::Object* o = scene.find("main");
  auto* m = o ? o->get<zmk::main>() : nullptr;
  zmk::gameController* GC = play(scene);
  engine::Object* loadingObject = scene.find("loadingPanel");
  auto* loading = loadingObject ? loadingObject->get<zmk::loadingPanel>() : nullptr;
  if (!m || !GC || !loading) return Failure{"the game's screens", "none"};
  zmk::playCaller back;
  back.returnFromTestPlay = [m](bool) {
    if (engine::Object* top = m->topPanel.get()) top->setActive(true);
    m->IC->moveScene(zmk::screen::title);
  };
  zmk::dungeonCard started = *card;
  m->IC->moveScene(zmk::screen::animating);
  loading->show([GC, started, back, published, m] {
    if (engine::Object* top = m->topPanel.get()) top->setActive(false);
    GC->startDungeon(started, std::nullopt, !published, true, false, back);
  });
  for (int left = static_cast<int>(playStartSeconds * 60); left > 0; --left) {
    d.frames(1);
    if (heroRests(scene) || (overlayUp(scene) && !zmk::GM::blackScreenON)) return std::nullopt;
  }
  return Failure{"the player able to move", GC->inPlay() ? "the play still starting" : "no play"};
});

// One step (or bump) each way, by the key of that way; waits until the player rests again
// or a dialog opens.
AddCommand stepCommand("step", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.empty()) return Failure{"step DIR...", l.rest};
  engine::Scene& scene = d.app().scene();
  for (const std::string& way : l.words) {
    const char* key = way == "up"      ? "Up"
                      : way == "down"  ? "Down"
                      : way == "left"  ? "Left"
                      : way == "right" ? "Right"
                                       : nullptr;
    if (!key) return Failure{"up, down, left or right", way};
    if (!heroRests(scene))
      return Failure{"the player at rest before " + way, overlayUp(scene) ? "a dialog up" : "busy"};
    d.keyEvent(key, true);
    d.frames(1);
    d.keyEvent(key, false);
    int left = static_cast<int>(stepSeconds * 60);
    for (; left > 0; --left) {
      d.frames(1);
      if (heroRests(scene) || overlayUp(scene)) break;
      zmk::gameController* GC = play(scene);
      if (GC && !GC->nowPlaying && !GC->dialogueON) break;  // the play ended or paused
    }
    if (left == 0) return Failure{"the step " + way + " to end", "the player still moving"};
    if (!heroRests(scene)) break;  // a dialog or the end: the rest of the steps wait for the script
  }
  return std::nullopt;
});

std::optional<std::string> number(int v) { return std::to_string(v); }

// "X.Y" of a cell probe, inside the field.
std::optional<size_t> cellOf(engine::Scene& scene, std::string_view xy) {
  zmk::dungeonController* f = field(scene);
  auto dot = xy.find('.');
  if (!f || dot == std::string_view::npos) return std::nullopt;
  int x = std::atoi(std::string(xy.substr(0, dot)).c_str()), y = std::atoi(std::string(xy.substr(dot + 1)).c_str());
  if (!f->inside(x, y) || f->map.walkable.size() != static_cast<size_t>(f->cells())) return std::nullopt;
  return static_cast<size_t>(f->cellOf(x, y));
}

}  // namespace

void addPlayProbes(engine::Scene& scene) {
  engine::Scene* s = &scene;
  engine::probes::add("player.x", [s](std::string_view) -> std::optional<std::string> {
    zmk::playerController* p = hero(*s);
    return p ? number(p->x) : std::nullopt;
  });
  engine::probes::add("player.y", [s](std::string_view) -> std::optional<std::string> {
    zmk::playerController* p = hero(*s);
    return p ? number(p->y) : std::nullopt;
  });
  engine::probes::add("player.hp", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC ? number(GC->playerStatus.hp) : std::nullopt;
  });
  // 1 once the player can move: the play runs and no step, warp or entrance is under way.
  engine::probes::add("player.rests", [s](std::string_view) -> std::optional<std::string> {
    zmk::playerController* p = hero(*s);
    return number(heroRests(*s) && p && !p->ressurectLock ? 1 : 0);
  });
  // The body the player character wears in the play: its number.
  engine::probes::add("player.body", [s](std::string_view) -> std::optional<std::string> {
    zmk::playerController* p = hero(*s);
    const zmk::bodyData* body = p && p->player ? p->player->get<zmk::bodyData>() : nullptr;
    return body ? number(body->ID) : std::nullopt;
  });
  // The facing angle: 0 up, 90 right, 180 down, 270 left.
  engine::probes::add("player.facing", [s](std::string_view) -> std::optional<std::string> {
    zmk::playerController* p = hero(*s);
    return p ? number(static_cast<int>(p->direction)) : std::nullopt;
  });
  engine::probes::add("keys", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC ? number(GC->items.key) : std::nullopt;
  });
  engine::probes::add("arrows", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC ? number(GC->items.MyItemArrow) : std::nullopt;
  });
  // Monsters of the field that still stand.
  engine::probes::add("monsters", [s](std::string_view) -> std::optional<std::string> {
    zmk::dungeonController* f = field(*s);
    if (!f) return std::nullopt;
    int alive = 0;
    for (auto& m : f->monster)
      if (engine::Object* o = m.get())
        if (auto* mc = o->getInChildren<zmk::monsterController>(true); mc && mc->hp > 0) ++alive;
    return number(alive);
  });
  // The play's view: the layout (1 the angled one, 2 the straight one), the third-person
  // view and the held bird's-eye view, each 1 while on.
  engine::probes::add("view.layout", [](std::string_view) -> std::optional<std::string> {
    return std::optional<std::string>(zmk::GM::viewRotMode ? "1" : "2");
  });
  engine::probes::add("view.3d", [](std::string_view) -> std::optional<std::string> {
    return std::optional<std::string>(zmk::GM::viewMode3D ? "1" : "0");
  });
  engine::probes::add("view.bird", [](std::string_view) -> std::optional<std::string> {
    return std::optional<std::string>(zmk::GM::viewMode ? "1" : "0");
  });
  // Grave stones the field shows, and other players' messages rising over the play.
  engine::probes::add("graves", [s](std::string_view) -> std::optional<std::string> {
    zmk::dungeonController* f = field(*s);
    if (!f) return std::nullopt;
    int shown = 0;
    if (zmk::GM::gravestoneMSG && f->card.graveMessage && !f->nowPreview && f->dyingMessages)
      for (const zmk::dyingMessageData& d : *f->dyingMessages) shown += d.x >= 0 ? 1 : 0;
    return number(shown);
  });
  engine::probes::add("captions", [s](std::string_view) -> std::optional<std::string> {
    engine::Object* canvas = s->find("gameCanvas");
    engine::Object* panel = canvas ? canvas->child("damagePanel") : nullptr;
    int captions = 0;
    if (panel)
      for (engine::Object* o : panel->children()) captions += o->name().starts_with("DM") ? 1 : 0;
    return number(captions);
  });
  // "X,Y" of the Nth raft's nearest cell (rafts in the order the scene holds them);
  // "raft.N.load" names what it carries: none, player, monster, block or shooter.
  engine::probes::add("raft.", [s](std::string_view what) -> std::optional<std::string> {
    auto dot = what.find('.');
    size_t n = static_cast<size_t>(std::atoi(std::string(what.substr(0, dot)).c_str()));
    std::vector<zmk::raft*> rafts;
    for (engine::Object* o : s->findWithTag("raft"))
      if (auto* r = o->get<zmk::raft>()) rafts.push_back(r);
    if (n >= rafts.size()) return std::nullopt;
    zmk::raft& r = *rafts[n];
    if (dot == std::string_view::npos) {
      engine::Vec3 p = r.object().position();
      return std::to_string(static_cast<int>(std::lround(p.x / 1.6f))) + "," +
             std::to_string(static_cast<int>(std::lround(-p.z / 1.6f)));
    }
    if (what.substr(dot + 1) != "load") return std::nullopt;
    if (r.playerOn()) return std::string("player");
    if (r.rideMonster) return std::string("monster");
    if (r.rideBoxOn()) return std::string("block");
    if (r.onShooter()) return std::string("shooter");
    return std::string("none");
  });
  // The cells "X,Y" of the food lying on the field, in the order it was laid, or "none".
  engine::probes::add("food", [s](std::string_view) -> std::optional<std::string> {
    zmk::dungeonController* f = field(*s);
    if (!f) return std::nullopt;
    std::string cells;
    for (const zmk::eventAction* ev : f->dropItems)
      if (ev && ev->active && ev->action == zmk::action::food)
        cells += (cells.empty() ? "" : " ") + std::to_string(ev->xy % f->xsize()) + "," +
                 std::to_string(ev->xy / f->xsize());
    return cells.empty() ? std::string("none") : cells;
  });
  engine::probes::add("flag.", [s](std::string_view n) -> std::optional<std::string> {
    zmk::dungeonController* f = field(*s);
    int i = std::atoi(std::string(n).c_str());
    if (!f || i < 0 || i >= zmk::dungeonFlags::count) return std::nullopt;
    return number(f->dungeonFlag.value[static_cast<size_t>(i)]);
  });
  engine::probes::add("walkable.", [s](std::string_view xy) -> std::optional<std::string> {
    auto c = cellOf(*s, xy);
    return c ? std::optional<std::string>(field(*s)->map.walkable[*c] ? "1" : "0") : std::nullopt;
  });
  engine::probes::add("pit.", [s](std::string_view xy) -> std::optional<std::string> {
    auto c = cellOf(*s, xy);
    return c ? std::optional<std::string>(field(*s)->map.pitfall[*c] ? "1" : "0") : std::nullopt;
  });
  engine::probes::add("ice.", [s](std::string_view xy) -> std::optional<std::string> {
    auto c = cellOf(*s, xy);
    return c ? std::optional<std::string>(field(*s)->map.ice[*c] ? "1" : "0") : std::nullopt;
  });
  // The terrain code of a cell (0 none, 10, 23 and 26 water, 31 ice).
  engine::probes::add("terrain.", [s](std::string_view xy) -> std::optional<std::string> {
    auto c = cellOf(*s, xy);
    return c ? number(field(*s)->map.mapchip[*c]) : std::nullopt;
  });
  // The play runs and takes the player's input (1), or not (0).
  engine::probes::add("playing", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC ? std::optional<std::string>(GC->nowPlaying ? "1" : "0") : std::nullopt;
  });
  // Whole seconds left, as the display shows them.
  engine::probes::add("time", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC && GC->inPlay() ? number(static_cast<int>(std::ceil(GC->clock.dungeonTime))) : std::nullopt;
  });
  engine::probes::add("cleared", [s](std::string_view) -> std::optional<std::string> {
    zmk::dungeonController* f = field(*s);
    return f ? std::optional<std::string>(f->dungeonClear ? "1" : "0") : std::nullopt;
  });
  // A play is under way (1), from its start to the return to its caller.
  engine::probes::add("inplay", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    return GC ? std::optional<std::string>(GC->inPlay() ? "1" : "0") : std::nullopt;
  });
  // The play display is shown (1): the hearts, keys, time and item buttons over the play.
  engine::probes::add("hud", [s](std::string_view) -> std::optional<std::string> {
    engine::Object* canvas = s->find("gameCanvas");
    engine::Object* h = canvas ? canvas->child("HUD") : nullptr;
    return std::optional<std::string>(h && h->activeInHierarchy() ? "1" : "0");
  });
  // The short-message banner: "shown" at rest in view, "hidden" at rest out of it (or not
  // on the screen at all), "moving" while it slides.
  engine::probes::add("banner", [s](std::string_view) -> std::optional<std::string> {
    zmk::gameController* GC = play(*s);
    engine::Object* p = GC ? GC->shortMessagePanel() : nullptr;
    if (!p || !p->activeInHierarchy()) return std::string("hidden");
    float y = p->local().position.y;
    if (y <= zmk::gameController::bannerShown) return std::string("shown");
    if (y >= zmk::gameController::bannerReset) return std::string("hidden");
    return std::string("moving");
  });
  // The title's 3D island is live and drawn (1).
  engine::probes::add("diorama", [s](std::string_view) -> std::optional<std::string> {
    engine::Object* d = s->find("titleDiorama");
    return std::optional<std::string>(d && d->activeInHierarchy() ? "1" : "0");
  });
}

}  // namespace drive
