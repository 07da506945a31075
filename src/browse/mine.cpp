// The title's gold mine: the rock, its countdown and bubble, and the pictures of a tap. The
// rules live in mine_rules.cpp.
#include <cmath>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "data/savedata.h"
#include "app/common/sound_numbers.h"
#include "browse/mine_rules.h"
#include "browse/title.h"

namespace zmk {
namespace {

// The templates are instantiated anew for each tap's pictures, and each copy is given its own time
// of destruction when it is made.
constexpr const char* sparkTemplate = "screens/title/mineSpark";
constexpr const char* debrisTemplate = "screens/title/mineDebris";
constexpr const char* chipTemplate = "screens/title/goldChip";
constexpr float coinsDelay = 0.8f;  // the chips' flight, before the counter shows the gain
constexpr float popTime = 0.2f;
// The bubble grows from this scale when the big mine becomes ready and shrinks back to it after
// the payout.
constexpr engine::Vec3 popSmall{0.2f, 0.2f, 1.f};
constexpr engine::Vec3 bubbleSize{1.2f, 1.2f, 1.2f};
constexpr float jump = 8.f, tremble = 2.f, shakeStep = 0.005f;
constexpr int shakeSteps = 5;
constexpr float flashTime = 0.05f;
constexpr int burstPieces = 8;
constexpr float debrisScale = 1.3f, debrisStay = 2.2f;

}  // namespace

// mineactive works as a latch: the bubble pops up on the first call that finds the charge
// complete, and later calls leave it alone. clickMine hands the same flag to the rules, so the big
// payout waits for the bubble as well as for the clock.
void topPanel::checkMinetime() {
  int64_t now = scene().clock().now();
  if (!bigMineReady(now, MyData)) {
    if (engine::Object* timer = part("minetime")) timer->setActive(true);
    setLabel("minetime/tx", mineCountdown(now, MyData));
  } else if (!mineactive) {
    bigMineFukidashi();
    mineactive = true;
  }
}

void topPanel::bigMineFukidashi() {
  engine::Object* bubble = part("minefukidashi");
  if (engine::Object* timer = part("minetime")) timer->setActive(false);
  if (!bubble) return;
  bubble->setActive(true);
  bubble->local().scale = popSmall;
  scene().tweens().scale(*bubble, bubbleSize, popTime);
}

void topPanel::hideEndFukimine() {
  if (engine::Object* bubble = part("minefukidashi")) bubble->setActive(false);
  if (engine::Object* timer = part("minetime")) timer->setActive(true);
}

// A tap by pointer puts the spark where the finger is; one by keys or pad on the rock.
void topPanel::clickMineByTouch() { clickMine(controllerPress()); }

void topPanel::clickMine(bool controller) {
  engine::Object* rock = part("mine");
  if (!rock) return;
  // The rule runs before the pictures, so the record already holds the tap and its gold when the
  // effects start. Without a rock the method has returned above and no tap is counted.
  mineTap tap = tapMine(MyData, minedamage, mineactive, scene().clock().now(), scene().random());
  auto play = [this](int number) {
    if (host.playSE) host.playSE(number);
  };

  // A capped tap earns nothing and leaves the damage alone. It still gets a burst and a jolt, then
  // returns before the flash, the spark and the chips.
  if (tap.what == mineTap::kind::capped) {
    makeMineB();
    engine::Random& r = scene().random();
    rock->local().position = minexy + engine::Vec3(r.range(-jump, jump), r.range(-jump, jump), 0.f);
    start(buruburu());
    if (host.moveCursor) host.moveCursor();
    return;
  }

  touchPoint = rock->position();
  // Without a controller press the spark is scattered up to 30 units to either side and from 20
  // below to 40 above the rock's position. touchPoint has to be set before makeMineA, which places
  // the spark there.
  if (!controller)
    touchPoint += engine::Vec3(scene().random().range(-30.f, 30.f), scene().random().range(-20.f, 40.f), 0.f);
  if (engine::Object* flash = part("mine/flash")) {
    flash->setActive(true);
    start(endflash());
  }

  // tapMine has restarted the charge by now, so mineactive must fall here: left true, the next tap
  // would be taken for another big payout.
  if (tap.what == mineTap::kind::bigMine) {
    play(se::bigMine);
    getMineGold(tap.gold);
    mineactive = false;
    if (engine::Object* bubble = part("minefukidashi")) {
      // The tween ends later than this call, so the handle tells the callback whether the title's
      // object still exists before it calls into the panel.
      engine::Handle<engine::Object> self = &object();
      scene().tweens().scale(*bubble, popSmall, popTime).onComplete([this, self] {
        if (self) hideEndFukimine();
      });
    }
    if (host.moveCursor) host.moveCursor();
    return;
  }

  // A break throws the eight pieces of makeMineB and then, like a plain chip, the single piece and
  // the spark of makeMineA: nine pieces in all.
  if (tap.what == mineTap::kind::broke) {
    play(tap.lucky ? se::crumble : se::mineGold);
    makeMineB();
    getMineGold(tap.gold);
  } else {
    play(se::mineTap);
  }
  makeMineA();
  shake();
  if (host.moveCursor) host.moveCursor();
}

void topPanel::shake() {
  // buruburu counts in this member, so it goes back to 0 before the routine starts; a value left
  // above shakeSteps would end the shake after one tremble.
  buru = 0;
  engine::Random& r = scene().random();
  if (engine::Object* rock = part("mine"))
    rock->local().position = minexy + engine::Vec3(r.range(-jump, jump), r.range(-jump, jump), 0.f);
  start(buruburu());
}

// Counting from 0, the test lets 1 to 5 pass and breaks at 6, so six trembles run before the last
// wait puts the rock back. Each offset is taken from minexy, not from where the rock stands, so
// the rock cannot drift.
engine::Routine topPanel::buruburu() {
  while (true) {
    co_await engine::seconds(shakeStep);
    engine::Random& r = scene().random();
    if (engine::Object* rock = part("mine"))
      rock->local().position = minexy + engine::Vec3(r.range(-tremble, tremble), r.range(-tremble, tremble), 0.f);
    if (++buru > shakeSteps) break;
  }
  co_await engine::seconds(shakeStep);
  if (engine::Object* rock = part("mine")) rock->local().position = minexy;
}

engine::Routine topPanel::endflash() {
  co_await engine::seconds(flashTime);
  if (engine::Object* flash = part("mine/flash")) flash->setActive(false);
}

void topPanel::makeMineA() {
  start(makeMineBinstans(0.001f, false));
  engine::Object* effects = part("mineEffect");
  if (!effects) return;
  // The spark swells to three times its first size in 0.18 s and fades until 0.25 s, the moment it
  // is destroyed.
  if (engine::Object* spark = scene().instantiate(sparkTemplate, effects)) {
    spark->setPosition(touchPoint);
    spark->local().scale = engine::Vec3(0.4f);
    scene().tweens().scale(*spark, engine::Vec3(1.2f), 0.18f);
    scene().tweens().alpha(*spark, 0.f, 0.25f);
    spark->destroy(0.25f);
  }
}

void topPanel::makeMineB() {
  if (host.playSE) host.playSE(se::bigMine);
  for (int i = 0; i < burstPieces; ++i) start(makeMineBinstans(scene().random().range(0.f, 0.003f), true));
}

engine::Routine topPanel::makeMineBinstans(float tm, bool erase) {
  co_await engine::seconds(tm);
  engine::Object* rock = part("mine");
  engine::Object* effects = part("mineEffect");
  if (!rock || !effects) co_return;
  engine::Object* piece = scene().instantiate(debrisTemplate, effects);
  if (!piece) co_return;
  engine::Random& r = scene().random();
  engine::Vec3 p = rock->position();
  piece->setPosition(p);
  piece->local().scale = engine::Vec3(debrisScale);
  // dx is half the throw: with dx = 40 and h = 120 the path leads through a point 40 to the side
  // and 120 above the rock, then down to 80 to the side, at mineY plus 0 to 9.
  float dx = r.range(-60.f, 60.f), h = r.range(100.f, 140.f);
  float ground = mineY + static_cast<float>(r.range(0, 10));
  float life = r.range(0.3f, 0.6f);
  scene().tweens().spline(
      *piece, {p, p, {p.x + dx, p.y + h, 0.f}, {p.x + 2 * dx, ground, 0.f}, {p.x + 2 * dx, ground, 0.f}}, life);
  // An erased piece goes as it lands. The others lie for at least 1.6 s, since the flight takes at
  // most 0.6 of the 2.2 s.
  piece->destroy(erase ? life : debrisStay);
}

// The gold is the record's at once, so that leaving the title meanwhile loses none; the
// counter holds it back until the chips have reached it.
void topPanel::getMineGold(int gold) {
  if (gold <= 0) return;
  // The sum is raised before the redraw, or the counter would run ahead of the chips. Overlapping
  // payments each add their gold here, and getCoinsText later takes off the same amount.
  pendingGold_ += gold;
  setMyGold();
  engine::Object* effects = part("mineEffect");
  engine::Object* rock = part("mine");
  engine::Object* counter = part("gold");
  // Chips need all three parts, but getCoinsText starts regardless, as the gold would otherwise
  // stay held back. A payment of 100 gives 5 + 95 / 4 = 28, cut to 20 chips.
  if (effects && rock && counter)
    for (int i = 0; i < mineChips(gold); ++i) flyChip(rock->position(), counter->position());
  start(getCoinsText(gold));
}

void topPanel::flyChip(engine::Vec3 from, engine::Vec3 to) {
  engine::Object* chip = scene().instantiate(chipTemplate, part("mineEffect"));
  if (!chip) return;
  chip->addTag("event");
  engine::Random& r = scene().random();
  chip->setPosition(from);
  engine::Vec3 middle = (from + to) * 0.5f + engine::Vec3(r.range(-160.f, 160.f), r.range(-60.f, 120.f), 0.f);
  // This gives 0.64 to 0.8 s, so a chip is due no later than getCoinsText raises the counter, and
  // the chips do not land all at once.
  float time = r.range(0.8f, 1.f) * coinsDelay;
  engine::Handle<engine::Object> self = &object();
  scene().tweens().bezier(*chip, {from, middle, to}, time).ease(engine::Ease::inQuad).onComplete([this, self] {
    if (self && host.playSE) host.playSE(se::coins);
  });
  chip->destroy(time);
}

// The title's routines end with it: what was on its way is shown as arrived.
void topPanel::onDisable() {
  if (diorama_) diorama_->setActive(false);
  pendingGold_ = 0;
  setMyGold();
}

// Ends the chips' flight on the counter; if the title goes first, the record has the gold.
engine::Routine topPanel::getCoinsText(int gold) {
  co_await engine::seconds(coinsDelay);
  pendingGold_ -= gold;
  setMyGold();
  if (engine::Object* counter = part("gold"))
    if (engine::Object* rise = scene().instantiate("screens/title/goldRise", counter)) {
      if (auto* t = rise->getInChildren<engine::ui::Text>(true)) t->text = "+" + std::to_string(gold);
      scene().tweens().moveLocal(*rise, rise->local().position + engine::Vec3(0.f, 70.f, 0.f), 0.6f);
      rise->destroy(0.6f);
    }
}

}  // namespace zmk
