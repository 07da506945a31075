/*
 * Moves a ball over the grid one cell at a time: checkNext decides on a step, checkMap examines
 * the cell ahead and applies its effects, and a tween carries the object until endMove asks for
 * the next step. The grids and the ball's own cell change when a step starts, so the map runs
 * ahead of the picture. A pit found on the way only sets a flag; the next checkNext after arrival
 * turns it into floor through makeRoad. An ice ball sunk in lava then shrinks, and endMelt opens
 * the pit again. While the ball polls the interpreter, nowCheckAE keeps checkNext from starting a
 * step inside the running one.
 */
#include "play/objects/balls/ball.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/field/codes.h"
#include "play/objects/blocks/box.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/components.h"
#include "play/objects/rafts/raft.h"

namespace zmk {
namespace {

constexpr float lookHalf = 0.6f;
constexpr float shakeWithin = 12.f;
constexpr float sinkSeconds = 0.3f, meltSeconds = 3.f, meltScale = 0.6f;
constexpr float radius = 0.72f;          // of the model, for its spin
constexpr int sunkFloor = 25;            // an event action a ball sinks into, as into a dropped floor
const glm::vec3 away{-50.f, 0.f, 50.f};  // where a ball that left play is put

// A step by direction code: the cell step, the world offset and the look-ahead offset.
struct step {
  glm::ivec2 cell;
  glm::vec3 move, look;
};
// Grid y grows towards negative world z, so code 0 raises the cell's y by one and moves the object
// by -cellSize in z. Codes two apart are opposites, which the confuse panel relies on.
constexpr step steps[4] = {
    {{0, 1}, {0, 0, -cellSize}, {0, -0.4f, -1}},
    {{-1, 0}, {-cellSize, 0, 0}, {-1, -0.4f, 0}},
    {{0, -1}, {0, 0, cellSize}, {0, -0.4f, 1}},
    {{1, 0}, {cellSize, 0, 0}, {1, -0.4f, 0}},
};
bool valid(int code) { return code >= 0 && code < 4; }

}  // namespace

void ball::initialize(int cx, int cy, int rorate, int kind) {
  GC = findBlockField(scene());
  x = cx;
  y = cy;
  direction = rorate;
  iceBall = kind == 1;
  destroyed = active = pitfall = asaiYuka = pauseCheck = nowMove = nowCheckAE = mapballTemp = false;
  moveStep = stopCount = 0;
  sinkedRaft.reset();
  engine::Object* shown = object().child("ballobj");
  rollAnime = shown ? shown->get<engine::Animator>() : nullptr;
  // Without a field or outside the map the ball leaves no marks on the grids.
  if (!GC || !inside(x, y)) return;
  map().walkable[cell(x, y)] = false;
  map().ball[cell(x, y)] = true;
}

void ball::setRoll(bool on) {
  roll_ = on;
  if (rollAnime) rollAnime->setBool("roll", on);
}

void ball::turnTo(int code) {
  object().local().rotation = glm::angleAxis(glm::radians(90.f * code), glm::vec3(0, 1, 0));
}

void ball::update() {
  if (roll_) spin(scene().time().delta);
  // Set by a step that ended during a pause and by each wait on a stop panel. The active flag may
  // still be up from that step, and checkNext would ignore the call unless it were cleared first.
  if (pauseCheck && GC && !GC->paused()) {
    pauseCheck = false;
    active = false;
    checkNext();
  }
}

void ball::spin(float dt) {
  engine::Object* shown = object().child("ballobj");
  // A zero move has no axis, and normalizing it would divide by zero.
  if (!shown || glm::length(moveDiff) == 0.f) return;
  // Up crossed with the move gives a level axis about which the top of the ball turns the way it
  // travels. The angle is speed over radius times dt, as for rolling without slipping, and
  // multiplying on the left keeps the axis independent of how far the model has already turned.
  glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0, 1, 0), moveDiff));
  float turn = glm::length(moveDiff) / stepSeconds / radius * dt;
  shown->setRotation(glm::angleAxis(turn, axis) * shown->rotation());
}

// --- A step ----------------------------------------------------------------------------------

void ball::checkNext() {
  if (nowCheckAE || destroyed || active || !GC) return;
  mapData& m = map();
  // Checked before anything else, so a ball that has reached a pit or a giving floor drops instead
  // of rolling on. With asaiYuka it drops even when the pit grid no longer shows a pit there.
  if (asaiYuka || (inside(x, y) && m.pitfall[cell(x, y)])) {
    makeRoad();
    return;
  }
  // Each wait uses up one count and lets update call again, so the pause is measured in updates,
  // not seconds.
  if (stopCount > 0) {
    --stopCount;
    pauseCheck = true;
    return;
  }
  bool free = false;
  if (valid(direction)) {
    const step& s = steps[direction];
    tox = s.cell.x;
    toy = s.cell.y;
    moveDiff = s.move;
    // The offsets are taken before this call because checkMap may change direction. A ball
    // therefore enters a panel's cell the old way and turns with the following step.
    free = checkMap(x + tox, y + toy, false);
  }
  // Fire ahead can burn an ice ball inside checkMap, which sets x and y to -1; going on would
  // index the grids with them.
  if (destroyed) return;
  if (!free) {
    nowMove = false;
    // Only a ball that was rolling hits something; a resting one that cannot start leaves the
    // camera and the switch alone.
    if (rolling()) {
      glm::vec3 at = object().position();
      if (glm::distance(GC->playerPosition(), at) < shakeWithin) GC->shakeCamera(glm::vec3(0.3f), at);
      if (eventAction* ev = GC->cellAction(cell(x, y)); ev && ev->action == action::stepSwitch) {
        checkMap(x, y, true);
        if (destroyed) return;
      }
    }
    m.walkable[cell(x, y)] = false;
    setRoll(false);
    moveStep = 0;
    return;
  }
  setRoll(true);
  // The old cell is freed and the new one blocked before the tween begins, so everything that
  // reads the grid already sees the ball at its target.
  int old = cell(x, y);
  m.walkable[old] = true;
  x += tox;
  y += toy;
  int now = cell(x, y);
  m.walkable[now] = false;
  // The tween may outlast the ball, so it holds a handle and does nothing when the ball is gone.
  engine::Handle<ball> self(this);
  scene().tweens().moveLocal(object(), object().local().position + moveDiff, stepSeconds).onComplete([self] {
    if (ball* b = self.get()) b->endMove();
  });
  active = true;
  countMov = 0;
  // A stop panel stores its count as negative while the ball is still on its way; the start of the
  // step makes it positive, so the waiting begins on arrival. A stored -20 becomes 20 and holds
  // the ball for 20 calls of checkNext.
  if (stopCount < 0) stopCount = -stopCount;
  // mapballTemp holds the mark the cell had before this ball came, and leaving puts it back.
  // Rolling over a pit that a sunk ball filled thus leaves that ball's mark standing.
  m.ball[old] = mapballTemp;
  mapballTemp = m.ball[now];
  m.ball[now] = true;
  nowCheckAE = true;
  GC->checkActiveEventsAfter();
  nowMove = true;
  nowCheckAE = false;
  // Doors and switches on the cell just left are checked now that the grids show it as vacated.
  if (eventAction* ev = GC->cellAction(old))
    if (ev->action == action::doorClosed || ev->action == action::doorOpen || ev->action == action::stepSwitch) {
      GC->checkActiveEvents_ball();
      GC->checkAfterEventsBall(*ev);
    }
}

void ball::endMove() {
  ++moveStep;
  // The active flag stays up during the pause, so outside calls of checkNext are ignored until
  // update resumes the ball.
  if (GC && GC->paused()) {
    pauseCheck = true;
    return;
  }
  active = false;
  checkNext();
}

bool ball::checkMap(int tx, int ty, bool stop) {
  if (!inside(tx, ty) || !valid(direction)) return false;
  direcVec = steps[direction].look;
  // Colliders ahead are probed first. A block on a raft, a shooter or a bridge refuses the step
  // whatever the grid says, while an ice block is broken on the way and the grid decides
  // afterwards.
  for (engine::Collider* c : scene().physics().overlapBox(object().position() + direcVec, glm::vec3(lookHalf))) {
    engine::Object& o = c->object();
    if (o.hasTag(tag::box)) {
      if (box* b = above<box>(o); b && b->onRaft) return false;
    } else if (o.hasTag(tag::icebox)) {
      if (box* b = above<box>(o)) b->broke(-1, true, false);
    } else if (o.hasTag(tag::shooter)) {
      return false;
    } else if (o.hasTag(tag::door) && o.name() == "bridge") {
      return false;
    }
  }
  mapData& m = map();
  int target = cell(tx, ty);
  bool w = m.walkable[target];
  if (!GC->checkDoor2side(tx, ty, direction)) return false;
  eventAction* ev = GC->cellAction(target);

  if (m.pitfall[target]) {
    // A pit can be entered only while its cell is also walkable.
    if (!w) return false;
    if (!ev) {
      pitfall = true;
      return true;
    }
    // The two door actions read active in opposite senses: one lets the ball in when it is set,
    // the other when it is clear. Neither marks the ball for a fall here.
    switch (ev->action) {
      case action::doorClosed:
        return ev->active;
      case action::doorOpen:
        return !ev->active;
      case action::pitRises:
      case action::fallFloor3:
      case action::floorDrops:
      case action::stepFloor:
        GC->addBallXY(target);
        asaiYuka = true;
        return true;
      case sunkFloor:
        asaiYuka = true;
        return true;
      default:
        pitfall = true;
        return true;
    }
  }

  bool verdict = w || stop;
  if (ev) {
    ea = ev;
    if (!verdict) {
      // A barrel is the one event that lets the ball into a cell the grid blocks.
      if (ev->action == action::barrel) verdict = true;
    } else {
      switch (ev->action) {
        case action::skipPanel:  // sends a ball the way the panel points
          direction = m.rotateEv[target];
          turnTo(direction);
          break;
        case action::confusePanel:  // sends a ball back
          // Adding 2 modulo 4 reverses the direction: 1 becomes 3 and 3 becomes 1.
          direction = (direction + 2) % 4;
          turnTo(direction);
          break;
        case action::stopPanel:
          stopCount = -4 * scene().random().range(5, 9);
          break;
        case action::stepSwitch:
          press(*ev);
          checkActiveEvent();
          break;
        case action::bonfire:
          if (ev->active) {
            if (iceBall) burn();
            GC->fireOff(*ev);
          }
          break;
        default:
          break;
      }
    }
  }
  bool smashed = false;
  // At most one block is smashed, since the test is skipped after the first success. Smashing
  // opens the cell even if the grid refused it.
  box::eachBox(*GC, [&](box& b) {
    if (!smashed && b.checkIceBreakFromBall(tx, ty)) smashed = true;
  });
  return smashed || verdict;
}

// The sound option serves twice: 0 plays the common switch sound, a positive number plays clip
// number minus one, and with a step of 0 it is also the value written to the flag. Sound 3 plays
// clip 2 and sets the flag to 3. With a step of 2, pressing adds 2 and a toggling switch takes 2
// off when pressed again. A flag number out of range changes no flag, but the switch still changes
// state.
void ball::press(eventAction& sw) {
  namespace o = slot::stepSwitch;
  int flag = sw.opt(o::flag), sound = sw.opt(o::sound), reset = sw.opt(o::releaseValue), toggle = sw.opt(o::mode),
      step = sw.opt(o::step), look = sw.opt(o::noAnimation);
  if (sound == 0) GC->playSE(se::floorSwitch);
  engine::Animator* anim = nullptr;
  if (engine::Object* o = sw.eventObj.value.get())
    if (engine::Object* s = o->findDeep("switch")) anim = s->get<engine::Animator>();
  bool counter = flag >= 0 && flag < dungeonFlags::count;
  if (!sw.active) {
    if (sound > 0) GC->playClip(sound - 1);
    if (counter) {
      if (step != 0)
        GC->dungeonFlag(flag) += step;
      else
        GC->dungeonFlag(flag) = sound;
    }
    if (look != o::stillMark && anim) anim->setBool("onswitch", true);
    sw.active = true;
  } else if (toggle == o::toggles) {
    if (counter) {
      if (step != 0)
        GC->dungeonFlag(flag) -= step;
      else
        GC->dungeonFlag(flag) = reset;
    }
    if (look != o::stillMark && anim) anim->setBool("onswitch", false);
    sw.active = false;
  }
}

void ball::checkActiveEvent() {
  nowCheckAE = true;
  GC->checkActiveEvents();
  nowCheckAE = false;
}

// --- Pits, lava and fire ---------------------------------------------------------------------

void ball::steam(float seconds) {
  glm::quat turn(glm::radians(glm::vec3(-90.f, 0.f, 0.f)));
  if (engine::Object* fx = scene().instantiate("effects/steamEffects", object().position(), turn)) fx->destroy(seconds);
}

void ball::removeBall(float seconds) {
  if (engine::Object* shown = object().child("ballobj")) shown->destroy(seconds);
}

// Fills the pit under the ball and takes the ball out of play. The cell becomes floor for the
// player and monsters, and its ball mark stays set.
void ball::makeRoad() {
  if (destroyed || !GC) return;
  glm::vec3 down = object().local().position;
  down.y = sunkHeight;
  scene().tweens().moveLocal(object(), down, sinkSeconds).ease(engine::Ease::inQuad);
  active = false;
  moveStep = 0;
  mapData& m = map();
  int c = cell(x, y);
  m.pitfall[c] = false;
  m.walkable[c] = true;
  m.monserWalkable[c] = true;
  setRoll(false);
  destroyed = true;
  // The ball already counts as destroyed here, yet the object lives on until the shrinking ends
  // and endMelt runs.
  if (iceBall && m.water[c] == water::lava) {
    engine::Handle<ball> self(this);
    scene().tweens().scale(object(), glm::vec3(meltScale), meltSeconds).onComplete([self] {
      if (ball* b = self.get()) b->endMelt();
    });
    GC->playSE(se::fire);
    steam(2.5f);
  }
  GC->addBallXY(c);
  // The raft floating in the pit, found from the pit's floor up to the ball.
  glm::vec3 at = object().position();
  at.y = lookHalf * 0.5f;
  for (engine::Collider* col : scene().physics().overlapBox(at, glm::vec3(lookHalf), layerMask::bossRaft)) {
    engine::Object& o = col->object();
    if (!o.hasTag(tag::raft)) continue;
    // Only a raft that agrees to sink is remembered, because endMelt raises whatever is stored
    // here.
    if (raft* r = above<raft>(o); r && r->sink()) sinkedRaft = &r->object();
  }
}

// Undoes makeRoad: the raft rises and the pit opens again. Walkable stays set, since an open pit
// is a walkable cell with the pit mark.
void ball::endMelt() {
  if (engine::Object* r = sinkedRaft.get())
    if (raft* carrier = r->get<raft>()) carrier->reup();
  active = false;
  moveStep = 0;
  destroyed = true;
  removeBall(0.01f);
  mapData& m = map();
  int c = cell(x, y);
  m.pitfall[c] = true;
  m.monserWalkable[c] = false;
  // Must follow the reopening of the pit, or whatever stands on the cell would still find floor.
  GC->pitfallCheck(c);
  // Another live ball may share the cell, and its mark must survive this one.
  bool another = false;
  if (std::vector<eventAction*>* list = GC->activeEvents())
    for (eventAction* ev : *list) {
      if (!ev || ev->action != action::ball) continue;
      engine::Object* o = ev->eventObj.value.get();
      ball* other = o ? o->get<ball>() : nullptr;
      if (other && other != this && !other->destroyed && other->x == x && other->y == y) another = true;
    }
  if (!another) m.ball[c] = false;
  GC->clearBallXY(c);
  checkActiveEvent();
  object().local().position = away;
}

void ball::burn() {
  if (destroyed || !GC) return;
  GC->playSE(se::fire);
  steam(2.f);
  if (auto* c = object().get<engine::Collider>()) c->setEnabled(false);
  // Needs the ball's cell, so it runs before x and y are cleared.
  checkActiveEventButton();
  removeBall(0.01f);
  active = false;
  moveStep = 0;
  destroyed = true;
  // Fire is met while looking ahead, so this frees the cell before the fire, where the ball still
  // stands.
  if (inside(x, y)) {
    map().walkable[cell(x, y)] = true;
    map().ball[cell(x, y)] = false;
  }
  // No cell of the map matches -1, so later cell checks pass this ball by.
  x = y = -1;
  nowCheckAE = true;
  GC->checkActiveEventsAfter();
  GC->checkActiveEvents_ball();
  nowCheckAE = false;
  object().local().position = away;
}

void ball::checkActiveEventButton() {
  if (!GC || !GC->nowPlaying() || !inside(x, y)) return;
  eventAction* ev = GC->cellAction(cell(x, y));
  if (!ev || ev->action != action::stepSwitch) return;
  nowCheckAE = true;
  GC->checkAfterEvents(*ev);
  nowCheckAE = false;
}

void ball::pitfallCheck(int xy) {
  // A rolling ball is left out because checkNext tests the pit itself on arrival; this serves a
  // ball at rest whose floor opens.
  if (destroyed || nowMove || !GC || !inside(x, y) || cell(x, y) != xy) return;
  if (map().pitfall[xy]) makeRoad();
}

void ball::setActive(bool s) {
  active = s;
  if (!s) moveStep = 0;
}

// Drops the ball out of sight without touching the grids or the event lists.
void ball::Destroy() {
  glm::vec3 down = object().local().position;
  down.y = -5.f;
  scene().tweens().moveLocal(object(), down, 0.9f).ease(engine::Ease::inQuad);
  removeBall(1.5f);
  active = false;
  moveStep = 0;
  destroyed = true;
}

bool ball::holdRaft(blockField& field, int cx, int cy, engine::Object& raft) {
  std::vector<eventAction*>* list = field.activeEvents();
  if (!list) return false;
  for (eventAction* ev : *list) {
    if (!ev || ev->action != action::ball) continue;
    engine::Object* o = ev->eventObj.value.get();
    ball* b = o ? o->get<ball>() : nullptr;
    if (!b || b->destroyed || !b->placeCheck(cx, cy)) continue;
    // Stored as if this ball had sunk the raft, so endMelt lifts it. The first matching ball in
    // the list takes it.
    b->sinkedRaft = &raft;
    return true;
  }
  return false;
}

// --- Contacts --------------------------------------------------------------------------------

void ball::onTriggerEnter(engine::Collider& other) {
  // nowMove goes up when a step starts and down when one is refused, so touching a resting ball
  // does no harm.
  if (!nowMove || destroyed || !GC) return;
  engine::Object& o = other.object();
  if (o.hasTag(tag::monster))
    o.send(message::attackedFromPlayer, contactDamage);
  else if (o.hasTag(tag::player))
    GC->playerAttackedFromBall(contactDamage);
  else if (o.hasTag(tag::brokable))
    if (brokable* b = above<brokable>(o)) b->brokeBall();
}

}  // namespace zmk
