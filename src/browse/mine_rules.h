// The gold mine's rules, apart from its pictures: what a tap does to the rock, the save
// record's counters and the player's gold, when the big mine is ready and what the countdown
// reads. The title's mine (mine.cpp) plays the result.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/scene.h"
#include "data/savedata.h"

namespace zmk {

namespace mineRule {
constexpr int64_t chargeTime = 900;  // seconds of one big-mine charge
constexpr int chargeRand = 60;       // exclusive bound of the extra seconds of a charge
constexpr uint64_t dailyTaps = 1000;
constexpr float breakDamage = 1.f;
constexpr int bigPrizeMin = 100, bigPrizeMax = 149;
constexpr int maxChips = 20;
}  // namespace mineRule

// What one tap came to.
struct mineTap {
  enum class kind { capped, chipped, broke, bigMine };
  kind what = kind::capped;
  int gold = 0;        // paid by this tap
  bool lucky = false;  // a break that paid 10 to 19
};

// Seconds since the charge began, less its extra seconds; negative when the clock went back.
int64_t mineElapsed(int64_t now, const savedata& record);
bool bigMineReady(int64_t now, const savedata& record);
// "MM:SS" of the time left; the minutes take as many digits as they need.
std::string mineCountdown(int64_t now, const savedata& record);
// The coin chips that carry a payment to the counter.
int mineChips(int gold);

// One counted or capped tap: damages the rock (`damage`, 0 after a break) or collects the big
// mine, counts it in the record, and credits what it pays to the record at once; the caller
// shows the gold arriving.
mineTap tapMine(savedata& record, float& damage, bool bigReady, int64_t now, engine::Random& random);

}  // namespace zmk
