// zmk-server [--data DIR] [--config FILE] [--port N] [--official DIR] [--failing PERCENT[,SEED]]:
// the local test server on 127.0.0.1. On first start it publishes the dungeon folders in DIR
// (by default the official dungeons the build packed, in the order of their folder names) as
// official ones. With --failing that share of the requests is refused, answered too late or
// answered with broken bytes, drawn from the seed.
#include <csignal>
#include <cstdlib>
#include <thread>

#include "data/config.h"
#include "data/ngword.h"
#include "service.h"

namespace {

std::string defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zmk-server";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/zmk-server";
}

int usage() {
  std::fprintf(
      stderr,
      "usage: zmk-server [--data DIR] [--config FILE] [--port N] [--official DIR] [--failing PERCENT[,SEED]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = defaultDataFolder();
  std::optional<std::string> config, official;
  int port = 31111;
  std::optional<zmkserver::Failures> failures;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--data")
      data = argv[++i];
    else if (arg == "--config")
      config = argv[++i];
    else if (arg == "--official")
      official = argv[++i];
    else if (arg == "--port")
      port = std::atoi(argv[++i]);
    else if (arg == "--failing") {
      char* end = nullptr;
      long percent = std::strtol(argv[++i], &end, 10);
      uint64_t seed = *end == ',' ? std::strtoull(end + 1, &end, 10) : 1;
      if (*end != '\0' || percent < 0 || percent > 100) return usage();
      failures.emplace(static_cast<int>(percent), seed);
    } else
      return usage();
  }
  if (port <= 0 || port > 65535) return usage();

  std::string error;
  auto settings = zmk::loadSettings(std::string(ZMK_SOURCE_DIR) + "/config/default.json", config, error);
  auto keys = settings ? zmk::cipherKeysFrom(*settings, error) : std::nullopt;
  if (!keys) {
    std::fprintf(stderr, "zmk-server: %s\n", error.c_str());
    return 1;
  }
  zmkserver::Options options;
  options.dataFolder = data;
  options.officialFolder = official.value_or(std::string(ZMK_BINARY_DIR) + "/official");
  options.keys = *keys;
  options.tokenPrefix = settings->value("tokenPrefix", "");
  options.tokenSuffix = settings->value("tokenSuffix", "");
  if (options.tokenPrefix.size() != 7 || options.tokenSuffix.size() != 7) {
    std::fprintf(stderr, "zmk-server: tokenPrefix and tokenSuffix must be seven characters each\n");
    return 1;
  }
  if (auto lists = zmk::ngwordLists::load(std::string(ZMK_SOURCE_DIR) + "/content/ngword", error))
    zmk::ngwordLists::use(lists);
  else
    std::fprintf(stderr, "zmk-server: word lists: %s\n", error.c_str());

  // Stopping signals are taken by one thread, which ends the server's loop.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

  zmkserver::Service service;
  if (!service.open(options, error)) {
    std::fprintf(stderr, "zmk-server: %s\n", error.c_str());
    return 1;
  }
  httplib::Server server;
  server.set_keep_alive_timeout(1);  // a stop waits for idle connections no longer than this
  service.mount(server, failures ? &*failures : nullptr);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    server.stop();
  });
  std::fprintf(stderr, "zmk-server: serving %s on 127.0.0.1:%d\n", data.c_str(), port);
  bool served = server.listen("127.0.0.1", port);
  if (!served) {
    std::fprintf(stderr, "zmk-server: cannot listen on 127.0.0.1:%d\n", port);
    pthread_kill(stopper.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread): wakes its sigwait
  }
  stopper.join();
  return served ? 0 : 1;
}
