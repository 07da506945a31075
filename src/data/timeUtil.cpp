/*
 * Converts between local date-times and whole seconds or days, and supplies the current time.
 * now() asks the clock installed through setClock() first and falls back to the system clock.
 */
#include "data/timeUtil.h"

#include <ctime>

namespace zmk {
namespace {

std::function<dateTime()>& installedClock() {
  static std::function<dateTime()> clock;
  return clock;
}

}  // namespace

int64_t timeUtil::getUnixTime(dateTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t - UnixEpoch).count();
}

int64_t timeUtil::getDays(dateTime t) { return std::chrono::duration_cast<std::chrono::days>(t - UnixEpoch).count(); }

dateTime timeUtil::getDateTime(int64_t seconds) { return UnixEpoch + std::chrono::seconds(seconds); }

dateTime timeUtil::now() {
  if (installedClock()) return installedClock()();
  auto utc = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch());
  // Adding the offset turns UTC into the local reading: at UTC+9, 32400 s are added and 00:00
  // becomes 09:00.
  return dateTime(sinceEpoch + std::chrono::seconds(local.tm_gmtoff));
}

void timeUtil::setClock(std::function<dateTime()> clock) { installedClock() = std::move(clock); }

}  // namespace zmk
