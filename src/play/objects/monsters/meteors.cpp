/*
 * Drops meteors onto cells of the grid, either repeatedly from a fixed point or as a short shower
 * around a centre. A point waits a random interval, grows its warning marker and drops one meteor;
 * the landing sends the end message back to the point, which starts the next wait. A shower runs
 * on two timers of its own and destroys itself when its time is up. Both use the same falling
 * tween, whose end makes the blast, strikes a player standing on the target cell and destroys the
 * meteor.
 */
#include "play/objects/monsters/meteors.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/monsters/monsterRules.h"
#include "play/objects/monsters/projectiles.h"

namespace zmk {
namespace {

using engine::Vec3;

constexpr float warnSeconds = 1.f, warnStart = 0.1f;
constexpr float fallSeconds = 1.5f, skyHeight = 30.f, landHeight = 0.2f;
constexpr int startCellsRight = 6;
constexpr int landingDamage = 50, blastArgument = 50;
constexpr float shakeWithin = 12.f;
constexpr float showerSeconds = 3.f, showerGapMin = 0.15f, showerGapMax = 0.3f;
constexpr int showerSquare = 8;
constexpr int playersShower = 1, bossShower = 2, playersShowerDamage = 100, bossShowerDamage = 20;
constexpr engine::Quat none{1.f, 0.f, 0.f, 0.f};

void show(engine::Object* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// --- Meteor point -------------------------------------------------------------------------

void meteoPoint::initialize(int cell, int a, int b, int dmg, bool on) {
  onoff = on;
  interA = a / 10.f;
  interB = b / 10.f;
  damage = dmg;
  Obj = engine::Handle<engine::Object>(object().child("Obj"));
  GC = findPlay(scene());
  xy = cell;
  // A width of 1 when no play is found keeps the divisions below from dividing by zero. With a
  // width of 10, cell 23 becomes x 3, y 2.
  int width = GC ? GC->map().xsize : 1;
  x = xy % width;
  y = xy / width;
  show(Obj.get(), false);
  interval = scene().random().range(interA, interB);
  timer = 0.f;
  active = false;
}

void meteoPoint::update() {
  if (!onoff) return;
  timer += scene().time().delta;  // the pause does not hold it
  // From the warning until end() runs, active blocks a second warning. Switching the point off
  // only freezes this wait: a warning that is already growing still ends in a meteor.
  if (active || timer <= interval) return;
  engine::Object* marker = Obj.get();
  active = true;
  show(object().child("pl"), true);
  // Without a marker the meteor drops at once, with no warning.
  if (!marker) return scaleEnd();
  marker->local().scale = Vec3{warnStart};
  marker->setActive(true);
  scene().tweens().scale(*marker, Vec3{1.f}, warnSeconds).onComplete([this] { scaleEnd(); });
}

void meteoPoint::scaleEnd() {
  // The start lies six cells to the right of the target, so the meteor comes down aslant. Grid
  // rows run along negative z.
  Vec3 sky{(x + startCellsRight) * cellSize, skyHeight, -y * cellSize};
  if (engine::Object* m = scene().instantiate("event/meteo", sky, none))
    componentOn<meteo>(*m).initialize(x, y, damage, object());
}

void meteoPoint::end() {
  interval = scene().random().range(interA, interB);
  active = false;
  show(Obj.get(), false);
  show(object().child("pl"), false);
  timer = 0.f;
}

bool meteoPoint::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name == message::setOnOff) {
    // A message without a bool changes nothing but still counts as received.
    if (const bool* on = std::get_if<bool>(&arg)) setOnOff(*on);
  } else if (name == message::end) {
    end();
  } else {
    return false;
  }
  return true;
}

// --- Meteor -------------------------------------------------------------------------------

void meteo::fall() {
  GC = findPlay(scene());
  scene()
      .tweens()
      .move(object(), {x * cellSize, landHeight, -y * cellSize}, fallSeconds)
      .ease(engine::Ease::inQuad)
      .onComplete([this] { endFall(); });
}

void meteo::initialize(int cx, int cy, int, engine::Object& point) {
  x = cx;
  y = cy;
  parentObj = engine::Handle<engine::Object>(&point);
  attackto = 0;
  fall();
}

void meteo::initialize(int cx, int cy, int, int atto) {
  x = cx;
  y = cy;
  parentObj = {};
  attackto = atto;
  fall();
}

void meteo::endFall() {
  // The handle is empty for a shower's meteor and for a point that is gone by now; then nobody is
  // told.
  if (engine::Object* point = parentObj.get()) point->send(message::end);
  Vec3 at = object().position();
  if (engine::Object* blast = scene().instantiate("effects/bom", at, none))
    blast->send(message::initialize, blastArgument);
  if (GC) {
    if (GC->playerX() == x && GC->playerY() == y)
      GC->attackedFromMonster(landingDamage, monsterRules::undodgeable, monsterHost::otherCause);
    float distance = glm::length(GC->playerPosition() - at);
    if (distance < shakeWithin) GC->shakeCamera(Vec3{0.3f});
    if (distance <= GM::SOUNDDISTANCE) GC->playSE(se::explosion);
  }
  object().destroy();
}

// --- Shower -------------------------------------------------------------------------------

void meteoMagic::initialize(int cx, int cy) {
  GC = findPlay(scene());
  x = cx;
  y = cy;
  timer = endtimer = 0.f;
  nexttime = scene().random().range(showerGapMin, showerGapMax);
  attackTo = playersShower;
  dmg = playersShowerDamage;
}

void meteoMagic::initializeFromBoss(int cx, int cy) {
  // The shared set-up must come first, because it writes the player's values that the next two
  // lines replace.
  initialize(cx, cy);
  attackTo = bossShower;
  dmg = bossShowerDamage;
}

void meteoMagic::end() { object().destroy(); }

void meteoMagic::update() {
  if (GC && GC->pause()) return;
  float dt = scene().time().delta;
  timer += dt;
  endtimer += dt;
  if (timer > nexttime) {
    int b = scene().random().range(0, showerSquare), d = scene().random().range(0, showerSquare);
    // With b and d from 0 to 7, the targets reach from 4 cells before the centre to 3 past it.
    // Start column b + 2 is six cells right of target column b - 4, the same slant as a point's
    // meteor.
    Vec3 sky{(x + b + 2) * cellSize, skyHeight, -(y + d - 4) * cellSize};
    if (engine::Object* m = scene().instantiate("event/meteo", sky, none))
      componentOn<meteo>(*m).initialize(x + b - 4, y + d - 4, dmg, attackTo);
    timer = 0.f;
    nexttime = scene().random().range(showerGapMin, showerGapMax);
  }
  if (endtimer > showerSeconds) end();
}

}  // namespace zmk
