/*
 * Runs a monster on the grid: its set-up, its decisions frame by frame, its steps and the
 * appearing and vanishing of the invisible kind. Once its interval has passed, update() lets
 * decide() try fleeing, a strike, a shot and then a move. A step claims its target cell at once
 * and tweens the root there; moveFinish then handles the events of both cells and frees the
 * monster for its next action. nowAction guards whatever is in progress, monsterXY holds who
 * stands where, and a null GC means that the monster is not set up or is finished. One of the two
 * initializers must run before anything else.
 */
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

// Event actions of a monster's own beside the catalogue's.
namespace floorAction {
constexpr int flagPlate = 63;  // raises a flag counter once, where a monster stands
constexpr int npcOwn = 999;    // the event a talking character holds for itself
}  // namespace floorAction

// The options of a flag plate.
namespace plate {
// Places in the event's option array. The next entry holds an event number counted from 1, with 0
// for none.
constexpr size_t counter = 0, value = 1, add = 4, next = 5;
}

// Timings of the game's feel.
constexpr float turnSeconds = 0.3f, snapSeconds = 0.001f;
constexpr float hopHeight = 0.8f;
constexpr float fallDepth = -1.4f, fallSeconds = 0.2f;
constexpr float fadeInSeconds = 1.f, vanishDelay = 1.5f, fadeOutSeconds = 1.5f;
constexpr float riseDelay = 1.f, riseSeconds = 0.8f;
constexpr float fleeDecisionShare = 1.f / 3.f;
constexpr float flyerProbeHeight = 0.6f, flyerProbeLength = 2.8f;

constexpr Color red{1.f, 0.f, 0.f, 1.f};

// The projectile each special kind loads, and whether it shoots while fleeing.
struct rangeRule {
  int objectID;
  std::string_view path;
  // True lets flight win: the monster does not shoot while it runs away. False lets it shoot even
  // then.
  bool priorityRun;
};
constexpr rangeRule ranges[] = {
    {kind::smoke, "effects/smokeEffect", true},    {kind::ripple, "effects/ripple", true},
    {kind::archer, "effects/arrow", false},        {kind::fireMage, "magic/firemagic", true},
    {kind::fireCloud, "effects/fireEffect", true}, {kind::iceMage, "magic/icemagic", false},
    {kind::archer2, "effects/arrow", true},        {kind::stoneThrower, "effects/stoneball", false},
    {kind::gunner, "effects/bullet", true}};

// Rows count along negative z, so y 2 lies two cells towards minus z.
Vec3 cellPosition(int x, int y) { return {cellSize * x, 0.f, -cellSize * y}; }

// Wraps a quarter turn past either end of the codes 0 to 3, such as direction + 1 or direction -
// 1.
int clampDirection(int dir) { return dir < 0 ? dir::right : dir > 3 ? dir::down : dir; }

}  // namespace

// Returns the controller already on the object, or adds one, so an object does not get a second.
monsterController& monsterController::on(engine::Object& o) {
  if (auto* m = o.get<monsterController>()) return *m;
  return o.add<monsterController>();
}

// b itself is not drawn: random(0, 4) gives 0 to 3.
int monsterController::random(int a, int b) { return scene().random().range(a, b); }

engine::Object* monsterController::body() const { return object().child("body"); }

// Steps and turns move this topmost object, while shakes, the squash and the fall into a pit act
// on the monster's own object, so the two do not disturb each other.
engine::Object& monsterController::root() const {
  engine::Object* o = &object();
  while (o->parent()) o = o->parent();
  return *o;
}

// --- Set-up -------------------------------------------------------------------------------

void monsterController::setObjectPool() {
  // The decal is made in advance, hidden and far off the map; the pay-out's decal step moves it to
  // the cell where the monster died.
  if (engine::Object* decal =
          scene().instantiate("effects/plane", {-1000.f, 0.f, 100.f}, engine::Quat{1.f, 0.f, 0.f, 0.f})) {
    decal->setActive(false);
    decal->setEuler({0.f, 90.f * random(0, 11), 0.f});
    bloodobj = engine::Handle<engine::Object>(decal);
  }
}

// The part shared by monsters and characters. It also fills parentObj, so the facing can be set
// only after it, and claims the start cell in monsterXY, where -1 means empty.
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
  // An ID of 1 or more sleeps until CheckHibernation is called with it, 0 is awake from the start,
  // and a negative one rises from the ground.
  if (HibernationID >= 1) {
    Hibernation = true;
  } else if (HibernationID == 0) {
    Hibernation = false;
  } else {
    // Rising from the ground where a breakable stood.
    if (engine::Object* b = body()) b->setActive(false);
    // Flat at first; lateRessurect grows it to full height.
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
  // Kept squared: a distance of 5 becomes 25. The player's invisibility blinds only kinds that see
  // further than 3, so one with 3 keeps its 9.
  searchDistance = ml.searchDistance * ml.searchDistance;
  if (host.equipInvisible() && ml.searchDistance > 3) searchDistance = 0;
  // A random first wait, so that monsters made together do not all decide in the same frame.
  nextInterval = scene().random().range(0.f, ml.interval);
  floatingMonster = false;
  startDirection(rotate);
  for (const rangeRule& r : ranges)
    if (r.objectID == ml.objectID) rangeObj = r.path, priority_run = r.priorityRun;
  if (ml.objectID == kind::floater) floatingMonster = true;
  // Overrides the ID above: this kind sleeps even with an ID of 0.
  if (ml.objectID == kind::sleeper) Hibernation = true;
  if (ml.movetype == moveType::invisible) {
    setBodyAlpha(0.f, 0.f);
    vanishing = true;
  }
}

// Call it after initialize(), which resets noExp and sets the monsterLib read here.
void monsterController::setAngel(int a) {
  if (a != 1) return;
  noExp = true;
  engine::Object* circle = scene().instantiate("monsters/circle", &object());
  if (!circle) return;
  // setBodyAlpha finds the circle by this name and fades it together with the body.
  circle->setName("circle");
  circle->local().position = {0.f, Height, 0.f};
  circle->local().scale = Vec3{2.54f};
  circle->setEuler({90.f, 45.f, 0.f});
  // initialize() hid the body before the circle existed, so the circle has to be hidden here.
  if (monsterLib->movetype == moveType::invisible)
    for (auto* m : circle->getAllInChildren<engine::Model>(true)) m->alpha = 0.f;
}

void monsterController::initializeNPC(monsterHost& host, int cx, int cy, int id, int rotate,
                                      const std::array<int, 6>& op, const std::string& mes1, const std::string& mes2) {
  // A character has no catalogue entry, so it fills one of its own. That also lets
  // attackedFromPlayer change it later for this character alone.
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
  // ea stores the character's options and its two texts; checkNPCevents builds the event that is
  // actually shown from them.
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
  talk.action = action::sign;
  talk.active = true;
  // Condition 0 gives the first text. Otherwise the flag of that number is compared: with
  // condition 4 and wanted 1, the second text comes once flag 4 is 1, and the first text until
  // then.
  int condition = ea.option[0], wanted = ea.option[2], once = ea.option[5];
  const std::string* text = &ea.message[0];
  int first = 0;
  // Passes option 5 on only once. The fallback text of an unmet condition does not use it up, so
  // it is still there when the condition is met.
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
  // The raft's moves are noticed by comparing with lastxy, so it has to match the cell the ride
  // starts on.
  if (GC) lastxy = x + y * GC->map().xsize;
}

void monsterController::offRaft(int raftItem) {
  onRaft = false;
  if (engine::Object* r = raftObj.get(); r && GC) GC->offMon(*r, raftItem);
  raftObj = {};
}

void monsterController::startDirection(int dir) {
  direction = clampDirection(dir);
  // The tween gets the unwrapped number: a turn from 3 to 4 aims at 360 degrees while the stored
  // direction wraps.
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
  // The map numbers events from 1, with 0 for none, so entry 7 is drawn action 6.
  int e = map.events.empty() ? 0 : map.events[static_cast<size_t>(nowxy)];
  if (e == 0 || ImFlying || floatingMonster) return;
  eventAction* drawn = GC->drawnAction(e - 1);
  if (!drawn) return;
  if (drawn->action == floorAction::flagPlate) {
    // active marks a plate that has been used, so it works once.
    if (drawn->active) return;
    int& counter = GC->dungeonFlag(drawn->option[plate::counter]);
    // A non-zero add is added to the counter: 2 with add 3 becomes 5. With add 0 the counter is
    // set to value.
    if (drawn->option[plate::add] != 0)
      counter += drawn->option[plate::add];
    else
      counter = drawn->option[plate::value];
    drawn->active = true;
    if (int next = drawn->option[plate::next]; next != 0)
      if (eventAction* n = GC->drawnAction(next - 1)) GC->actionEvent(*n);
    GC->checkActiveEvents();
  } else if (drawn->action == action::stepSwitch) {
    GC->actionEvent(*drawn);
  }
}

void monsterController::CheckHibernation(int id) {
  // An awake monster is left alone, so the alert is not shown again.
  if (id != HibernationID || !Hibernation) return;
  Hibernation = false;
  showAlert();
}

engine::Routine monsterController::lateRessurect() {
  co_await engine::seconds(riseDelay);
  if (engine::Object* b = body()) b->setActive(true);
  // The monster wakes only when it is fully grown, 1.8 s after its making.
  scene().tweens().scale(object(), Vec3{1.f}, riseSeconds).ease(engine::Ease::inQuad).onComplete([this] {
    if (auto* a = object().get<engine::Animator>()) a->setEnabled(true);
    Hibernation = false;
  });
}

// --- The per-frame step ---------------------------------------------------------------------

void monsterController::update() {
  if (!GC) return;
  // Comes before the stop test, so a dying monster is paid out even while monsters are held.
  if (payout_.started() && !payout_.finished()) payout_.next();
  if (GC->stopMonster()) return;
  timer += scene().time().delta;
  mapData& map = GC->map();
  if (onRaft && hp > 0) {
    // A dead rider's cell is already given up: only the living ride along on the grid.
    if (engine::Object* r = raftObj.get(); r && parentObj.get()) {
      Vec3 at = r->position();
      parentObj.get()->setPosition(at);
      // The rider's cell is the one nearest to the raft, so it changes about halfway between two
      // cells.
      x = static_cast<int>(std::lround((at.x + 0.02f) / cellSize));
      y = static_cast<int>(std::lround(-(at.z - 0.02f) / cellSize));
      nowxy = x + y * map.xsize;
      if (nowxy != lastxy) {
        map.monsterXY[static_cast<size_t>(nowxy)] = MyArryaID;
        map.monsterXY[static_cast<size_t>(lastxy)] = -1;
        lastxy = nowxy;
        // The raft has carried its rider into a cell whose state drops it.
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

// The order matters: checkSafeRange updates flight first, because the shot, the walk and the next
// interval all read it. A runFromPlayer of -1 means not fleeing.
void monsterController::decide() {
  checkSafeRange();
  if (!IsPlayerNearAttack() && !IsPlayrInRange()) {
    if (flight.runFromPlayer != -1)
      walkOn();
    else
      actByMoveType();
  }
  timer = 0.f;
  // A fleeing monster decides three times as often: an interval of 0.9 s becomes 0.3 s.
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
      // Called for its effect alone, since it may make the monster appear.
      sightCheck();
      break;
    default:
      break;
  }
}

void monsterController::walkOn() {
  // rotationCharactor is redrawn only when a step starts, so a blocked monster keeps turning the
  // same way and does not swing back and forth in a corner.
  if (!checkAndMove(direction)) changeDirection(rotationCharactor ? direction + 1 : direction - 1);
}

// True means that the monster should go for the player. A first notice also shows the alert, while
// an appearance returns false because wizardAppear plans its own attack.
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
    // The handle is kept so that the mark can be dismissed when the monster ends.
    exclametion = engine::Handle<engine::Object>(mark);
    mark->send(message::initialize, engine::Handle<engine::Object>(&object()));
  }
}

void monsterController::checkSafeRange() {
  if (auto turn = monsterRules::checkSafeRange(*monsterLib, hp, {x, y}, direction, playerCell(), flight))
    changeDirection(*turn);
}

// Tries the directions in the order of headChoices and takes the first that is open; if all are
// blocked it stays where it is.
void monsterController::headToPlayer() {
  if (flight.runFromPlayer != -1) return;
  cell p = playerCell();
  for (int d : monsterRules::headChoices(p.x - x, p.y - y, monsterLib->attackRange,
                                         [this](int a, int b) { return random(a, b); }))
    if (checkAndMove(d)) return;
}

// Starts one step, or returns false. Everything is tested before anything is changed, so a refused
// step leaves the map, the raft and the direction as they were.
bool monsterController::checkAndMove(int dir) {
  mapData& map = GC->map();
  cell to = monsterRules::stepTarget(x, y, dir);
  if (!monsterRules::inside(map, to.x, to.y)) return false;
  if (map.monsterXY[static_cast<size_t>(monsterRules::index(map, to.x, to.y))] != -1) return false;
  if (to == playerCell()) return false;
  if (!GC->checkDoor2side(to.x, to.y, dir)) return false;
  if (ImFlying && dir >= 0 && dir < 4) {
    // The ray runs in the world, where z goes against the rows, hence the minus.
    Vec3 along{static_cast<float>(dir::dx(dir)), 0.f, static_cast<float>(-dir::dy(dir))};
    Vec3 from = object().position() + Vec3{0.f, flyerProbeHeight, 0.f};
    if (auto hit = scene().physics().raycast(from, along, flyerProbeLength))
      if (hit->collider && hit->collider->object().hasTag(tag::box) && GC->blockOnRaft(hit->collider->object()))
        return false;
  }
  if (!monsterRules::groundAllows(map, monsterLib->moveMethod, to.x, to.y)) return false;
  if (onRaft) offRaft(0);
  rotationCharactor = random(0, 2) == 0;
  // The cells change hands before the movement starts, so no other monster can choose the same
  // target meanwhile.
  map.monsterXY[static_cast<size_t>(monsterRules::index(map, x, y))] = -1;
  map.monsterXY[static_cast<size_t>(monsterRules::index(map, to.x, to.y))] = MyArryaID;
  nowAction = true;
  // Old cell minus new cell; moveGo uses it to find the middle of the step.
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
    // From x 3 to x 4, diffX is -1 and the middle 3.5. As both inner control points lie there at
    // 0.8, a hop between floor cells peaks at three quarters of that, 0.6.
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
  // Still works on the cell just left, since lastxy moves on only at the end. checkEvent then sets
  // nowxy and handles the cell reached.
  checkAfterEvent();
  checkEvent();
  // The player may be within reach right after the step. If a strike begins, nowAction has to stay
  // set for it.
  if (!IsPlayerNearAttack()) {
    timer = 0.f;
    nowAction = false;
  }
  mapData& map = GC->map();
  if (int e = map.events[static_cast<size_t>(lastxy)]; e != 0)
    if (eventAction* left = GC->drawnAction(e - 1); left && left->action == action::doorClosed)
      GC->checkActiveEvents_ball();
  lastxy = nowxy;
}

// The counterpart of checkEvent: releases the step switch on the cell in lastxy.
void monsterController::checkAfterEvent() {
  if (!GC || !GC->nowPlaying() || ImFlying || floatingMonster) return;
  int e = GC->map().events[static_cast<size_t>(lastxy)];
  if (e == 0) return;
  if (eventAction* drawn = GC->drawnAction(e - 1); drawn && drawn->action == action::stepSwitch)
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
  // With hp at 0 at once, no hit counts while it sinks; dead() does not test hp, so the pay-out
  // still begins after the fall.
  hp = 0;
  nowAction = true;
  Vec3 down = object().local().position;
  down.y = fallDepth;
  scene().tweens().moveLocal(object(), down, fallSeconds).onComplete([this] { dead(); });
}

// --- The invisible kind -----------------------------------------------------------------------

void monsterController::wizardAppear() {
  // One chance in five each time the player is sighted.
  if (!vanishing || random(0, 5) != 0) return;
  auto place =
      monsterRules::wizardPosition(GC->map(), playerCell(), ImFlying, [this](int a, int b) { return random(a, b); });
  if (!place) return;
  // On a raft it appears where it is, since the raft decides its cell.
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
  // It shoots as soon as it is fully visible.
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
  // Counts as vanished only after the fade, 3 s after its attack ended; until then hits still
  // flash it.
  scene().tweens().delayedCall(object(), fadeOutSeconds, [this] { vanishing = true; });
}

void monsterController::tintBody(bool hurt, float seconds) {
  engine::Object* b = body();
  if (!b) return;
  // The colours must be read before the first red is put on, or red would be kept as the monster's
  // own.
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
    // The tween holds a handle and not the pointer, so a model removed during the fade is skipped.
    engine::Handle<engine::Component> keep = handle;
    scene().tweens().value(object(), 0.f, 1.f, seconds, [keep, from, to](float t) {
      if (auto* c = static_cast<engine::Model*>(keep.get())) c->tint = glm::mix(from, to, t);
    });
  }
}

void monsterController::setBodyAlpha(float alpha, float seconds) {
  std::vector<engine::Model*> models;
  // The circle exists only on monsters given one by setAngel; a missing part is passed over.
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

}  // namespace zmk
