/*
 * Checks the rules of the title's gold mine, first on a bare record and then through the title.
 * tapMine changes the record at once (gold, counters, start of the charge) and returns what
 * happened, while the title shows the new gold only when the flying chips arrive. The rules get
 * the time as a parameter and the title takes it from the scene clock, so the tests choose it
 * freely. The title tests replace the global MyData with a fresh record and put the old one back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "browse/mine_rules.h"
#include "browse/title.h"

namespace zmk {
namespace {

constexpr float frame = 1.f / 60.f;

uint64_t slotOf(const savedata& r, size_t n) { return r.counter[n]; }

TEST(MineRules, ChipsPerPrize) {
  struct row {
    int gold, chips;
  };
  // Up to 5 gold there is a chip for each piece; beyond that the number grows more slowly, 9 gold
  // giving 6 chips and 19 giving 8. 100 and 149, the ends of the big mine's range, both give 20.
  for (row r : {row{1, 1}, {5, 5}, {6, 5}, {9, 6}, {19, 8}, {100, 20}, {149, 20}})
    EXPECT_EQ(mineChips(r.gold), r.chips) << r.gold;
}

TEST(MineRules, ChargeRunsOutAfterItsExtraSeconds) {
  savedata record = savedata::fresh();
  EXPECT_TRUE(bigMineReady(1'700'000'000, record)) << "a new record's big mine is ready at once";
  const int64_t t = 1'700'000'000;
  // A charge lasts 900 seconds plus mineRand, here 959 or 15:59. After 958 seconds one is left and
  // the mine isn't ready; at 959 it is.
  record.minetime = t, record.mineRand = 59;
  EXPECT_EQ(mineCountdown(t, record), "15:59");
  EXPECT_EQ(mineCountdown(t + 59, record), "15:00");
  EXPECT_EQ(mineCountdown(t + 958, record), "00:01");
  EXPECT_FALSE(bigMineReady(t + 958, record));
  EXPECT_TRUE(bigMineReady(t + 959, record));
  // 6000 seconds back leaves 6959 to go, which is 115 minutes and 59 seconds: minutes don't roll
  // over into hours.
  EXPECT_EQ(mineCountdown(t - 6000, record), "115:59") << "a clock set back shows more than a charge";
}

TEST(MineRules, BigMinePaysAtOnceAndRestartsTheCharge) {
  savedata record = savedata::fresh();
  record.checkCounter();
  engine::Random random;
  float damage = 0.4f;
  int before = record.gold;
  mineTap tap = tapMine(record, damage, true, 5000, random);
  EXPECT_EQ(tap.what, mineTap::kind::bigMine);
  EXPECT_EQ(tap.gold, 100);
  EXPECT_EQ(record.gold, before + 100);
  EXPECT_EQ(slotOf(record, counterSlot::bigMinePayouts), 1u);
  // The big mine counts towards the day's taps but not towards mineTaps, which grows with taps on
  // the rock.
  EXPECT_EQ(slotOf(record, counterSlot::mineTaps), 0u);
  EXPECT_EQ(slotOf(record, counterSlot::mineGold), 100u);
  EXPECT_EQ(slotOf(record, counterSlot::mineTapsToday), 1u);
  EXPECT_EQ(record.minetime, 5000);
  EXPECT_GE(record.mineRand, 0);
  EXPECT_LT(record.mineRand, 60);
  // The next prize and the next extra seconds are drawn at payment, so the record already holds
  // both while the mine is charging.
  EXPECT_GE(record.nextMineGold, 100);
  EXPECT_LE(record.nextMineGold, 149);
  EXPECT_FLOAT_EQ(damage, 0.4f) << "the big mine leaves the rock's damage alone";
}

TEST(MineRules, BreaksPayIntoTheRecordAndTheDamageStartsAgain) {
  savedata record = savedata::fresh();
  record.checkCounter();
  engine::Random random;
  float damage = 0.f;
  int64_t paid = 0;
  int breaks = 0, taps = 0;
  // taps goes up after each pass, so the tap that breaks a rock counts too, as it does in the
  // record.
  for (; breaks < 40; ++taps) {
    float was = damage;
    mineTap tap = tapMine(record, damage, false, 0, random);
    if (tap.what == mineTap::kind::broke) {
      ++breaks, paid += tap.gold;
      EXPECT_EQ(damage, 0.f);
      // An ordinary rock pays 1 to 3; anything from 10 to 19 must be marked as lucky.
      EXPECT_TRUE((tap.gold >= 1 && tap.gold <= 3) || (tap.lucky && tap.gold >= 10 && tap.gold <= 19)) << tap.gold;
    } else {
      EXPECT_EQ(tap.what, mineTap::kind::chipped);
      EXPECT_GT(damage, was);
      EXPECT_LE(damage, 1.f);
    }
  }
  // A fresh record starts with 1000 gold.
  EXPECT_EQ(record.gold, 1000 + paid);
  EXPECT_EQ(static_cast<int64_t>(slotOf(record, counterSlot::mineGold)), paid);
  EXPECT_EQ(static_cast<int>(slotOf(record, counterSlot::mineTaps)), taps);
  EXPECT_GT(taps, breaks * 3) << "a rock takes several taps";
}

TEST(MineRules, TheThousandthTapCountsAndTheNextOnlyShakes) {
  savedata record = savedata::fresh();
  record.checkCounter();
  // The tap that brings the count from 999 to 1000 still pays. The next one is capped although the
  // big mine is asked for: gold and count stay, and so does minetime at 10, so the charge doesn't
  // start again at 20.
  record.counter.set(counterSlot::mineTapsToday, 999);
  engine::Random random;
  float damage = 0.f;
  EXPECT_EQ(tapMine(record, damage, true, 10, random).what, mineTap::kind::bigMine);
  EXPECT_EQ(slotOf(record, counterSlot::mineTapsToday), 1000u);
  int gold = record.gold;
  EXPECT_EQ(tapMine(record, damage, true, 20, random).what, mineTap::kind::capped);
  EXPECT_EQ(record.gold, gold);
  EXPECT_EQ(slotOf(record, counterSlot::mineTapsToday), 1000u);
  EXPECT_EQ(record.minetime, 10);
}

// A title with the parts the mine touches: the rock, the counter and the effects' parent.
struct titleFixture : ::testing::Test {
  engine::Scene scene;
  topPanel* title = nullptr;
  bool startGame = true, nowTitle = false;
  savedata saved;

  void SetUp() override {
    saved = MyData;
    MyData = savedata::fresh();
    MyData.checkCounter();
    engine::Object& o = scene.create("topPanel");
    title = &o.add<topPanel>();
    scene.create("mine", &o);
    scene.create("mineEffect", &o);
    engine::Object& gold = scene.create("gold", &o);
    scene.create("info", &gold).add<engine::ui::Text>();
    engine::Object& timer = scene.create("minetime", &o);
    scene.create("tx", &timer).add<engine::ui::Text>();
    // The bubble starts hidden, so the test can see the title switch it on.
    scene.create("minefukidashi", &o).setActive(false);
    title->host.startGame = &startGame;
    title->host.nowTitle = &nowTitle;
    title->Init();
  }
  void TearDown() override { MyData = saved; }
  std::string shown(std::string_view path) { return scene.find("topPanel")->find(path)->get<engine::ui::Text>()->text; }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += frame) scene.frame(frame);
  }
};

TEST_F(titleFixture, TheCounterShowsTheBigMineWhenTheChipsArrive) {
  scene.clock().set(1'700'000'000);
  run(0.1f);
  ASSERT_TRUE(title->mineactive) << "a new record's bubble shows on the first frame";
  EXPECT_TRUE(scene.find("topPanel/minefukidashi")->activeSelf());
  // The tap adds 100 to the record's 1000 at once, but the counter lags: after 0.7 seconds it
  // still shows 1000 and by 0.9 it shows 1100. pendingGold is the part not yet shown and must be
  // back at 0 by then.
  title->clickMine(false);
  EXPECT_EQ(MyData.gold, 1100) << "the record has the prize from the tap on";
  EXPECT_EQ(shown("gold/info"), "000001000");
  run(0.7f);
  EXPECT_EQ(shown("gold/info"), "000001000");
  run(0.2f);
  EXPECT_EQ(shown("gold/info"), "000001100");
  EXPECT_EQ(title->pendingGold(), 0);
  EXPECT_FALSE(title->mineactive);
  // mineactive drops with the payout, but the bubble object needs a moment more before it is
  // switched off.
  run(0.3f);
  EXPECT_FALSE(scene.find("topPanel/minefukidashi")->activeSelf());
  EXPECT_TRUE(scene.find("topPanel/minetime")->activeSelf());
  // Only the minutes are compared, because the extra 0 to 59 seconds of the new charge are random.
  EXPECT_EQ(shown("minetime/tx").substr(0, 2), "15") << shown("minetime/tx");
}

TEST_F(titleFixture, LeavingTheTitleWhileTheChipsFlyLosesNoGold) {
  scene.clock().set(1'700'000'000);
  run(0.1f);
  title->clickMine(false);
  run(0.3f);
  // The title goes after 0.3 seconds, before the chips land. The record was paid at the tap, so
  // setMyGold has only to show it on return.
  title->hide();
  scene.find("topPanel")->setActive(false);
  run(1.f);
  EXPECT_EQ(MyData.gold, 1100);
  EXPECT_EQ(MyData.counter[counterSlot::mineGold], 100u);
  scene.find("topPanel")->setActive(true);
  title->setMyGold();
  EXPECT_EQ(shown("gold/info"), "000001100");
}

TEST(TitleSky, FollowsTheHour) {
  struct row {
    int hour;
    float y;
  };
  // The rows stand at both ends of each band: 5 to 8, 9 to 16, 17 to 18, and 19 through midnight
  // to 4.
  for (row r : {row{4, 187.f},
                {5, -857.f},
                {8, -857.f},
                {9, -517.f},
                {16, -517.f},
                {17, -162.f},
                {18, -162.f},
                {19, 187.f},
                {0, 187.f}})
    EXPECT_EQ(topPanel::skyY(r.hour), r.y) << r.hour;
}

}  // namespace
}  // namespace zmk
