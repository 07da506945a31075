// The game standing still, in its own loop on the wall clock, for a returning player whose
// first tips were read on an earlier day.
//   idle_cpu_percent         processor time of the whole process over wall time, in percent of
//                            one core, while the settings stand open for 3 s with nothing touched
//   idle_title_cpu_percent   the same on the title, whose island moves on every frame
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

#include "data/localdb.h"
#include "bench.h"
#include "gameWindow.h"

namespace {

using steady = std::chrono::steady_clock;
constexpr double idleSeconds = 3.;

double processSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Watches the game's own loop: from a moment on it notes the processor time and the wall
// time that pass, and ends the loop once the measure is long enough.
struct idleWatch : engine::Component {
  engine::App* app = nullptr;
  steady::time_point from, to;
  double cpuFrom = 0., cpu = 0., wall = 0.;
  bool watching = false;
  void update() override {
    steady::time_point now = steady::now();
    if (!watching && now >= from) {
      watching = true, cpuFrom = processSeconds(), from = now;
      to = now + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(idleSeconds));
    } else if (watching && now >= to) {
      cpu = processSeconds() - cpuFrom, wall = std::chrono::duration<double>(now - from).count();
      app->quit();
    }
  }
};

// The game's own loop, which cannot be asked to run twice: a second for the screen to come
// to rest, then idleSeconds measured; the processor time taken, in percent of one core.
double idlePercent(engine::App& app) {
  auto& watch = app.scene().create("benchWatch").add<idleWatch>();
  watch.app = &app;
  watch.from = steady::now() + std::chrono::seconds(1);
  app.run();
  return watch.wall > 0. ? 100. * watch.cpu / watch.wall : 0.;
}

// The game of a returning player up to its title and a moment on it; nothing when the title
// does not come.
std::unique_ptr<bench::gameWindow> returningPlayer(const std::string& name) {
  bench::gameWindow::options how;
  how.realClock = true;
  how.beforeLaunch = [] {
    for (const char* tip : {"fmsg1", "fmsg2"}) zmk::flagDB::setFlag(tip);
  };
  auto window = bench::gameWindow::start(name, how);
  if (window && !window->awaitTitle()) {
    std::fprintf(stderr, "zmk-bench: the title did not come\n");
    return nullptr;
  }
  return window;
}

bench::Add idle("idle", [] {
  auto window = returningPlayer("idle");
  if (!window) return false;
  window->root().clickConfig();
  bench::report("idle_cpu_percent", idlePercent(window->app()));
  return true;
});

bench::Add idleTitle("idle_title", [] {
  auto window = returningPlayer("title");
  if (!window) return false;
  bench::report("idle_title_cpu_percent", idlePercent(window->app()));
  return true;
});

}  // namespace
