// Memory over a long session: the game in its window test-plays a dungeon with a monster, a
// block, a plate, doors and a key and gives it up, then opens it in the editor and leaves it,
// 50 times. It draws a picture every fourth frame, as a slow machine does: the objects,
// records, sounds and pictures a round makes are the same, in a quarter of the time.
//   rss_growth_percent   growth of resident memory from after the first play and editor visit
//                        to after the 50th, in percent
//   live_objects_delta   live scene objects after the 50th round less those after the first
#include <cstdio>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/drawing.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "play/control/gameController.h"
#include "editor/editMapController.h"
#include "maker/makeListPanel.h"
#include "app/launch/main.h"
#include "bench.h"
#include "gameWindow.h"

namespace {

using namespace zmk;

constexpr int rounds = 50;
constexpr int stepFrames = 30 * 60;  // the most any one stage of a round may take
constexpr int playFrames = 60;       // the play runs a second before it is given up
constexpr const char* drawing = ZMK_SOURCE_DIR "/content/dungeons/warehouse.dungeon";

// The drawn dungeon in the player's box; its card, or nothing.
std::optional<dungeonCard> ownDungeon() {
  auto text = engine::files::readText(drawing, 1u << 20);
  std::string error;
  auto d = text ? readDrawing(*text, drawing, error) : std::nullopt;
  auto folder = d ? saveDrawing(*d, GM::getPath(), error) : std::nullopt;
  if (!folder) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.empty() ? "the dungeon cannot be read" : error.c_str());
    return std::nullopt;
  }
  MyData.myBox.assign(static_cast<size_t>(savedata::getBoxMax()), "");
  MyData.myBox[0] = *folder;
  return d->card;
}

struct session {
  bench::gameWindow& window;
  main& m;
  gameController& GC;
  loadingPanel& loading;
  editMapController& editor;
  dungeonCard card;

  // Menus take no new step while a panel, window or the loading screen is moving.
  bool settle() {
    return window.runUntil(stepFrames, [] { return !GM::transitLock && !GM::blackScreenON; });
  }

  bool play() {
    if (!settle()) return fail("the menus did not come to rest");
    m.IC->moveScene(screen::animating);
    gameController* gc = &GC;
    dungeonCard c = card;
    loading.show([gc, c] { gc->startDungeon(c, std::nullopt, true, true, false, playCaller{}); });
    if (!window.runUntil(stepFrames, [gc] { return gc->inPlay() && gc->nowPlaying && !GM::blackScreenON; }))
      return fail("the play did not start");
    window.runUntil(playFrames, [] { return false; });
    if (!settle()) return fail("the play did not come to rest");
    GC.quitClick(false);
    if (!window.runUntil(stepFrames, [gc] { return !gc->inPlay() && !GM::blackScreenON; }))
      return fail("the play did not end");
    return true;
  }

  bool edit() {
    if (!settle()) return fail("the menus did not come to rest");
    makeListPanel::host.loadAndInit(card);
    editMapController* e = &editor;
    if (!window.runUntil(stepFrames, [e] { return e->active && !e->loadRoutine.running(); }))
      return fail("the editor did not open the dungeon");
    if (!settle()) return fail("the editor did not come to rest");
    e->quit();
    if (!window.runUntil(stepFrames, [e] { return !e->object().activeInHierarchy(); }))
      return fail("the editor did not close");
    return true;
  }

  static bool fail(const char* what) {
    std::fprintf(stderr, "zmk-bench: %s\n", what);
    return false;
  }
};

bench::Add memory("memory", [] {
  bench::gameWindow::options how;
  how.width = 135, how.height = 240;
  how.framesPerPicture = 4;
  auto window = bench::gameWindow::start("memory", how);
  if (!window) return false;
  main& m = window->root();
  engine::Scene& scene = window->app().scene();
  engine::Object* gcObject = scene.find("gameController");
  engine::Object* loadingObject = scene.find("loadingPanel");
  engine::Object* editObject = m.editMap.get();
  auto* GC = gcObject ? gcObject->get<gameController>() : nullptr;
  auto* loading = loadingObject ? loadingObject->get<loadingPanel>() : nullptr;
  auto* editor = editObject ? editObject->get<editMapController>() : nullptr;
  auto card = ownDungeon();
  if (!GC || !loading || !editor || !card) {
    std::fprintf(stderr, "zmk-bench: the game lacks its play, loading screen, editor or dungeon\n");
    return false;
  }
  window->app().renderer().setShadows(false);
  // The maker's side: the title and its island are gone.
  if (engine::Object* title = m.topPanel.get()) title->setActive(false);
  if (engine::Object* island = scene.find("titleDiorama")) island->setActive(false);
  session s{*window, m, *GC, *loading, *editor, *card};
  double firstRss = 0.;
  size_t firstObjects = 0;
  for (int round = 0; round < rounds; ++round) {
    if (!s.play() || !s.edit()) return false;
    if (round == 0) firstRss = bench::residentMiB(), firstObjects = scene.objectCount();
  }
  bench::report("rss_growth_percent", 100. * (bench::residentMiB() - firstRss) / firstRss);
  bench::report("live_objects_delta", static_cast<double>(scene.objectCount()) - static_cast<double>(firstObjects));
  return true;
});

}  // namespace
