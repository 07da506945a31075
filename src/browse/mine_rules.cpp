/*
 * Turns a tap into changes of the save record and a result for the pictures to follow. tapMine
 * first turns away taps beyond the day's cap, then either collects the big mine or adds random
 * damage until the rock breaks. Both payouts go through pay, which raises the mined-gold counter
 * and the player's gold together. The time functions only read the charge's start and extra
 * seconds, which tapMine renews at a big payout; it relies on the caller's bigReady and does not
 * check the clock itself.
 */
#include "browse/mine_rules.h"

#include <algorithm>

#include "app/global/gm.h"

namespace zmk {
namespace {

uint64_t slot(savedata& record, size_t n) {
  record.checkCounter();
  return record.counter[n];
}

void count(savedata& record, size_t n, uint64_t by = 1) { record.counter.set(n, slot(record, n) + by); }

// A break's prize: 1 (60 %), 2 (30 %), 3 (8 %) or 10 to 19 (2 %).
mineTap breakPrize(engine::Random& random) {
  mineTap t{mineTap::kind::broke, 1, false};
  int r = random.range(0, 10);
  if (r >= 6 && r <= 8) t.gold = 2;
  if (r == 9) {
    t.gold = 3;
    if (random.range(0, 5) == 0) t.gold = random.range(10, 20), t.lucky = true;
  }
  return t;
}

void pay(savedata& record, int gold) {
  count(record, counterSlot::mineGold, static_cast<uint64_t>(gold));
  record.getGold(gold);
}

}  // namespace

int64_t mineElapsed(int64_t now, const savedata& record) { return now - record.minetime - record.mineRand; }

bool bigMineReady(int64_t now, const savedata& record) { return mineElapsed(now, record) >= mineRule::chargeTime; }

std::string mineCountdown(int64_t now, const savedata& record) {
  // With 100 s gone since minetime and 30 extra seconds, 70 count as elapsed and 830 remain, which
  // reads "13:50".
  int64_t remaining = mineRule::chargeTime - mineElapsed(now, record);
  return GM::zeroText(static_cast<int>(remaining / 60), 2) + ":" + GM::zeroText(static_cast<int>(remaining % 60), 2);
}

int mineChips(int gold) {
  if (gold <= 5) return std::max(gold, 0);
  return std::min(5 + (gold - 5) / 4, mineRule::maxChips);
}

mineTap tapMine(savedata& record, float& damage, bool bigReady, int64_t now, engine::Random& random) {
  if (slot(record, counterSlot::mineTapsToday) >= mineRule::dailyTaps) return {};
  count(record, counterSlot::mineTapsToday);

  if (bigReady) {
    count(record, counterSlot::bigMinePayouts);
    mineTap t{mineTap::kind::bigMine, record.nextMineGold, false};
    pay(record, t.gold);
    record.minetime = now;
    record.mineRand = random.range(0, mineRule::chargeRand);
    record.nextMineGold = random.range(mineRule::bigPrizeMin, mineRule::bigPrizeMax + 1);
    return t;
  }

  count(record, counterSlot::mineTaps);
  damage += random.range(0.05f, 0.2f);
  if (random.range(0, 20) == 0) damage += 0.5f;
  // One tap adds at most 0.7, so a fresh rock takes two or more; damage of exactly 1 still holds.
  if (damage <= mineRule::breakDamage) return {mineTap::kind::chipped, 0, false};
  damage = 0.f;
  mineTap t = breakPrize(random);
  pay(record, t.gold);
  return t;
}

}  // namespace zmk
