/*
 * Passes the calls of dungeon objects on to the play controller, the open field, the interpreter,
 * the player or another object's script. The fieldHost sits on the play controller's own object
 * and keeps only the GC pointer; field, interpreter and player are looked up afresh on each call,
 * because a field can close while the host remains. When the target is absent, a call does nothing
 * or returns a neutral value, so callers need no check of their own. The gameController methods at
 * the end go the other way, from the interpreter to the scripts on dungeon objects.
 */
#include "play/control/fieldHost.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/field/dungeonController.h"
#include "play/field/fieldEvents.h"
#include "play/objects/balls/ball.h"
#include "play/objects/blocks/box.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/floors/floors.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/weapons/arrow.h"

namespace zmk {
namespace {

// A shake reaches the player only from this near.
constexpr float shakeReach = 12.f;

// The script may sit on a child of the referenced object, so the search goes down from it. A
// reference whose object is gone gives null, as does an object without such a script.
template <class T>
T* componentOf(objectRef o) {
  engine::Object* obj = o.get();
  return obj ? obj->getInChildren<T>(true) : nullptr;
}

}  // namespace

// Reuses the host already on the object, so reopening a field does not add a second one, and sets
// GC again each time. openField calls it before the field is initialized.
fieldHost& fieldHost::on(gameController& gc) {
  fieldHost* h = gc.object().get<fieldHost>();
  if (!h) h = &gc.object().add<fieldHost>();
  h->GC = &gc;
  return *h;
}

// Null between plays, once closeField has let the field go.
dungeonController* fieldHost::field() const { return GC ? GC->field() : nullptr; }
fieldEvents* fieldHost::events() const { return GC ? GC->events() : nullptr; }

// Looked up by name on each call. An object of that name without the script counts as no player.
playerController* fieldHost::player() const {
  engine::Object* p = scene().find(objectName::playerController);
  return p ? p->get<playerController>() : nullptr;
}

// The negative test comes before the cast, which would turn -1 into a huge index. A valid index
// can still give null when that monster's object is gone.
monsterController* fieldHost::monsterAt(int index) const {
  dungeonController* f = field();
  if (!f || index < 0 || static_cast<size_t>(index) >= f->monster.size()) return nullptr;
  return componentOf<monsterController>(f->monster[static_cast<size_t>(index)]);
}

// Monsters hold a plain pointer to their host, which would dangle after this. Only those that
// point to this host are cleared, and the cast makes the comparison one between monsterHost
// pointers.
void fieldHost::onDestroy() {
  for (engine::Object* o : scene().findWithTag(tag::monster))
    for (monsterController* m : o->getAllInChildren<monsterController>(true))
      if (m->GC == static_cast<monsterHost*>(this)) m->GC = nullptr;
}

// --- the play field

mapData& fieldHost::map() {
  // Without a field the caller gets a reference to none_, so it can still read and write, but no
  // play sees the result.
  dungeonController* f = field();
  return f ? f->map : none_;
}

// Valid numbers run from 1 to count - 1. Anything else gets noFlag_, set to 0 on every such call,
// so a value written through an earlier bad number is not read back.
int& fieldHost::dungeonFlag(int n) {
  dungeonController* f = field();
  if (!f || n <= 0 || n >= dungeonFlags::count) return noFlag_ = 0;
  return f->dungeonFlag.value[static_cast<size_t>(n)];
}

void fieldHost::playSE(int id) {
  if (GC) GC->playSE(id);
}

// Reported with playerAction false and playerMove true.
void fieldHost::actionEvent(eventAction& ea) {
  if (GC) GC->actionEvent(ea, false, true);
}

void fieldHost::checkAfterEvents(eventAction& ea) {
  if (GC) GC->checkAfterEvents(ea);
}

void fieldHost::checkActiveEvents() {
  if (GC) GC->checkActiveEvents();
}

bool fieldHost::checkDoor2side(int x, int y, int dir) {
  fieldEvents* e = events();
  return e && e->checkDoor2side(x, y, dir);
}

void fieldHost::addEventTable(int action, int xy, int option1) {
  if (dungeonController* f = field()) f->addEventTable(action, xy, option1);
}

void fieldHost::addEventTableDropItem(int action, int xy, int option1) {
  if (dungeonController* f = field()) f->addEventTableDropItem(action, xy, option1);
}

// Only z is used, as the length in seconds; x and y have no effect.
void fieldHost::shakeCamera(glm::vec3 sk) {
  if (GC) GC->shakeCamera(sk.z);
}

// The limit is exclusive: at exactly 12 units there is no shake. Without a player the distance is
// enormous, so nothing shakes either.
void fieldHost::shakeCamera(glm::vec3 sk, glm::vec3 pos) {
  if (glm::distance(playerPosition(), pos) < shakeReach) shakeCamera(sk);
}

// Without a player this is a point far outside the map, so that distance tests against it fail.
glm::vec3 fieldHost::playerPosition() const {
  playerController* p = player();
  return p ? p->object().position() : glm::vec3(1e6f);
}

// --- blockField

std::vector<engine::Handle<box>>& fieldHost::boxes() {
  // The fallback list is shared by all calls without a field and is not emptied here.
  dungeonController* f = field();
  return f ? f->boxes : noBoxes_;
}

eventAction* fieldHost::cellAction(int xy) {
  dungeonController* f = field();
  return f ? f->eventAt(xy) : nullptr;
}

const std::vector<int>& fieldHost::ballXY() const {
  dungeonController* f = field();
  return f ? f->ballXY : noBalls_;
}

void fieldHost::checkActiveEventsAfter() {
  if (fieldEvents* e = events()) e->checkActiveEventsAfter();
}

// The map stores table numbers counted from 1, with 0 for none, so a 3 leads to eventTables[2]. A
// number beyond the tables gives null. The pointer goes into the field's own tables and must not
// be kept after the field closes.
eventTable* fieldHost::cellEvent(int xy) {
  dungeonController* f = field();
  if (!f || xy < 0 || xy >= f->cells()) return nullptr;
  uint16_t n = f->map.events[static_cast<size_t>(xy)];
  if (n == 0 || n > f->eventTables.size()) return nullptr;
  return &f->eventTables[n - 1u];
}

void fieldHost::checkEvent(int evnum, int x, int y, int rotate) {
  if (dungeonController* f = field()) f->checkEvent(evnum, x, y, rotate);
}

// Without a player both coordinates are -99, which matches no cell of the map; playerX and playerY
// pass this on.
glm::ivec2 fieldHost::playerCell() const {
  playerController* p = player();
  return p ? glm::ivec2(p->x, p->y) : glm::ivec2(-99, -99);
}

bool fieldHost::playerPitaFallCheck() {
  playerController* p = player();
  return p && p->pitaFallCheck();
}

// The item appears where the player stands. The controller takes the count before the kind, the
// same order as here, after the three coordinates.
bool fieldHost::makeGetItem(int num, int itemkind) {
  if (!GC) return false;
  glm::vec3 at = playerPosition();
  return GC->makeGetItem(at.x, at.y, at.z, num, itemkind);
}

void fieldHost::playerAttackedFromMonster(int ap) {
  if (playerController* p = player()) p->attackedFromMonster(ap);
}

void fieldHost::playerAttackedFromArrow(int ap, float rot) {
  if (playerController* p = player()) p->attackedFromArrow(ap, rot);
}

void fieldHost::playerAttackedFromBom(int damage) {
  if (playerController* p = player()) p->attackedFromBom(damage);
}

void fieldHost::playerAttackedFromBall(int damage) {
  if (playerController* p = player()) p->attackedFromBall(damage);
}

// Gives the cell being stepped to, or the current one while fx or fy is negative, as after
// initPosition. A player at (4, 4) with a target of (5, 4) gives (5, 4).
glm::ivec2 fieldHost::playerStepCell() const {
  playerController* p = player();
  if (!p) return playerCell();
  return p->fx >= 0 && p->fy >= 0 ? glm::ivec2(p->fx, p->fy) : glm::ivec2(p->x, p->y);
}

bool fieldHost::playerWarping() const { return nowWarp(); }

// Asks for the jump arc with a time of 0, so a blocked target sends the player back once. The
// result is dropped: a request during another warp is lost without notice.
void fieldHost::playerWarpTo(int fromX, int fromY, int toX, int toY) {
  if (playerController* p = player()) p->warpTo(fromX, fromY, toX, toY, 0, 0, 0);
}

engine::Object* fieldHost::playerModel() {
  playerController* p = player();
  return p ? p->player : nullptr;
}

void fieldHost::playerMoveWithUnderBox(int x, int y) {
  if (playerController* p = player()) p->moveWithUnderBox(x, y);
}

std::vector<eventAction*>* fieldHost::activeEvents() {
  dungeonController* f = field();
  return f ? &f->activeEvents : nullptr;
}

std::vector<eventAction*>* fieldHost::dropItems() {
  dungeonController* f = field();
  return f ? &f->dropItems : nullptr;
}

void fieldHost::keep(engine::Object& o) {
  if (dungeonController* f = field()) f->keep(o);
}

void fieldHost::addBallXY(int xy) {
  if (dungeonController* f = field()) f->ballXY.push_back(xy);
}

// Entries are overwritten with -1 and not erased, so the list keeps its length and positions while
// someone walks through it. If two entries name the same cell, both are cleared.
void fieldHost::clearBallXY(int xy) {
  if (dungeonController* f = field()) std::replace(f->ballXY.begin(), f->ballXY.end(), xy, -1);
}

void fieldHost::pitfallCheck(int xy) {
  if (fieldEvents* e = events()) e->pitfallCheck(xy);
}

void fieldHost::checkAfterEventsBall(eventAction& ea) {
  if (GC) GC->checkAfterEvents(ea, true);
}

void fieldHost::playClip(int index) {
  if (GC) GC->playClip(index);
}

// raftObj counts only when onRaft is true; otherwise the bomb is placed with no raft.
void fieldHost::setBomObj(int x, int y, bool onRaft, engine::Object* raftObj) {
  if (!field()) return;
  placeBombBlock(scene(), *this, x, y, onRaft ? raftObj : nullptr);
}

void fieldHost::bombItemOnRaft(engine::Object& bomb, engine::Object& raftObj) {
  if (auto* b = bomb.getInChildren<itemBomStart>(true)) b->init(true, &raftObj);
}

// Pieces are found by name, such as "mp47" for cell 47, so the names in the mesh group must keep
// this form.
engine::Object* fieldHost::mapPiece(int xy) {
  dungeonController* f = field();
  engine::Object* group = f ? f->mapMeshGroup.get() : nullptr;
  return group ? group->child("mp" + std::to_string(xy)) : nullptr;
}

void fieldHost::monsterAttackedFromPlayer(int index, int damage) {
  if (monsterController* m = monsterAt(index)) m->attackedFromPlayer(damage);
}

void fieldHost::monsterAttackedToDeath(int index) {
  if (monsterController* m = monsterAt(index)) m->attackedFromPlayerToDeath();
}

void fieldHost::monsterPitaFallCheck(int index) {
  if (monsterController* m = monsterAt(index)) m->pitaFallCheck();
}

// The event is switched off even if its object has no fire to put out.
void fieldHost::fireOff(eventAction& bonfire) {
  if (GC) GC->fireOff(bonfire.eventObj.value);
  bonfire.active = false;
}

bool fieldHost::paused() const { return GC && GC->pause; }

// --- raftField

engine::Object* fieldHost::playerRaft() const {
  // raftObj can still be set when the player is not riding, for instance during the return from a
  // pit, so onRaft decides.
  playerController* p = player();
  return p && p->onRaft ? p->raftObj.get() : nullptr;
}

void fieldHost::playerRotateRight() {
  if (playerController* p = player()) p->rotateRight();
}

void fieldHost::playerRotateLeft() {
  if (playerController* p = player()) p->rotateLeft();
}

void fieldHost::playerHitBarrierOnraft() {
  if (playerController* p = player()) p->hitBarrierOnraft();
}

void fieldHost::playerRaftFall(engine::Object& r) {
  if (playerController* p = player()) p->raftFall(r);
}

void fieldHost::playerAttack(int monster) {
  if (playerController* p = player()) p->Attack(monster, true);
}

bool fieldHost::monsterFlying(int index) const {
  monsterController* m = monsterAt(index);
  return m && m->ImFlying;
}

void fieldHost::monsterPitafallDead(int index) {
  if (monsterController* m = monsterAt(index)) m->pitafallDead();
}

// False during a pause, unlike nowPlaying, which stays true then.
bool fieldHost::playing() const { return GC && GC->nowPlaying && !GC->pause; }

// --- monsterHost

bool fieldHost::stopMonster() const { return !GC || GC->stopMonster; }
bool fieldHost::pause() const { return GC && GC->pause; }
bool fieldHost::nowPlaying() const { return GC && GC->nowPlaying; }
bool fieldHost::nowPreviewOrTestPlay() const { return GC && GC->ownPlay(); }
int fieldHost::attackPoint() const { return GC ? GC->combat.attackPoint : 0; }
int fieldHost::criticalPoint() const { return GC ? GC->combat.criticalPoint : 0; }

// Without a controller, dropGold and nowMonsterDead return the same spare counter, also used by
// defeated without a field. Each such call sets it to 0, so nothing adds up in it.
int& fieldHost::dropGold() { return GC ? GC->dropGold : (noCount_ = 0); }
int& fieldHost::nowMonsterDead() { return GC ? GC->nowMonsterDead : (noCount_ = 0); }

int& fieldHost::defeated() {
  dungeonController* f = field();
  return f ? f->defeated : (noCount_ = 0);
}

// checkCounter comes before the read, as in playerController::dead. set takes the new total, not
// the amount to add.
void fieldHost::countMonsterDefeated() {
  MyData.checkCounter();
  MyData.counter.set(counterSlot::monstersKilled, MyData.counter[counterSlot::monstersKilled] + 1);
}

int fieldHost::playerX() const { return playerCell().x; }
int fieldHost::playerY() const { return playerCell().y; }

// A missing player counts as warping, whereas equipInvisible answers false in that case.
bool fieldHost::nowWarp() const {
  playerController* p = player();
  return !p || p->nowWarp;
}

bool fieldHost::equipInvisible() const {
  playerController* p = player();
  return p && p->equipInvisible;
}

// The cause is stored before the hit, so that code running inside the hit finds this one and not
// the last. playerAttackedFromMonster leaves the cause unchanged.
void fieldHost::attackedFromMonster(int ap, float rot, int cause) {
  playerController* p = player();
  if (!p) return;
  p->attackedfrom = cause;
  p->attackedFromMonster(ap, rot);
}

void fieldHost::poisonAttacked(float seconds) {
  if (playerController* p = player()) p->poisonAttacked(seconds);
}

eventAction* fieldHost::drawnAction(int tableRow) {
  dungeonController* f = field();
  return f ? f->tableAction(tableRow) : nullptr;
}

void fieldHost::checkActiveEvents_ball() {
  if (fieldEvents* e = events()) e->checkActiveEvents_ball();
}

void fieldHost::makeNumber(const std::string& text, engine::Vec3 at, engine::Color colour) {
  if (GC) GC->makeNumber(at, text, colour);
}

void fieldHost::addScoreMonster(int, engine::Object&) {
  if (GC) GC->addScoreMonster();
}

void fieldHost::addBloodEXP(int blood, engine::Object& monster) {
  if (GC) GC->addBloodEXP(blood, &monster);
}

// Turns the raft's answer into 1 or 0; an object without a raft script also gives 0.
int fieldHost::getDoorState(engine::Object& r, int xy) {
  raft* k = r.getInChildren<raft>(true);
  return k && k->getDoorState(xy) ? 1 : 0;
}

void fieldHost::dropMon(engine::Object& r) {
  if (raft* k = r.getInChildren<raft>(true)) k->dropMon();
}

void fieldHost::offMon(engine::Object& r, int raftItem) {
  if (raft* k = r.getInChildren<raft>(true)) k->offMon(raftItem);
}

bool fieldHost::blockOnRaft(engine::Object& block) {
  box* b = block.getInChildren<box>(true);
  return b && b->onRaft;
}

// --- what the interpreter asks of the dungeon objects (the play controller's side)

void gameController::fireOff(objectRef obj) {
  // An event may refer to an object of another kind or one already gone; then nothing happens.
  // breakBarrel works the same way.
  if (arrowTarget* t = componentOf<arrowTarget>(obj)) t->fireOff();
}

void gameController::breakBarrel(objectRef obj) {
  if (brokable* b = componentOf<brokable>(obj)) b->broke();
}

// False both when the object is no such floor and when the floor itself answers false.
bool gameController::upFloor(objectRef obj) {
  fallFloor* f = componentOf<fallFloor>(obj);
  return f && f->upFloor();
}

// A floor that drops leaves no blood hanging over its pit.
void gameController::downFloor(objectRef obj) {
  fallFloor* f = componentOf<fallFloor>(obj);
  if (!f) return;
  f->downFloor();
  // The reference is resolved again after the drop, so an object gone by then places no cleaner.
  if (engine::Object* o = obj.get())
    if (engine::Object* cleaner = scene().instantiate("effects/bloodRemover", o->position(), engine::Quat{1, 0, 0, 0}))
      cleaner->addTag("effects");
}

// A ball marked destroyed does not count, even while its object can still be found.
bool gameController::ballOn(objectRef obj, int cell) const {
  ball* b = componentOf<ball>(obj);
  dungeonController* f = field();
  return b && f && !b->destroyed && f->cellOf(b->x, b->y) == cell;
}

bool gameController::ballMoving(objectRef obj) const {
  ball* b = componentOf<ball>(obj);
  return b && b->nowMove;
}

void gameController::ballPitfall(objectRef obj, int cell) {
  if (ball* b = componentOf<ball>(obj)) b->pitfallCheck(cell);
}

void gameController::monsterPitCheck(int index) {
  // Goes through the host to use the index checks in monsterAt.
  if (fieldHost* h = object().get<fieldHost>())
    if (monsterController* m = h->monsterAt(index)) m->pitaFallCheck();
}

// Compares cells, not positions. The door's cell comes from its world position with z negated and
// rounded to the nearest cell, so a door at 2.96 cells counts as 3. A raft is tested with inside
// first, because an x off the map could otherwise give the number of a cell in another row.
bool gameController::raftUnder(objectRef door) const {
  engine::Object* d = door.get();
  dungeonController* f = field();
  if (!d || !f) return false;
  for (engine::Object* o : scene().findWithTag(tag::raft))
    if (raft* r = o->get<raft>(); r && r->active && f->inside(r->x, r->y)) {
      glm::vec3 at = d->position();
      if (f->cellOf(r->x, r->y) ==
          f->cellOf(static_cast<int>(std::lround(at.x / cellSize)), static_cast<int>(std::lround(-at.z / cellSize))))
        return true;
    }
  return false;
}

}  // namespace zmk
