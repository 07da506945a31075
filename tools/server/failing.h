// A failing mode for the local server, for tests of how the game bears a bad connection:
// a drawn share of the requests is refused, answered too late, or answered with broken bytes.
#pragma once
#include <cstdint>
#include <mutex>
#include <random>

#include <httplib.h>

namespace zmkserver {

class Failures {
public:
  // percent of the requests fail, each in a way drawn from the seeded generator.
  Failures(int percent, uint64_t seed) : percent_(percent), random_(seed) {}

  // Before a request is routed: true when it was refused here, with the reply set.
  bool before(const httplib::Request& request, httplib::Response& response);
  // After the handler: breaks the reply of a request that was drawn for it.
  void after(const httplib::Request& request, httplib::Response& response);

  // Longer than the game's time-out for one request.
  static constexpr int slowMilliseconds = 6000;

private:
  enum class Way { none, refuse, unavailable, slow, cut, flipped, garbage, empty };
  Way draw();

  int percent_;
  std::mutex mutex_;
  std::mt19937_64 random_;
};

}  // namespace zmkserver
