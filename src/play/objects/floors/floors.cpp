/*
 * Moves two floor mechanisms and keeps the walkable and pitfall entries of the block field's map
 * in step with them. A falling floor counts in update, drops through downFloor and returns through
 * upFloor, which can refuse. A jump panel runs through jumpUp, endJump, jumpDown and endDown, with
 * a rest after each move. Both need their initialize step first, because it finds the field and
 * the cell they write to. Tween callbacks hold handles instead of raw pointers, so a component
 * removed in mid-move is not touched.
 */
#include "play/objects/floors/floors.h"

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "play/objects/balls/ball.h"
#include "play/objects/blocks/box.h"
#include "play/objects/codes.h"

namespace zmk {
namespace {

constexpr float downGrey = 0.6f;
constexpr float raftHalf = 0.6f;
constexpr float panelHeight = 0.9f, riseSeconds = 0.3f, lowerSeconds = 0.2f;
const glm::vec3 hopUp{0.f, 1.3f, 0.f};
constexpr float hopUpSeconds = 0.1f, hopDownSeconds = 0.5f;

}  // namespace

// --- Falling floor ---------------------------------------------------------------------------

engine::Object& fallFloor::plate() {
  engine::Object* p = object().child("floor");
  return p ? *p : object();
}

// The models' colours are stored at the first call and multiplied from there, so calls do not add
// up: a channel of 0.5 at grey 0.6 gives 0.3 every time, and grey 1 restores it. That first call
// has to come while the models still have their own colours.
void fallFloor::tint(float grey) {
  std::vector<engine::Model*> models = plate().getAllInChildren<engine::Model>(true);
  if (baseTints_.size() != models.size()) {
    baseTints_.clear();
    for (engine::Model* r : models) baseTints_.push_back(r->tint);
  }
  for (size_t i = 0; i < models.size(); ++i)
    models[i]->tint = engine::Color(glm::vec3(baseTints_[i]) * grey, baseTints_[i].a);
}

// On a map 10 cells wide, (37, 15, 40) gives x 7, y 3, an interval of 1.5 s and a regentime of 4
// s. With no block field GC stays null, and both callers stop on that.
void fallFloor::setUp(glm::vec3 v) {
  GC = findBlockField(scene());
  if (!GC) return;
  mapData& m = GC->map();
  xy = static_cast<int>(v.x);
  x = xy % m.xsize;
  y = xy / m.xsize;
  regentime = v.z / 10.f;
  interval = v.y / 10.f;
  m.ice[xy] = ice;
}

void fallFloor::initialize(glm::vec3 v) {
  setUp(v);
  if (!GC) return;
  mapData& m = GC->map();
  m.walkable[xy] = walkableFlag;
  m.pitfall[xy] = false;
  upDownFloor = active = fall = false;
  box::eachBox(*GC, [&](box& b) {
    if (b.x == x && b.y == y) m.walkable[xy] = false;
  });
}

void fallFloor::initialize_down(glm::vec3 v) {
  setUp(v);
  if (!GC) return;
  mapData& m = GC->map();
  m.walkable[xy] = true;
  m.pitfall[xy] = true;
  plate().local().position.y = dropDepth;
  tint(downGrey);
  upDownFloor = active = false;
  fall = true;
  // Comes last, when the map already shows the cell as an open pit.
  GC->pitfallCheck(xy);
}

void fallFloor::setWalkable(bool w) {
  walkableFlag = w;
  if (GC) GC->map().walkable[xy] = w;
}

void fallFloor::playerOn() {
  if (interval == 0 || active) return;
  active = true;
  timer = 0;
}

// Zero starts with the floor up and counting to its drop, any other value with it down and
// counting to its rise. Only the state changes here; the plate is not moved.
void fallFloor::StartUpDown(int ud) {
  upDownFloor = true;
  active = ud == 0;
  timer = 0;
  fall = ud != 0;
}

void fallFloor::update() {
  if (!GC || interval == 0) return;
  float dt = GC->paused() ? 0.f : scene().time().delta;
  if (active) {
    timer += dt;
    if (timer > interval) {
      active = false;
      downFloor();
      timer = 0;
    }
  } else if (fall) {
    timer += dt;
    // A refused upFloor leaves fall and timer as they are, so the rise is tried again each frame
    // until the cell is free.
    if (timer > regentime) {
      upFloor();
      if (upDownFloor && interval != 0 && !active) {
        active = true;
        timer = 0;
      }
    }
  }
}

void fallFloor::downFloor() {
  // Without a regentime this drop ends the floor's own timers: a zero interval makes update and
  // playerOn return at once.
  if (regentime == 0) interval = 0;
  if (fall || !GC) return;
  glm::vec3 to = plate().local().position;
  to.y = dropDepth;
  engine::Handle<fallFloor> self(this);
  scene().tweens().moveLocal(plate(), to, moveSeconds).onComplete([self] {
    if (fallFloor* f = self.get()) f->downDone();
  });
  // The pit opens immediately, although the plate still needs 0.4 s to sink.
  mapData& m = GC->map();
  m.walkable[xy] = true;
  m.pitfall[xy] = true;
  fall = true;
  GC->pitfallCheck(xy);
}

void fallFloor::downDone() {
  // The floor may have been raised again before the sinking ended, and then has to keep its full
  // colours.
  if (fall) tint(downGrey);
}

bool fallFloor::upFloor() {
  if (!fall || !GC) return false;
  mapData& m = GC->map();
  if (m.ball[xy]) return false;
  bool standing = false;
  box::eachBox(*GC, [&](box& b) {
    if (b.x == x && b.y == y && !b.nowFall) standing = true;
  });
  if (standing || m.monsterXY[xy] != -1) return false;
  glm::ivec2 here(x, y);
  if (GC->playerCell() == here || GC->playerStepCell() == here) return false;
  // Rows run towards negative z. The box tested for rafts reaches 0.6 to each side of this point.
  glm::vec3 at{x * cellSize, 0.f, -y * cellSize};
  for (engine::Collider* c : scene().physics().overlapBox(at, glm::vec3(raftHalf)))
    if (c->object().hasTag(tag::raft)) return false;
  boxExist = false;
  box::eachBox(*GC, [&](box& b) {
    if (b.x == x && b.y == y && b.nowFall) {
      b.reUP();
      boxExist = true;
    }
  });
  glm::vec3 to = plate().local().position;
  to.y = 0.f;
  scene().tweens().moveLocal(plate(), to, moveSeconds);
  tint(1.f);
  // If a fallen box came up with the plate, the cell is not marked here as free floor.
  if (!boxExist) {
    m.walkable[xy] = walkableFlag;
    m.pitfall[xy] = false;
  }
  fall = false;
  return true;
}

// --- Jump panel ------------------------------------------------------------------------------

void jumpPanel::initialize(int toX, int toY, int cell, int cx, int cy, bool walk) {
  tx = toX, ty = toY, xy = cell, x = cx, y = cy, mapchipWalk = walk;
  GC = findBlockField(scene());
  nowon = nowWork = false;
  waitTime = 0;
}

void jumpPanel::update() {
  if (waitTime > 0) waitTime -= scene().time().delta;
}

// Calls made while the panel moves, rests or is already up are dropped, not queued, so the caller
// has to repeat them. With a plate, a cycle is 0.3 s up, 0.4 s rest, 0.2 s down and 0.4 s rest, so
// about 1.3 s at least lie between two throws.
void jumpPanel::jumpUp() {
  if (!mapchipWalk || !GC) return;
  if (std::vector<eventAction*>* list = GC->activeEvents())
    for (eventAction* ev : *list) {
      if (!ev || ev->action != action::ball) continue;
      engine::Object* o = ev->eventObj.value.get();
      if (ball* b = o ? o->get<ball>() : nullptr; b && b->placeCheck(x, y)) return;
    }
  if (nowWork || waitTime > 0 || GC->playerWarping() || nowon) return;
  mapData& m = GC->map();
  bool covered = m.monsterXY[xy] != -1;
  box::eachBox(*GC, [&](box& b) {
    if (b.x == x && b.y == y) covered = true;
  });
  if (covered) return;
  nowon = nowWork = true;
  if (engine::Object* plate = object().child("jump")) {
    glm::vec3 to = plate->local().position;
    to.y = panelHeight;
    engine::Handle<jumpPanel> self(this);
    scene().tweens().moveLocal(*plate, to, riseSeconds).onComplete([self] {
      if (jumpPanel* p = self.get()) p->endJump();
    });
  } else {
    endJump();
  }
  // With nobody to throw, the cell is blocked at once; under the player it stays walkable until
  // endJump.
  if (GC->playerCell() != glm::ivec2(x, y)) {
    m.walkable[xy] = false;
    return;
  }
  GC->playSE(throwSE);
  GC->playerWarpTo(x, y, tx, ty);
  if (engine::Object* model = GC->playerModel()) {
    engine::Handle<jumpPanel> self(this);
    scene().tweens().moveLocal(*model, hopUp, hopUpSeconds).onComplete([self] {
      if (jumpPanel* p = self.get()) p->endhighpos();
    });
  }
}

void jumpPanel::endhighpos() {
  if (engine::Object* model = GC ? GC->playerModel() : nullptr)
    scene().tweens().moveLocal(*model, glm::vec3(0.f), hopDownSeconds);
}

// nowon stays true, so jumpDown has to run before the panel can rise again.
void jumpPanel::endJump() {
  if (GC) GC->map().walkable[xy] = false;
  nowWork = false;
  waitTime = restSeconds;
}

// The cell stays blocked until endDown, so it does not count as walkable while the plate is still
// sinking.
void jumpPanel::jumpDown() {
  if (!mapchipWalk || nowWork || waitTime > 0 || !nowon) return;
  nowon = false;
  nowWork = true;
  if (engine::Object* plate = object().child("jump")) {
    glm::vec3 to = plate->local().position;
    to.y = 0.f;
    engine::Handle<jumpPanel> self(this);
    scene().tweens().moveLocal(*plate, to, lowerSeconds).onComplete([self] {
      if (jumpPanel* p = self.get()) p->endDown();
    });
  } else {
    endDown();
  }
}

void jumpPanel::endDown() {
  if (GC) GC->map().walkable[xy] = true;
  nowWork = false;
  waitTime = restSeconds;
}

}  // namespace zmk
