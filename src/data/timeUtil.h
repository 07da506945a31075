// Times as the records store them: whole seconds or days on the device's local clock,
// counted as if that clock were UTC.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace zmk {

// A local date-time (wall-clock reading with no zone), to the millisecond.
using dateTime = std::chrono::local_time<std::chrono::milliseconds>;

struct timeUtil {
  static constexpr dateTime UnixEpoch{};

  // Whole seconds and days from UnixEpoch, truncated toward zero.
  static int64_t getUnixTime(dateTime t);
  static int64_t getDays(dateTime t);
  static dateTime getDateTime(int64_t seconds);

  // The device's current local date-time: the installed clock, else the system clock
  // shifted by the local zone's offset.
  static dateTime now();
  // Points now() at another clock (the engine's, or a test's); an empty function restores
  // the system clock.
  static void setClock(std::function<dateTime()> clock);
};

}  // namespace zmk
