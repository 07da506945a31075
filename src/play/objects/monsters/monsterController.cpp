#include "play/objects/monsters/monsterController.h"

#include <cmath>

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/projectiles.h"
#include "play/objects/weapons/arrow.h"

namespace zmk {
namespace {

using engine::Color;
using engine::Vec3;

// Event actions a monster sets off where it stands.
namespace floorAction {
constexpr int flagPlate = 63;    // raises a flag counter once
constexpr int floorSwitch = 34;  // pressed while stood on
constexpr int door = 9;
constexpr int talk = 3;
constexpr int npcOwn = 999;
constexpr int heart = 87;
constexpr int coins = 999;
}  // namespace floorAction

// The options of a flag plate.
namespace plate {
constexpr size_t counter = 0, value = 1, add = 4, next = 5;
}

// Timings of the game's feel.
constexpr float turnSeconds = 0.3f, snapSeconds = 0.001f;
constexpr float hopHeight = 0.8f;
constexpr float fallDepth = -1.4f, fallSeconds = 0.2f;
constexpr float fadeInSeconds = 1.f, vanishDelay = 1.5f, fadeOutSeconds = 1.5f;
constexpr float flashSeconds = 0.15f, shakeSeconds = 0.2f, shakeReach = 0.15f;
constexpr float squashSeconds = 0.3f;
constexpr float riseDelay = 1.f, riseSeconds = 0.8f;
constexpr float fleeDecisionShare = 1.f / 3.f;
constexpr float shortFuseSeconds = 1.2f, longFuseSeconds = 2.5f;
constexpr float flyerProbeHeight = 0.6f, flyerProbeLength = 2.8f;
constexpr int dodgeText = 587;
constexpr float rippleSpeed = 0.15f;  // units a frame

constexpr Color red{1.f, 0.f, 0.f, 1.f}, white{1.f, 1.f, 1.f, 1.f}, yellow{1.f, 1.f, 0.f, 1.f};

// A strike that poisons: its chance one in `in`, for `seconds`.
struct poisonRule {
  int objectID, in;
  float seconds;
};
constexpr poisonRule poisons[] = {{kind::poison13, 4, 12.f},
                                  {kind::poison19, 12, 8.f},
                                  {kind::poison20, 3, 20.f},
                                  {kind::poison21, 1, 12.f},
                                  {kind::poison29, 3, 40.f}};

// The projectile each special kind loads, and whether it shoots while fleeing.
struct rangeRule {
  int objectID;
  std::string_view path;
  bool priorityRun;
};
constexpr rangeRule ranges[] = {
    {kind::smoke, "effects/smokeEffect", true},    {kind::ripple, "effects/ripple", true},
    {kind::archer, "effects/arrow", false},        {kind::fireMage, "magic/firemagic", true},
    {kind::fireCloud, "effects/fireEffect", true}, {kind::iceMage, "magic/icemagic", false},
    {kind::archer2, "effects/arrow", true},        {kind::stoneThrower, "effects/stoneball", false},
    {kind::gunner, "effects/bullet", true}};

// The component a projectile's template carries, added when it carries none.
template <class T>
T& componentOn(engine::Object& o) {
  if (T* c = o.get<T>()) return *c;
  return o.add<T>();
}

Vec3 cellPosition(int x, int y) { return {cellSize * x, 0.f, -cellSize * y}; }

int clampDirection(int dir) { return dir < 0 ? dir::right : dir > 3 ? dir::down : dir; }

}  // namespace

monsterController& monsterController::on(engine::Object& o) {
  if (auto* m = o.get<monsterController>()) return *m;
  return o.add<monsterController>();
}

int monsterController::random(int a, int b) { return scene().random().range(a, b); }

engine::Object* monsterController::body() const { return object().child("body"); }

engine::Object& monsterController::root() const {
  engine::Object* o = &object();
  while (o->parent()) o = o->parent();
  return *o;
}

// --- Set-up -------------------------------------------------------------------------------

void monsterController::setObjectPool() {
  if (engine::Object* decal =
          scene().instantiate("effects/plane", {-1000.f, 0.f, 100.f}, engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    decal->setActive(false);
    decal->setEuler({0.f, 90.f * random(0, 11), 0.f});
    bloodobj = engine::Handle<engine::Object>(decal);
  }
}

void monsterController::commonSetUp(monsterHost& host, int cx, int cy, int id) {
  GC = &host;
  setObjectPool();
  x = cx;
  y = cy;
  lastxy = nowxy = x + y * host.map().xsize;
  diffX = diffY = 0;
  nowAction = false;
  parentObj = engine::Handle<engine::Object>(&root());
  MyArryaID = id;
  host.map().monsterXY[static_cast<size_t>(lastxy)] = MyArryaID;
  timer = 0.f;
  flight = {};
  sight = {};
}

void monsterController::initialize(monsterHost& host, const monsterLibrary& ml, int cx, int cy, int flag, int held,
                                   int rotate, int hibernationID, int id) {
  HibernationID = hibernationID;
  onRaft = false;
  wizNowDisappera = false;
  if (HibernationID >= 1) {
    Hibernation = true;
  } else if (HibernationID == 0) {
    Hibernation = false;
  } else {
    // Rising from the ground where a breakable stood.
    if (engine::Object* b = body()) b->setActive(false);
    object().local().scale = {1.f, 0.f, 1.f};
    if (auto* a = object().get<engine::Animator>()) a->setEnabled(false);
    scene().instantiate("effects/bokoboko", cellPosition(cx, cy), engine::Quat{1.f, 0.f, 0.f, 0.f});
    start(lateRessurect());
    Hibernation = true;
  }
  NPC = noExp = vanishing = false;
  attackPointX = attackPointY = 0;
  monsterLib = &ml;
  hp = ml.maxhp;
  commonSetUp(host, cx, cy, id);
  ImFlying = ml.moveMethod == moveMethodCode::flyer || ml.moveMethod == moveMethodCode::passAll;
  dropitem = held;
  defeatedDungeonFlag = flag;
  searchDistance = ml.searchDistance * ml.searchDistance;
  if (host.equipInvisible() && ml.searchDistance > 3) searchDistance = 0;
  nextInterval = scene().random().range(0.f, ml.interval);
  floatingMonster = false;
  startDirection(rotate);
  for (const rangeRule& r : ranges)
    if (r.objectID == ml.objectID) rangeObj = r.path, priority_run = r.priorityRun;
  if (ml.objectID == kind::floater) floatingMonster = true;
  if (ml.objectID == kind::sleeper) Hibernation = true;
  if (ml.movetype == moveType::invisible) {
    setBodyAlpha(0.f, 0.f);
    vanishing = true;
  }
}

void monsterController::setAngel(int a) {
  if (a != 1) return;
  noExp = true;
  engine::Object* circle = scene().instantiate("monsters/circle", &object());
  if (!circle) return;
  circle->setName("circle");
  circle->local().position = {0.f, Height, 0.f};
  circle->local().scale = Vec3{2.54f};
  circle->setEuler({90.f, 45.f, 0.f});
  if (monsterLib->movetype == moveType::invisible)
    for (auto* m : circle->getAllInChildren<engine::Model>(true)) m->alpha = 0.f;
}

void monsterController::initializeNPC(monsterHost& host, int cx, int cy, int id, int rotate,
                                      const std::array<int, 6>& op, const std::string& mes1, const std::string& mes2) {
  ownLib = {};
  ownLib.blood = 100;
  ownLib.moveanime = moveAnime::hop;
  ownLib.movetype = op[4];
  ownLib.turnWhenAttaked = true;
  ownLib.interval = 2.f;
  ownLib.moveSpeed = 0.6f;
  ownLib.maxhp = 100;
  monsterLib = &ownLib;
  hp = 100;
  searchDistance = 0;
  ea = {};
  ea.action = floorAction::npcOwn;
  ea.option = sharedArray<int32_t>(std::vector<int32_t>(op.begin(), op.end()));
  ea.message = sharedArray<std::string>({mes1, mes2});
  ea.active = true;
  NPC = true;
  ImFlying = Hibernation = vanishing = false;
  commonSetUp(host, cx, cy, id);
  nextInterval = scene().random().range(0.f, 2.f);
  changeDirection(rotate);
}

void monsterController::checkNPCevents() {
  if (!GC) return;
  eventAction& talk = talkEvent;
  talk = eventAction{};
  talk.action = floorAction::talk;
  talk.active = true;
  int condition = ea.option[0], wanted = ea.option[2], once = ea.option[5];
  const std::string* text = &ea.message[0];
  int first = 0;
  auto firstTime = [&] {
    if (ea.active) {
      first = once;
      ea.active = false;
    }
  };
  if (condition == 0) {
    firstTime();
  } else if (GC->dungeonFlag(condition) == wanted) {
    text = &ea.message[1];
    firstTime();
  }
  talk.option = sharedArray<int32_t>({first, 0, 0, 0, 0, 0});
  talk.message = sharedArray<std::string>({*text});
  GC->actionEvent(talk);
}

void monsterController::initOnRaft(engine::Object& raft) {
  raftObj = engine::Handle<engine::Object>(&raft);
  onRaft = true;
  if (GC) lastxy = x + y * GC->map().xsize;
}

void monsterController::offRaft(int raftItem) {
  onRaft = false;
  if (engine::Object* r = raftObj.get(); r && GC) GC->offMon(*r, raftItem);
  raftObj = {};
}

void monsterController::startDirection(int dir) {
  direction = clampDirection(dir);
  if (engine::Object* p = parentObj.get()) scene().tweens().rotate(*p, {0.f, dir * 90.f, 0.f}, snapSeconds);
}

void monsterController::changeDirection(int dir) {
  direction = clampDirection(dir);
  if (engine::Object* p = parentObj.get()) scene().tweens().rotate(*p, {0.f, dir * 90.f, 0.f}, turnSeconds);
}

void monsterController::checkEvent() {
  if (!GC) return;
  mapData& map = GC->map();
  nowxy = x + y * map.xsize;
  int e = map.events.empty() ? 0 : map.events[static_cast<size_t>(nowxy)];
  if (e == 0 || ImFlying || floatingMonster) return;
  eventAction* drawn = GC->drawnAction(e - 1);
  if (!drawn) return;
  if (drawn->action == floorAction::flagPlate) {
    if (drawn->active) return;
    int& counter = GC->dungeonFlag(drawn->option[plate::counter]);
    if (drawn->option[plate::add] != 0)
      counter += drawn->option[plate::add];
    else
      counter = drawn->option[plate::value];
    drawn->active = true;
    if (int next = drawn->option[plate::next]; next != 0)
      if (eventAction* n = GC->drawnAction(next - 1)) GC->actionEvent(*n);
    GC->checkActiveEvents();
  } else if (drawn->action == floorAction::floorSwitch) {
    GC->actionEvent(*drawn);
  }
}

void monsterController::CheckHibernation(int id) {
  if (id != HibernationID || !Hibernation) return;
  Hibernation = false;
  showAlert();
}

engine::Routine monsterController::lateRessurect() {
  co_await engine::seconds(riseDelay);
  if (engine::Object* b = body()) b->setActive(true);
  scene().tweens().scale(object(), Vec3{1.f}, riseSeconds).ease(engine::Ease::inQuad).onComplete([this] {
    if (auto* a = object().get<engine::Animator>()) a->setEnabled(true);
    Hibernation = false;
  });
}

// --- The per-frame step ---------------------------------------------------------------------

void monsterController::update() {
  if (!GC) return;
  if (payout_.started() && !payout_.finished()) payout_.next();
  if (GC->stopMonster()) return;
  timer += scene().time().delta;
  mapData& map = GC->map();
  if (onRaft && hp > 0) {
    // A dead rider's cell is already given up: only the living ride along on the grid.
    if (engine::Object* r = raftObj.get(); r && parentObj.get()) {
      Vec3 at = r->position();
      parentObj.get()->setPosition(at);
      x = static_cast<int>(std::lround((at.x + 0.02f) / cellSize));
      y = static_cast<int>(std::lround(-(at.z - 0.02f) / cellSize));
      nowxy = x + y * map.xsize;
      if (nowxy != lastxy) {
        map.monsterXY[static_cast<size_t>(nowxy)] = MyArryaID;
        map.monsterXY[static_cast<size_t>(lastxy)] = -1;
        lastxy = nowxy;
        if (GC->getDoorState(*r, nowxy) == 1) {
          GC->dropMon(*r);
          pitafallDead();
        }
      }
    }
  }
  if (Hibernation || timer <= nextInterval || hp <= 0 || nowAction) return;
  decide();
}

void monsterController::decide() {
  checkSafeRange();
  if (!IsPlayerNearAttack() && !IsPlayrInRange()) {
    if (flight.runFromPlayer != -1)
      walkOn();
    else
      actByMoveType();
  }
  timer = 0.f;
  nextInterval = flight.runFromPlayer != -1 ? monsterLib->interval * fleeDecisionShare : monsterLib->interval;
}

void monsterController::actByMoveType() {
  switch (monsterLib->movetype) {
    case moveType::wander:
      if (sightCheck())
        headToPlayer();
      else
        checkAndMove(random(0, 4));
      break;
    case moveType::patrol:
      if (sightCheck())
        headToPlayer();
      else if (random(0, 3) == 0)
        changeDirection(random(0, 2) == 0 ? direction + 1 : direction - 1);
      else
        walkOn();
      break;
    case moveType::watch:
      if (sightCheck()) headToPlayer();
      break;
    case moveType::pace:
      if (sightCheck()) {
        headToPlayer();
      } else if (!checkAndMove(direction)) {
        // Reversed at once; the model turns only when the step starts.
        direction = dir::opposite(direction);
        checkAndMove(direction);
      }
      break;
    case moveType::invisible:
      sightCheck();
      break;
    default:
      break;
  }
}

void monsterController::walkOn() {
  if (!checkAndMove(direction)) changeDirection(rotationCharactor ? direction + 1 : direction - 1);
}

bool monsterController::sightCheck() {
  monsterRules::looker me{.x = x,
                          .y = y,
                          .direction = direction,
                          .searchDistance = searchDistance,
                          .objectID = monsterLib->objectID,
                          .movetype = monsterLib->movetype,
                          .flying = ImFlying,
                          .npc = NPC,
                          .vanishing = vanishing};
  switch (monsterRules::sightCheck(GC->map(), me, playerCell(), GC->nowWarp(), sight)) {
    case monsterRules::sighting::chase:
      return true;
    case monsterRules::sighting::appear:
      wizardAppear();
      return false;
    case monsterRules::sighting::none:
      return false;
    case monsterRules::sighting::notice:
      break;
  }
  showAlert();
  return true;
}

void monsterController::showAlert() {
  // Under the play's 3D layer; the mark places itself over the monster, so the scene's root
  // serves where the layer is missing.
  engine::Object* canvas = scene().find(objectName::ui3DCanvas);
  if (engine::Object* mark = scene().instantiate("UIparts/exclamation", canvas)) {
    mark->local().position = {0.f, 0.1f, 0.f};
    exclametion = engine::Handle<engine::Object>(mark);
    mark->send(message::initialize, engine::Handle<engine::Object>(&object()));
  }
}

void monsterController::checkSafeRange() {
  if (auto turn = monsterRules::checkSafeRange(*monsterLib, hp, {x, y}, direction, playerCell(), flight))
    changeDirection(*turn);
}

void monsterController::headToPlayer() {
  if (flight.runFromPlayer != -1) return;
  cell p = playerCell();
  for (int d : monsterRules::headChoices(p.x - x, p.y - y, monsterLib->attackRange,
                                         [this](int a, int b) { return random(a, b); }))
    if (checkAndMove(d)) return;
}

bool monsterController::checkAndMove(int dir) {
  mapData& map = GC->map();
  cell to = monsterRules::stepTarget(x, y, dir);
  if (!monsterRules::inside(map, to.x, to.y)) return false;
  if (map.monsterXY[static_cast<size_t>(monsterRules::index(map, to.x, to.y))] != -1) return false;
  if (to == playerCell()) return false;
  if (!GC->checkDoor2side(to.x, to.y, dir)) return false;
  if (ImFlying && dir >= 0 && dir < 4) {
    Vec3 along{static_cast<float>(dir::dx(dir)), 0.f, static_cast<float>(-dir::dy(dir))};
    Vec3 from = object().position() + Vec3{0.f, flyerProbeHeight, 0.f};
    if (auto hit = scene().physics().raycast(from, along, flyerProbeLength))
      if (hit->collider && hit->collider->object().hasTag(tag::box) && GC->blockOnRaft(hit->collider->object()))
        return false;
  }
  if (!monsterRules::groundAllows(map, monsterLib->moveMethod, to.x, to.y)) return false;
  if (onRaft) offRaft(0);
  rotationCharactor = random(0, 2) == 0;
  map.monsterXY[static_cast<size_t>(monsterRules::index(map, x, y))] = -1;
  map.monsterXY[static_cast<size_t>(monsterRules::index(map, to.x, to.y))] = MyArryaID;
  nowAction = true;
  diffX = x - to.x;
  diffY = y - to.y;
  x = to.x;
  y = to.y;
  changeDirection(dir);
  moveGo();
  return true;
}

void monsterController::moveGo() {
  engine::Object* p = parentObj.get();
  if (!p) return;
  Vec3 end = cellPosition(x, y);
  float seconds = monsterLib->moveSpeed;
  if (monsterLib->moveanime == moveAnime::hop) {
    Vec3 top{(x + diffX / 2.f) * cellSize, hopHeight, -(y + diffY / 2.f) * cellSize};
    scene()
        .tweens()
        .bezier(*p, {p->local().position, top, top, end}, seconds, true)
        .ease(engine::Ease::inOutQuad)
        .onComplete([this] { moveFinish(); });
  } else {
    scene().tweens().moveLocal(*p, end, seconds).onComplete([this] { moveFinish(); });
  }
}

void monsterController::moveFinish() {
  if (!GC || hp <= 0) return;
  checkAfterEvent();
  checkEvent();
  if (!IsPlayerNearAttack()) {
    timer = 0.f;
    nowAction = false;
  }
  mapData& map = GC->map();
  if (int e = map.events[static_cast<size_t>(lastxy)]; e != 0)
    if (eventAction* left = GC->drawnAction(e - 1); left && left->action == floorAction::door)
      GC->checkActiveEvents_ball();
  lastxy = nowxy;
}

void monsterController::checkAfterEvent() {
  if (!GC || !GC->nowPlaying() || ImFlying || floatingMonster) return;
  int e = GC->map().events[static_cast<size_t>(lastxy)];
  if (e == 0) return;
  if (eventAction* drawn = GC->drawnAction(e - 1); drawn && drawn->action == floorAction::floorSwitch)
    GC->checkAfterEvents(*drawn);
}

void monsterController::pitaFallCheck() {
  if (!GC || hp <= 0 || ImFlying || onRaft) return;
  if (!GC->map().pitfall[static_cast<size_t>(x + y * GC->map().xsize)]) return;
  hp = 0;
  dead();
}

void monsterController::pitafallDead() {
  if (hp <= 0) return;
  hp = 0;
  nowAction = true;
  Vec3 down = object().local().position;
  down.y = fallDepth;
  scene().tweens().moveLocal(object(), down, fallSeconds).onComplete([this] { dead(); });
}

// --- The invisible kind -----------------------------------------------------------------------

void monsterController::wizardAppear() {
  if (!vanishing || random(0, 5) != 0) return;
  auto place =
      monsterRules::wizardPosition(GC->map(), playerCell(), ImFlying, [this](int a, int b) { return random(a, b); });
  if (!place) return;
  if (!onRaft) {
    mapData& map = GC->map();
    map.monsterXY[static_cast<size_t>(monsterRules::index(map, x, y))] = -1;
    x = place->x;
    y = place->y;
    map.monsterXY[static_cast<size_t>(monsterRules::index(map, x, y))] = MyArryaID;
    if (engine::Object* p = parentObj.get()) p->local().position = cellPosition(x, y);
  }
  if (auto face = monsterRules::faceToward({x, y}, playerCell()))
    startDirection(*face);
  else
    startDirection(dir::left);
  setBodyAlpha(1.f, fadeInSeconds);
  scene().tweens().delayedCall(object(), fadeInSeconds, [this] { wizardAttack(); });
  vanishing = false;
}

void monsterController::wizardAttack() {
  if (vanishing || !GC || hp <= 0 || wizNowDisappera) return;
  rangeAttack();
}

engine::Routine monsterController::wizardDisappear() {
  co_await engine::seconds(vanishDelay);
  // Cleared whatever happened meanwhile, so that a later attack can vanish again.
  wizNowDisappera = false;
  if (vanishing || hp <= 0) co_return;
  setBodyAlpha(0.f, fadeOutSeconds);
  scene().tweens().delayedCall(object(), fadeOutSeconds, [this] { vanishing = true; });
}

void monsterController::tintBody(bool hurt, float seconds) {
  engine::Object* b = body();
  if (!b) return;
  if (!tintsKept_) {
    // The kind's own colours, which a hit's red flash returns to.
    for (auto* m : b->getAllInChildren<engine::Model>(true))
      ownTints_.emplace_back(engine::Handle<engine::Component>(m), m->tint);
    tintsKept_ = true;
  }
  for (auto& [handle, own] : ownTints_) {
    auto* m = static_cast<engine::Model*>(handle.get());
    if (!m) continue;
    Color to = hurt ? red : own;
    if (seconds <= 0.f) {
      m->tint = to;
      continue;
    }
    Color from = m->tint;
    engine::Handle<engine::Component> keep = handle;
    scene().tweens().value(object(), 0.f, 1.f, seconds, [keep, from, to](float t) {
      if (auto* c = static_cast<engine::Model*>(keep.get())) c->tint = glm::mix(from, to, t);
    });
  }
}

void monsterController::setBodyAlpha(float alpha, float seconds) {
  std::vector<engine::Model*> models;
  for (const char* part : {"body", "circle"})
    if (engine::Object* o = object().child(part))
      for (auto* m : o->getAllInChildren<engine::Model>(true)) models.push_back(m);
  for (engine::Model* m : models) {
    if (seconds <= 0.f) {
      m->alpha = alpha;
      continue;
    }
    float from = m->alpha;
    engine::Handle<engine::Component> keep = engine::Handle<engine::Component>(m);
    scene().tweens().value(object(), from, alpha, seconds, [keep](float a) {
      if (auto* c = static_cast<engine::Model*>(keep.get())) c->alpha = a;
    });
  }
}

// --- Attacks ----------------------------------------------------------------------------------

void monsterController::animate(std::string_view flag, bool on) {
  if (engine::Object* b = body()) {
    if (auto* a = b->get<engine::Animator>()) a->setBool(flag, on);
    if (engine::Object* arm = b->child("arm"))
      if (auto* a = arm->get<engine::Animator>()) a->setBool(flag, on);
  }
}

bool monsterController::IsPlayerNearAttack() {
  if (NPC || GC->nowWarp()) return false;
  cell p = playerCell();
  auto d = monsterRules::meleeDirection(monsterLib->attackmethod, direction, {x, y}, p);
  if (!d || !GC->checkDoor2side(p.x, p.y, *d)) return false;
  nowAction = true;
  changeDirection(*d);
  animate("isPrepare", true);
  start(beforAttack());
  return true;
}

engine::Routine monsterController::beforAttack() {
  co_await engine::seconds(monsterLib->attackWaitBefore);
  if (hp <= 0 || !GC) co_return;
  atok = true;
  animate("isAttack", true);
  cell target = monsterRules::stepTarget(x, y, direction);
  attackPointX = target.x;
  attackPointY = target.y;
  // Poison is rolled whether the strike lands or not.
  for (const poisonRule& p : poisons)
    if (p.objectID == monsterLib->objectID && random(0, p.in) == 0) GC->poisonAttacked(p.seconds);
  int damage = random(monsterLib->minAttack, monsterLib->maxAttack);
  if (monsterLib->objectID == kind::smoke || monsterLib->objectID == kind::fireCloud) {
    atok = false;
    Vec3 at{cellSize * attackPointX, 0.1f, -cellSize * attackPointY};
    if (engine::Object* cloud = scene().instantiate(rangeObj, at, root().rotation()))
      componentOn<smokeAttack>(*cloud).initialize(damage);
  }
  if (atok && playerCell() == target) GC->attackedFromMonster(damage, direction * 90.f, monsterLib->objectID + 100);
  co_await endAttack();
}

bool monsterController::IsPlayrInRange() {
  if ((flight.runFromPlayer != -1 && priority_run) || monsterLib->attackRange == 0) return false;
  auto d = monsterRules::rangeDirection(GC->map(), monsterLib->attackRange, {x, y}, playerCell());
  if (!d) return false;
  changeDirection(*d);
  rangeAttack();
  return true;
}

void monsterController::rangeAttack() {
  nowAction = true;
  animate("isPrepare", true);
  start(beforRangeAttack());
}

engine::Routine monsterController::beforRangeAttack() {
  co_await engine::seconds(monsterLib->attackWaitBefore);
  if (hp <= 0 || !GC) co_return;
  animate("isAttack", true);
  createProjectile();
  co_await endAttack();
}

void monsterController::createProjectile() {
  Vec3 at = object().position();
  engine::Quat none{1.f, 0.f, 0.f, 0.f};
  int code = fromMonster + direction;
  switch (monsterLib->objectID) {
    case kind::ripple:
      if (engine::Object* r = scene().instantiate(rangeObj, at + Vec3{0.f, 0.7f, 0.f}, none)) {
        componentOn<ripple>(*r).initialize(direction, rippleSpeed);
        r->setEuler({0.f, direction * 90.f, 0.f});
      }
      break;
    case kind::archer:
      if (engine::Object* a = scene().instantiate(rangeObj, at, none))
        componentOn<itemArrow>(*a).initializeMonster(code, static_cast<int>(monsterLib->minAttack * 1.5f),
                                                     findBlockField(scene()));
      break;
    case kind::fireMage: {
      // Turned in the world, whatever the turn of the mage it stays with.
      engine::Quat breath = glm::angleAxis(glm::radians(direction * 90.f + 180.f), Vec3{0.f, 1.f, 0.f});
      if (engine::Object* f = scene().instantiate(rangeObj, at + Vec3{0.f, 0.85f, 0.f}, breath, &object()))
        f->setName(std::string(objectName::firemagic));
      break;
    }
    case kind::stoneThrower:
      if (engine::Object* s = scene().instantiate(rangeObj, at + Vec3{0.f, 0.6f, 0.f}, none))
        componentOn<stoneBallEvent>(*s).setFromMonster(code);
      break;
    case kind::gunner:
      if (engine::Object* b = scene().instantiate(rangeObj, at + Vec3{0.f, 0.6f, 0.f}, none)) {
        componentOn<stoneBallEvent>(*b);
        b->send(message::initialize, code);
        b->send(message::setFromMonster, code);
      }
      break;
    default:
      break;
  }
}

engine::Routine monsterController::endAttack() {
  co_await engine::seconds(monsterLib->attackWaitAfter);
  timer = 0.f;
  nowAction = false;
  if (hp <= 0) co_return;
  animate("isAttack", false);
  animate("isPrepare", false);
  if (monsterLib->movetype == moveType::invisible && !wizNowDisappera) {
    wizNowDisappera = true;
    start(wizardDisappear());
  }
}

// --- Damage -----------------------------------------------------------------------------------

void monsterController::turnToPlayer() {
  if (auto face = monsterRules::faceToward({x, y}, playerCell())) changeDirection(*face);
}

void monsterController::attackedFromPlayerWeapon(int ap, float rot, bool crit) {
  if (!GC) return;
  if (NPC) {
    turnToPlayer();
    checkNPCevents();
    return;
  }
  attackedFromPlayer(ap, rot, crit);
}

bool monsterController::attackedFromPlayer(int ap, float rot, bool crit) {
  if (hp <= 0 || !GC) return false;
  Hibernation = false;
  if (NPC) {
    ownLib.moveanime = moveAnime::hop;
    ownLib.movetype = moveType::wander;
    ownLib.searchDistance = 20;
    searchDistance = 20;
    ownLib.interval = 0.4f;
    ownLib.moveSpeed = 0.4f;
    ownLib.safeDistance = 10;
  }
  Vec3 over = object().position() + Vec3{0.f, Height, 0.f};
  if (monsterRules::dodges(random(0, 101), monsterLib->speed, rot)) {
    GC->playSE(se::miss);
    GC->makeNumber(GM::text(dodgeText), over, yellow);
    return false;
  }
  GC->playSE(se::hit);
  int shown = monsterRules::dealt(ap, random(monsterLib->minDefence, monsterLib->maxDefence));
  hp -= shown;
  flashAndShake(crit, shown);
  if (rot != monsterRules::undodgeable) {
    std::string blood = GM::CHINESE ? "effects/bloodAttackedC" : "effects/bloodAttacked";
    Vec3 at = object().position();
    if (engine::Object* b = scene().instantiate(blood, {at.x, 2.f, at.z}, engine::Quat{1.f, 0.f, 0.f, 0.f}))
      b->setEuler({0.f, rot + 180.f, 0.f});
  }
  if (monsterLib->turnWhenAttaked && !nowAction) turnToPlayer();
  if (hp <= 0) {
    if (monsterLib->objectID == kind::shortFuse || monsterLib->objectID == kind::longFuse) {
      tintBody(true, flashSeconds);
      animate("bom", true);
      start(bomDead(monsterLib->objectID == kind::shortFuse ? shortFuseSeconds : longFuseSeconds));
    } else {
      if (monsterLib->objectID != kind::steadfast) tintBody(false, flashSeconds);
      dead();
    }
    return true;
  }
  if (monsterLib->objectID != kind::steadfast && !vanishing) tintBody(false, flashSeconds);
  return false;
}

void monsterController::flashAndShake(bool crit, int shown) {
  bool steadfast = monsterLib->objectID == kind::steadfast;
  if (!steadfast && !vanishing) tintBody(true, 0.f);
  if (!steadfast) {
    scene()
        .tweens()
        .value(object(), 0.f, 1.f, shakeSeconds,
               [this](float) {
                 object().local().position = {scene().random().range(-shakeReach, shakeReach), 0.f,
                                              scene().random().range(-shakeReach, shakeReach)};
               })
        .onComplete([this] {
          if (GC && hp > 0) object().local().position = Vec3{0.f};
        });
  }
  Vec3 over = object().position() + Vec3{0.f, Height, 0.f};
  GC->makeNumber(std::to_string(shown), over, crit ? yellow : white);
  if (crit) scene().instantiate("effects/criticalEffect", {cellSize * x, 1.2f, -cellSize * y}, root().rotation());
}

void monsterController::attackedFromPlayerArrow(int dmage, bool fire) {
  if (ImFlying) {
    attackedFromPlayer(static_cast<int>(dmage * 1.5f));
    return;
  }
  if (fire && monsterLib && monsterLib->objectID == kind::snowman)
    meltDie();
  else
    attackedFromPlayer(dmage);
}

void monsterController::attackedFromFireball(int dmage) {
  if (monsterLib && monsterLib->objectID == kind::snowman)
    meltDie();
  else
    attackedFromPlayer(dmage);
}

void monsterController::attackedFromPlayerToDeath() {
  if (hp <= 0 || !GC) return;
  GC->playSE(se::hit);
  dead();
}

void monsterController::onParticleHit(engine::Object& source) {
  if (source.name() == objectName::fireframe && hp > 0 && GC) attackedFromPlayer(GC->attackPoint());
}

void monsterController::meltDie() {
  // A monster melts once: a second flame finds it already dying.
  if (hp <= 0 && payout_.started()) return;
  if (!GC) return;
  hp = 0;
  GC->playSE(se::fire);
  if (engine::Object* steam =
          scene().instantiate("effects/steamEffects", object().position(), engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    steam->setEuler({-90.f, 0.f, 0.f});
    engine::Handle<engine::Object> h = engine::Handle<engine::Object>(steam);
    scene().tweens().delayedCall(*steam, 2.f, [h] {
      if (engine::Object* o = h.get()) o->destroy();
    });
  }
  dead();
}

engine::Routine monsterController::bomDead(float time) {
  co_await engine::seconds(time);
  if (!GC) co_return;
  GC->playSE(se::explosion);
  if (engine::Object* blast = scene().instantiate("effects/bom", cellPosition(x, y), engine::Quat{1.f, 0.f, 0.f, 0.f}))
    blast->send(message::initialize, 0);
  GC->shakeCamera(Vec3{0.3f});
  dead();
}

// --- Death and pay-out ------------------------------------------------------------------------

void monsterController::dead() {
  if (!GC) return;
  hp = 0;
  if (!payout_.begin([this](payout::step s) { payStep(s); })) return;
  ++GC->nowMonsterDead();
  // Nothing more touches a dying monster: blocks, balls and blasts pass over it.
  for (engine::Object* o : {&object(), &root()})
    for (auto* c : o->getAllInChildren<engine::Collider>(true)) c->setEnabled(false);
  lastxy = nowxy;
  checkAfterEvent();
  GC->map().monsterXY[static_cast<size_t>(x + y * GC->map().xsize)] = -1;
}

void monsterController::payStep(payout::step s) {
  if (!GC) return;
  mapData& map = GC->map();
  bool overPit = map.pitfall[static_cast<size_t>(x + y * map.xsize)];
  switch (s) {
    case payout::experience:
      if (monsterLib->blood != 0 && !noExp) GC->addBloodEXP(monsterLib->blood, object());
      break;
    case payout::squash:
      scene().tweens().scale(object(), {1.5f, 0.1f, 1.5f}, squashSeconds).onComplete([this] { DestroyMe(); });
      break;
    case payout::bloodBurst: {
      Vec3 at = object().position();
      scene().instantiate(GM::CHINESE ? "effects/bloodC" : "effects/blood", {at.x, 1.5f, at.z},
                          engine::Quat{1.f, 0.f, 0.f, 0.f}, &object());
      break;
    }
    case payout::bloodDecal:
      if (engine::Object* decal = bloodobj.get(); decal && !overPit) {
        decal->setActive(true);
        decal->setPosition({cellSize * x, 0.05f, -cellSize * y});
      }
      break;
    case payout::score:
      GC->addScoreMonster(monsterLib->score, object());
      break;
    case payout::drops:
      if (!NPC) dropPickUps();
      break;
    case payout::raft:
      if (onRaft) offRaft(NPC ? 0 : dropitem);
      break;
    case payout::done:
      break;
  }
}

void monsterController::dropPickUps() {
  mapData& map = GC->map();
  int here = x + y * map.xsize;
  if (dropitem == heldItem::none) {
    if (map.pitfall[static_cast<size_t>(here)]) return;
    int xy = checkDropXY(false);
    int penalty = monsterRules::goldPenalty(GC->dropGold());
    if (random(0, 100) < monsterRules::heartDrawBelow) {
      if (xy != -1) GC->addEventTable(floorAction::heart, xy, 1);
    } else if (random(0, 100) < goldRate + GC->criticalPoint() / 4 - penalty && xy != -1) {
      int gold = random(goldMin, goldMax + 1);
      GC->dropGold() += gold;
      GC->addEventTable(floorAction::coins, xy, gold);
    }
    return;
  }
  if (onRaft) return;  // the raft takes the item over
  if (dropitem <= heldItem::key)
    if (auto action = heldItem::dropAction(dropitem)) GC->addEventTableDropItem(*action, here, -1);
}

int monsterController::checkDropXY(bool eventOK) const { return monsterRules::checkDropXY(GC->map(), x, y, eventOK); }

void monsterController::DestroyMe() {
  if (!GC) return;
  // Whatever of the pay-out is left runs now, before the counters close.
  payout_.finish();
  if (!GC->nowPreviewOrTestPlay()) GC->countMonsterDefeated();
  hp = 0;
  if (engine::Object* b = baloon.get()) b->destroy();
  if (engine::Object* mark = exclametion.get()) mark->send(message::destroyMe);
  exclametion = {};
  ++GC->defeated();
  if (defeatedDungeonFlag != 0) GC->dungeonFlag(defeatedDungeonFlag) += 1;
  GC->checkActiveEvents();
  --GC->nowMonsterDead();
  GC = nullptr;
  object().setActive(false);
}

void monsterController::onDestroy() {
  // The object went before its squash ended: pay and count in full all the same.
  if (GC && payout_.started()) DestroyMe();
}

void monsterController::endMonster() {
  scene().tweens().cancel(object());
  if (engine::Object* p = parentObj.get()) scene().tweens().cancel(*p);
  if (engine::Object* b = baloon.get()) b->destroy();
  if (engine::Object* d = bloodobj.get()) d->destroy();
  if (engine::Object* mark = exclametion.get()) mark->send(message::destroyMe);
  exclametion = {};
  GC = nullptr;
}

bool monsterController::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name == message::attackedFromPlayer) {
    if (const int* ap = std::get_if<int>(&arg)) attackedFromPlayer(*ap);
    return true;
  }
  return false;
}

}  // namespace zmk
