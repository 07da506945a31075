// A crowded play: a 25 x 25 dungeon with 256 events, 60 of them monsters, cannons and rafts,
// all running; its logic alone, and the whole game playing it in a window.
//   logic_ms           one logic frame of the full dungeon (median)
//   logic_quarter_ms   the same with a quarter of the events
//   frame_ms           a whole frame of the game playing the full dungeon, 540 x 960, shadows on
//   frame_p99_ms       the 99th percentile of those frames
//   rss_play_mib       resident memory of the game with that play running, beside rss_bare_mib
#include <chrono>

#include "engine/content/library.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/eventData.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "play/control/fieldHost.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/field/dungeonController.h"
#include "play/field/playMapCheck.h"
#include "play/field/terrainTable.h"
#include "play/objects/blocks/box.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/monsterTable.h"
#include "app/launch/kinds.h"
#include "app/launch/launch.h"
#include "app/launch/main.h"
#include "bench.h"
#include "gameWindow.h"

namespace {

using namespace zmk;

constexpr int side = 25, waterRow = 12, warmFrames = 60, measuredFrames = 600;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int startFrames = 30 * 60;  // the title, the loading screen and the entrance
constexpr uint16_t floorTile = 1, water = 10;

// Monsters of the shop's twenty kinds, cannons firing along the rows, rafts on the water,
// and levers, doors, lamps, logic parts, switches and signs for the rest.
mapData crowdedPlay(int events, mapData m = {}) {
  m.xsize = m.ysize = side;
  size_t cells = m.cells();
  m.mapchip.assign(cells, floorTile);
  for (int x = 0; x < side; ++x) m.mapchip[static_cast<size_t>(x + waterRow * side)] = water;
  m.events.assign(cells, 0);
  m.rotate.assign(cells, 0);
  m.rotateEv.assign(cells, 0);
  auto add = [&](int cell, eventAction a, int rotation = 0) {
    eventTable t = eventTable::make(static_cast<int32_t>(m.eventTableData.size()) - 1, std::move(a));
    m.eventTableData.add(std::move(t));
    m.events[static_cast<size_t>(cell)] = static_cast<uint16_t>(m.eventTableData.size());
    m.rotateEv[static_cast<size_t>(cell)] = static_cast<uint8_t>(rotation);
  };
  int monsters = events * 40 / 256, cannons = events * 10 / 256, rafts = events * 10 / 256;
  add(0, eventAction::make(action::start, {0}, {""}));
  int placed = 1;
  for (int i = 0; i < rafts; ++i, ++placed)
    add(2 + i * 2 + waterRow * side, eventAction::make(action::raft, {2, 0, 0, 0, 0, 0}, {""}), i % 2 ? 1 : 3);
  for (int i = 0; i < cannons; ++i, ++placed)
    add(side - 1 + (1 + i * 2) * side, eventAction::make(action::shooter, {0, 0, 0, 0, 15, i % 2, 0}, {""}), 1);
  int cell = 2 * side;
  auto next = [&] {
    do cell += 3;
    while (cell / side == waterRow || cell % side == side - 1);
    return cell;
  };
  for (int i = 0; i < monsters; ++i, ++placed)
    add(next(), eventAction::make(action::monster, {0, i % 20, 0, 0, 0, 0, 0}, {""}), i % 4);
  for (int i = 0; placed < events; ++i, ++placed) {
    int f = 1 + i / 2, c = next() % static_cast<int>(cells);
    switch (i % 5) {
      case 0:
        add(c, eventAction::make(action::lever, {f, 0, 0, 0, 0, 0}, {""}));
        break;
      case 1:
        add(c, eventAction::make(action::doorClosed, {f, 0, 1, 0, 0, 0}, {""}));
        break;
      case 2:
        add(c, eventAction::make(action::lamp, {f, 0, 1, 2, 0, 0}, {""}));
        break;
      case 3:
        add(c, eventAction::make(action::any, {f, 0, 1, 0, 1, 0}, {""}));
        break;
      default:
        add(c, eventAction::make(action::sign, {0, 0, 0, 0, 0, 0}, {"a sign", ""}));
    }
  }
  return m;
}

}  // namespace

void bench::useContentTables() {
  using namespace zmk;
  if (monsterLibraryData.empty()) {
    std::vector<std::string> faults;
    monsterLibraryData = parseMonsterTable(
        engine::files::readText(std::string(ZMK_SOURCE_DIR) + "/content/tables/monster.json").value_or(""), faults);
  }
  if (terrainTable().empty()) {
    std::vector<std::string> faults;
    useTerrainTable(parseTerrainTable(
        engine::files::readText(std::string(ZMK_SOURCE_DIR) + "/content/tables/terrain.json").value_or(""), faults));
  }
}

namespace {

// Builds the dungeon into a live play and returns the median logic frame in milliseconds.
double logicFrame(int events) {
  std::vector<engine::content::Problem> problems;
  static auto library = engine::content::Library::load(gameKinds(), std::string(ZMK_SOURCE_DIR) + "/content", problems);
  bench::useContentTables();
  mapData m = crowdedPlay(events);
  if (auto fault = checkPlayMap(m)) {
    std::fprintf(stderr, "zmk-bench: the crowded play fails its check: %s\n", fault->c_str());
    return -1.;
  }
  MyData = savedata{};
  engine::Scene scene;
  if (library) scene.setTemplates(library);
  auto& GC = scene.create("gameController").add<gameController>();
  scene.create("playerController").add<playerController>();
  dungeonController& field = GC.openField(m);
  field.beginBuild();
  field.buildCells(0, field.cells());
  if (field.monster.size() != static_cast<size_t>(events * 40 / 256)) {
    std::fprintf(stderr, "zmk-bench: the crowded play holds %zu monsters\n", field.monster.size());
    return -1.;
  }
  GC.clock.begin(static_cast<float>(timeLimitFor(side * side)));
  GC.startAfterAfter();
  for (int i = 0; i < warmFrames; ++i) scene.frame(engine::Time::frameSeconds);
  std::vector<double> samples;
  for (int i = 0; i < measuredFrames; ++i) {
    auto begin = std::chrono::steady_clock::now();
    scene.frame(engine::Time::frameSeconds);
    samples.push_back(bench::msSince(begin));
  }
  return bench::median(samples);
}

bench::Add playLogic("play_logic", [] {
  double full = logicFrame(256);
  double quarter = logicFrame(64);
  if (full < 0. || quarter < 0.) return false;
  bench::report("logic_ms", full);
  bench::report("logic_quarter_ms", quarter);
  return true;
});

// The game in an offscreen window test-plays the full dungeon from the player's own folder,
// as the maker's window starts it; each frame is timed with the GPU's work finished in it.
bench::Add playFrames("play_frame", [] {
  auto window = bench::gameWindow::start("play");
  if (!window) return false;
  engine::App* app = &window->app();
  main& m = window->root();

  dungeonCard card = dungeonCard::make("Crowded", "", side, side);
  mapData map = crowdedPlay(256, mapData::make(card));
  if (auto fault = checkPlayMap(map)) {
    std::fprintf(stderr, "zmk-bench: the crowded play fails its check: %s\n", fault->c_str());
    return false;
  }
  if (!card.save(GM::getPath()) || !map.save(GM::getPath())) {
    std::fprintf(stderr, "zmk-bench: the crowded play cannot be stored in %s\n", GM::getPath().c_str());
    return false;
  }
  engine::Object* o = app->scene().find("gameController");
  auto* GC = o ? o->get<gameController>() : nullptr;
  if (!GC) {
    std::fprintf(stderr, "zmk-bench: the game has no play controller\n");
    return false;
  }
  engine::Object* loadingObject = app->scene().find("loadingPanel");
  auto* loading = loadingObject ? loadingObject->get<loadingPanel>() : nullptr;
  if (!loading) {
    std::fprintf(stderr, "zmk-bench: the game has no loading screen\n");
    return false;
  }
  app->renderer().setShadows(true);
  m.IC->moveScene(screen::animating);
  loading->show([GC, card, &m] {
    if (engine::Object* top = m.topPanel.get()) top->setActive(false);
    GC->startDungeon(card, std::nullopt, true, true, false, playCaller{});
  });
  int left = startFrames;
  for (; left > 0 && !(GC->inPlay() && GC->nowPlaying && !GM::blackScreenON);
       left -= bench::gameWindow::unmeasuredFramesPerPicture)
    app->frames(bench::gameWindow::unmeasuredFramesPerPicture, frameSeconds);
  if (left <= 0) {
    std::fprintf(stderr, "zmk-bench: the crowded play did not start\n");
    return false;
  }
  if (GC->field()->monster.size() != 40) {
    std::fprintf(stderr, "zmk-bench: the crowded play holds %zu monsters, not 40\n", GC->field()->monster.size());
    return false;
  }
  // The hero stands among the crowd for the whole measure: the play must not end in a death.
  std::vector<double> samples =
      window->timeFrames(warmFrames, measuredFrames, [GC](int) { GC->playerStatus.hp = GC->playerStatus.maxhp; });
  if (!GC->inPlay() || !GC->nowPlaying) {
    std::fprintf(stderr, "zmk-bench: the crowded play ended while it was measured\n");
    return false;
  }
  bench::report("frame_ms", bench::median(samples));
  bench::report("frame_p99_ms", bench::percentile(samples, 0.99));
  bench::report("rss_play_mib", bench::residentMiB());
  return true;
});

}  // namespace
