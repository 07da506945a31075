// The editor on a full map: a 25 x 25 dungeon holding the most events a map may hold.
//   editor_fill_ms    its whole floor painted over and cleared again, as the fill button does it
//   editor_frame_ms   a frame of the game while a finger paints across that map
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "editor/editMapController.h"
#include "app/launch/kinds.h"
#include "app/launch/launch.h"
#include "bench.h"
#include "gameWindow.h"

namespace {

using namespace zmk;

constexpr int side = 25, events = 256, runs = 20;
constexpr int floorPart = 1, wallPart = 14, keyPart = 1006;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int warmFrames = 20, measuredFrames = 240;
constexpr int strokeFrames = 60;  // a stroke across the map and back
constexpr int restFrames = 12;    // the finger's rest before the pen acts (longer than its tap delay)
constexpr int lever = 1001, otherFloor = 2;

void pushFinger(uint32_t type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

bench::Add editorFill("editor_fill", [] {
  engine::Scene scene;
  std::vector<engine::content::Problem> problems;
  scene.setTemplates(engine::content::Library::load(gameKinds(), std::string(ZMK_SOURCE_DIR) + "/content", problems));
  GM::setFolders((std::filesystem::temp_directory_path() / "zmk-bench-editor").string());
  auto& ed = scene.create("editMap").add<editMapController>();
  ed.card = dungeonCard::make("Bench", "", side, side);
  ed.map = mapDataLocal::make(ed.card);
  ed.initialize();
  ed.setPlayerAndGoal();
  ed.editMode = editorMode::events;
  ed.currentParts = ed.partById(keyPart);
  for (int c = 1; ed.map->eventData.size() < events; ++c)
    ed.putEvents(editMapController::cellCentre(c % side, c / side), c % side, c / side);
  std::vector<double> samples;
  ed.editMode = editorMode::terrain;
  for (int i = 0; i < runs; ++i) {
    ed.selectedTool = i % 3 == 2 ? editTool::eraser : editTool::pen;  // the eraser clears
    ed.currentParts = ed.partById(i % 2 ? wallPart : floorPart);
    auto begin = std::chrono::steady_clock::now();
    ed.fillDone();
    scene.frame(engine::Time::frameSeconds);
    samples.push_back(bench::msSince(begin));
  }
  bench::report("editor_fill_ms", bench::median(samples));
  return true;
});

bench::Add editorFrames("editor_frame", [] {
  // A returning maker: the title's first-visit speech windows were read on an earlier day. Open,
  // one lies over the whole screen, and a finger that lands on it is not the map's.
  bench::gameWindow::options how;
  how.beforeLaunch = [] {
    for (const char* tip : {"fmsg1", "fmsg2"}) flagDB::setFlag(tip);
  };
  auto window = bench::gameWindow::start("editor", how);
  if (!window) return false;
  // So does the game's opening cover: the maker comes to the editor once the title is up with
  // nothing over it.
  if (!window->awaitTitle()) {
    std::fprintf(stderr, "zmk-bench: the title did not come up\n");
    return false;
  }
  engine::App* app = &window->app();
  main& m = window->root();
  engine::Object* screen = m.editMap.get();
  auto* ed = screen ? screen->get<editMapController>() : nullptr;
  if (!ed) {
    std::fprintf(stderr, "zmk-bench: the game has no editor\n");
    return false;
  }
  MyData.myBox.assign(4, "");
  ed->makeListPanelRef.nowBoxNumber = [] { return 0; };
  // The maker's side: the title and its island are gone.
  if (engine::Object* title = m.topPanel.get()) title->setActive(false);
  if (engine::Object* island = app->scene().find("titleDiorama")) island->setActive(false);
  screen->setActive(true);
  // A maker who has read the editor's first-visit speech windows: one typing over the map
  // would hold the finger off it.
  ed->host.viewTutorial = [](const std::string&, std::vector<std::string>) {};
  ed->newFile("Bench", "", side, side);
  app->frame(frameSeconds);

  // The events first, then the floor under them.
  ed->changeMode(editorMode::events, false);
  for (int cell = 1; cell < side * side - 1 && ed->map->eventData.size() < size_t(savedata::getMaxEvent()); ++cell) {
    ed->currentParts = ed->partById(lever);
    ed->selectedTool = editTool::pen;
    ed->placeEventAt(cell % side, cell / side);
  }
  ed->changeMode(editorMode::terrain, false);
  ed->currentParts = ed->partById(floorPart);
  ed->selectedTool = editTool::pen;
  ed->fillDone();
  // A finger that rests, then sweeps across the map and back, painting another floor.
  ed->currentParts = ed->partById(otherFloor);
  const std::vector<uint16_t> before = ed->map->mapchip;
  pushFinger(SDL_FINGERDOWN, 0.15f, 0.5f);
  for (int i = 0; i < restFrames; ++i) app->frame(frameSeconds);
  std::vector<double> samples = window->timeFrames(warmFrames, measuredFrames, [](int i) {
    int step = i % strokeFrames;
    float along = step < strokeFrames / 2 ? step / float(strokeFrames / 2) : 2.f - step / float(strokeFrames / 2);
    pushFinger(SDL_FINGERMOTION, 0.15f + 0.7f * along, 0.42f + 0.16f * ((i / strokeFrames) % 2));
  });
  pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
  app->frame(frameSeconds);
  long painted = 0;
  for (size_t i = 0; i < before.size() && i < ed->map->mapchip.size(); ++i) painted += before[i] != ed->map->mapchip[i];
  if (painted == 0) {
    std::fprintf(stderr, "zmk-bench: the finger painted no cell of the editor's map\n");
    return false;
  }
  bench::report("editor_frame_ms", bench::median(samples));
  bench::report("editor_frame_p95_ms", bench::percentile(samples, 0.95));
  return true;
});

}  // namespace
