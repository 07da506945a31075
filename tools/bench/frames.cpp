// Frame times of the engine: an empty scene, and the test board with 256 walkers and shadows.
#include <chrono>
#include <cstdio>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/render/components.h"
#include "engine/render/gl.h"
#include "engine/system/app.h"
#include "bench.h"

namespace {

constexpr int warmFrames = 10;
// The 99th percentile of 120 samples is index 118 of the sorted times, the second longest, so a
// single stray frame does not set it.
constexpr int measuredFrames = 120;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int walkers = 256;
constexpr int boardCells = 25;
constexpr float cell = 1.6f;

// Gives null when the window cannot open. The reason is printed here, so callers just return
// false.
std::unique_ptr<engine::App> openApp(int width, int height) {
  engine::AppOptions options;
  options.width = width, options.height = height;
  options.offscreen = true, options.virtualClock = true;
  options.content = std::string(ZMK_SOURCE_DIR) + "/content";
  std::string error;
  auto app = engine::App::open(options, error);
  if (!app) std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
  return app;
}

// Milliseconds of each frame, with the GPU's work finished inside it.
std::vector<double> timeFrames(engine::App& app, const std::function<void(int)>& beforeFrame) {
  std::vector<double> samples;
  for (int i = 0; i < warmFrames + measuredFrames; ++i) {
    // The empty scene passes no function, and calling an empty std::function throws. The callback
    // and markDirty() both run before the clock starts, so moving the walkers is not in the
    // sample.
    if (beforeFrame) beforeFrame(i);
    app.markDirty();
    auto begin = std::chrono::steady_clock::now();
    app.frame(frameSeconds);
    // GL may return before the commands are carried out; without this wait the sample could miss
    // drawing still under way.
    glFinish();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (i >= warmFrames) samples.push_back(ms);
  }
  return samples;
}

bench::Add frameEmpty("frame_empty", [] {
  auto app = openApp(540, 960);
  if (!app) return false;
  bench::report("frame_empty_ms", bench::median(timeFrames(*app, {})));
  return true;
});

// Walkers hop from cell to cell across the board, each on its own course.
bench::Add frameBoard("frame_board", [] {
  auto app = openApp(540, 960);
  if (!app) return false;
  std::vector<engine::content::Problem> problems;
  auto library = engine::content::Library::load(engine::content::engineKinds(),
                                                std::string(ZMK_SOURCE_DIR) + "/tests/scenes", problems);
  engine::Scene& scene = app->scene();
  scene.setTemplates(library);
  if (!scene.instantiate("test/board")) {
    std::fprintf(stderr, "zmk-bench: the test board does not load\n");
    return false;
  }
  std::vector<engine::Object*> crowd;
  for (int i = 0; i < walkers; ++i) {
    engine::Object& o = scene.create("walker" + std::to_string(i));
    o.add<engine::Model>("hero");
    crowd.push_back(&o);
  }
  auto place = [&](int frame) {
    for (int i = 0; i < walkers; ++i) {
      // Seconds of game time, shifted by 0.37 for each walker so that they don't all jump
      // together.
      float t = float(frame) * frameSeconds + float(i) * 0.37f;
      int x = (i * 7) % boardCells, y = (i * 13 + int(t)) % boardCells;
      float hop = t - std::floor(t);
      // The whole seconds in t pick the cell and the fraction is the way to the next one. Walker 1
      // at frame 0 has t = 0.37, x = 7 and y = 13, so it stands at 11.2 across and -21.392 deep,
      // about 0.37 up. The height is near 0 at both ends of a hop, and y + hop runs on smoothly
      // until y wraps from 24 to 0.
      crowd[size_t(i)]->local().position = {x * cell, 0.4f * std::sin(hop * 3.14159f), -(y + hop) * cell};
    }
  };
  auto samples = timeFrames(*app, place);
  bench::report("frame_board_ms", bench::median(samples));
  bench::report("frame_board_p99_ms", bench::percentile(samples, 0.99));
  return true;
});

}  // namespace
