// zmk-bench: how long the game takes to show its first picture and how much memory the
// title holds, beside a bare OpenGL ES window. Prints one name=value a line.
//   start_bare_ms, rss_bare_mib   a window with its context, cleared and shown once
//   start_ms                      the game from its start to its first picture
//   rss_title_mib                 the game once the title is up (or 5 s of game time)
// Each is measured in a process of its own, so that neither inherits the other's memory.
#define SDL_MAIN_HANDLED
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/global/gm.h"
#include "app/launch/launch.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "engine/system/window.h"

namespace {

using clock_type = std::chrono::steady_clock;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int titleFrames = 5 * 60;

double residentMib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

double msSince(clock_type::time_point t0) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

int bare(clock_type::time_point t0) {
  std::string error;
  auto window = engine::Window::open({"ZMK", 540, 960, false}, error);
  if (!window) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return 1;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, window->framebuffer());
  glClearColor(1.f, 0.8f, 0.02f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  window->present();
  glFinish();
  std::printf("start_bare_ms=%.0f\nrss_bare_mib=%.1f\n", msSince(t0), residentMib());
  return 0;
}

int game(clock_type::time_point t0) {
  std::string error, data = "/tmp/zmk-bench-" + std::to_string(getpid());
  auto g = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, data, error);
  if (!g) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return 1;
  }
  engine::AppOptions options;
  options.content = ZMK_SOURCE_DIR "/content";
  auto app = engine::App::open(options, error);
  if (!app) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return 1;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.server = "http://127.0.0.1:1";
  zmk::main& m = g->start(*app, launch);
  while (app->picturesDrawn() == 0) app->frame(frameSeconds);
  glFinish();
  double first = msSince(t0);
  for (int i = 0; i < titleFrames; ++i) {
    app->frame(frameSeconds);
    engine::Object* top = m.topPanel.get();
    if (top && top->activeInHierarchy() && !zmk::GM::blackScreenON && m.IC->scene == 0 && m.startGame) break;
  }
  std::printf("start_ms=%.0f\nrss_title_mib=%.1f\n", first, residentMib());
  std::fflush(stdout);
  g.reset();
  app.reset();
  engine::files::removeTree(data);
  return 0;
}

// Runs this program again with one argument and waits for it.
int child(const char* self, const char* part) {
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, part, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto t0 = clock_type::now();
  std::string part = argc > 1 ? argv[1] : "";
  if (part == "--bare") return bare(t0);
  if (part == "--game") return game(t0);
  if (!part.empty()) {
    std::fputs("usage: zmk-bench\n", stderr);
    return 2;
  }
  int failed = child("/proc/self/exe", "--bare");
  failed |= child("/proc/self/exe", "--game");
  return failed ? 1 : 0;
}
