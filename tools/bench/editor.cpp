// The editor on a full map: a 25 × 25 dungeon holding the most events a map may hold.
//   editor_fill_ms    filling the whole floor with one part (the fill button's OK)
//   editor_frame_ms   a frame while a finger paints across the map, a cell or so a frame
#include <unistd.h>

#include <GLES3/gl3.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/global/gm.h"
#include "app/launch/launch.h"
#include "bench.h"
#include "data/savedata.h"
#include "editor/editMapController.h"
#include "engine/system/app.h"
#include "engine/system/files.h"

namespace {

using steady = std::chrono::steady_clock;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int side = 25;
constexpr int warmFrames = 20, measuredFrames = 240;
constexpr int strokeFrames = 60;  // a stroke across the map and back
constexpr int lever = 1001, floorPart = 1, otherFloor = 2;

double msSince(steady::time_point t0) { return std::chrono::duration<double, std::milli>(steady::now() - t0).count(); }

void pushFinger(uint32_t type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

bench::Add editorFrames("editor", [] {
  std::string error, data = "/tmp/zmk-bench-editor-" + std::to_string(getpid());
  auto g = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, data, error);
  engine::AppOptions options;
  options.width = 540, options.height = 960;
  options.offscreen = true, options.virtualClock = true;
  options.content = ZMK_SOURCE_DIR "/content";
  auto app = g ? engine::App::open(options, error) : nullptr;
  if (!app) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return false;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.server = "http://127.0.0.1:1";
  zmk::main& m = g->start(*app, launch);
  for (int i = 0; i < 90; ++i) app->frame(frameSeconds);
  engine::Object* screen = m.editMap.get();
  auto* ed = screen ? screen->get<zmk::editMapController>() : nullptr;
  if (!ed) {
    std::fprintf(stderr, "zmk-bench: the game has no editor\n");
    return false;
  }
  zmk::MyData.myBox.assign(4, "");
  ed->makeListPanelRef.nowBoxNumber = [] { return 0; };
  // The maker's side: the title and its island are gone.
  if (engine::Object* title = m.topPanel.get()) title->setActive(false);
  if (engine::Object* island = app->scene().find("titleDiorama")) island->setActive(false);
  screen->setActive(true);
  ed->newFile("Bench", "", side, side);
  app->frame(frameSeconds);
  zmk::GM::windowLock = false;

  // The events first, then the floor under them.
  ed->changeMode(1, false);
  for (int cell = 1; cell < side * side - 1 && ed->map->eventData.size() < size_t(zmk::savedata::getMaxEvent());
       ++cell) {
    ed->currentParts = ed->partById(lever);
    ed->selectedTool = 2;
    ed->placeEventAt(cell % side, cell / side);
  }
  ed->changeMode(0, false);
  ed->currentParts = ed->partById(floorPart);
  ed->selectedTool = 2;
  app->frame(frameSeconds);
  auto t0 = steady::now();
  ed->fillDone();
  bench::report("editor_fill_ms", msSince(t0));
  // A finger that rests, then sweeps across the map and back, painting another floor.
  ed->currentParts = ed->partById(otherFloor);
  std::vector<double> samples;
  pushFinger(SDL_FINGERDOWN, 0.15f, 0.5f);
  for (int i = 0; i < warmFrames + measuredFrames; ++i) {
    int step = i % strokeFrames;
    float along = step < strokeFrames / 2 ? step / float(strokeFrames / 2) : 2.f - step / float(strokeFrames / 2);
    pushFinger(SDL_FINGERMOTION, 0.15f + 0.7f * along, 0.42f + 0.16f * ((i / strokeFrames) % 2));
    app->markDirty();
    auto begin = steady::now();
    app->frame(frameSeconds);
    glFinish();
    if (i >= warmFrames) samples.push_back(msSince(begin));
  }
  pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
  app->frame(frameSeconds);
  bench::report("editor_frame_ms", bench::median(samples));
  bench::report("editor_frame_p95_ms", bench::percentile(samples, 0.95));
  g.reset();
  app.reset();
  engine::files::removeTree(data);
  return true;
});

}  // namespace
