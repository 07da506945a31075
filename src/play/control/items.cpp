#include "play/control/items.h"

#include <algorithm>

#include "app/global/gm.h"

namespace zmk {

int* playItems::countOf(int kind) {
  switch (kind) {
    case itemkind::arrow:
      return &MyItemArrow;
    case itemkind::bomb:
      return &MyItemBom;
    case itemkind::wand:
      return &MyItemWand;
    case itemkind::itemBox:
      return &MyItemBox;
    default:
      return nullptr;
  }
}

pickUp playItems::take(int kind, int count) {
  pickUp result;
  if (int* held = countOf(kind)) {
    if (*held >= GM::MAXCONSUMEITEM) {
      result.taken = false;
      result.full = true;
      result.panel = false;
      return result;
    }
    *held = std::max(*held + count, 0);
    return result;
  }
  switch (kind) {
    case itemkind::key:
      key = std::max(key + count, 0);
      break;
    case itemkind::stepPower:
      result.stepPower = true;
      break;
    case itemkind::heart:
      result.heal = 10, result.panel = false;
      break;
    case itemkind::bigHeart:
      result.heal = 50, result.panel = false;
      break;
    default:
      break;  // shown, with no change of state
  }
  return result;
}

}  // namespace zmk

// The item uses of the play controller.
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "play/control/fieldHost.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/objects/blocks/box.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/codes.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/weapons/arrow.h"

namespace zmk {

namespace {
// The item box looks for a raft ahead along a level cast this long, at the height of a
// raft's deck.
constexpr float raftCastLength = 2.f, raftDeckHeight = 0.1f;
constexpr float raftBoardSeconds = 0.1f;
}  // namespace

bool gameController::mayUseItem(int count) const {
  playerController* p = playerScript();
  return count >= 1 && nowPlaying && p && !p->nowWarp && field_;
}

void gameController::itemArrowClick() {
  if (!mayUseItem(items.MyItemArrow)) return;
  playerController& p = *playerScript();
  engine::Object* arrow = scene().instantiate("effects/arrow", p.object().position(), engine::Quat{1, 0, 0, 0});
  if (itemArrow* a = arrow ? arrow->getInChildren<itemArrow>(true) : nullptr) {
    a->initialize(static_cast<int>(p.direction), &fieldHost::on(*this));
    a->setPlayerAttackPoint(2 * combat.attackPoint);
  }
  --items.MyItemArrow;
  setItemsText();
  playSE(se::arrowShot);
}

void gameController::itemBomClick() {
  if (!mayUseItem(items.MyItemBom)) return;
  playerController& p = *playerScript();
  if (p.nowMoving || field_->standingBlockOn(field_->cellOf(p.x, p.y))) return;
  setBomObj(p.x, p.y);
  --items.MyItemBom;
  setItemsText();
}

void gameController::setBomObj(int x, int y) {
  // The bomb block with its burning fuse; it plays its own sound as it is set down.
  if (field_) placeBombBlock(scene(), fieldHost::on(*this), x, y, nullptr);
}

void gameController::itemWandClick() {
  if (!mayUseItem(items.MyItemWand)) return;
  playerScript()->object().send("magicWand");
  --items.MyItemWand;
  setItemsText();
  playSE(se::itemGet);
}

// A plain block on the cell in front of the player, or onto a free raft there; refused with
// a sound onto a wall, a monster or a raft that already carries something, silently into a
// pit or against a door.
void gameController::itemBoxClick() {
  if (!mayUseItem(items.MyItemBox)) return;
  playerController& p = *playerScript();
  if (p.nowMoving || p.itemLock) return;
  dungeonController& f = *field_;
  Direction d = Direction::fromCode(p.direction_code);
  int tx = p.x + d.dx(), ty = p.y + d.dy();
  if (!f.inside(tx, ty)) return;
  auto cell = static_cast<size_t>(f.cellOf(tx, ty));
  if (eventAction* ev = f.eventAt(static_cast<int>(cell));
      ev && (ev->action == action::doorClosed || ev->action == action::doorOpen || ev->action == action::keyDoor) &&
      !f.map.walkable[cell])
    return;
  raft* ride = raftAhead(p, d);
  if (ride && (ride->rideBoxOn() || ride->onShooter())) {
    playSE(se::editorSelect);
    return;
  }
  if ((!f.map.walkable[cell] && !f.map.pitfall[cell]) || f.map.monsterXY[cell] != dungeonController::freeMonsterCell) {
    playSE(se::editorSelect);
    return;
  }
  if (!ride && f.map.pitfall[cell]) return;
  engine::Object* block = scene().instantiate("event/box0", f.cellPosition(tx, ty), engine::Quat{1, 0, 0, 0});
  if (block)
    if (box* b = block->getInChildren<box>(true)) {
      f.boxes.emplace_back(b);
      b->initialize(tx, ty, boxKind::plain, 0, 0, 0);
      if (ride)
        boardRaft(*b, *ride, static_cast<int>(cell));
      else
        b->moveEnd();
    }
  --items.MyItemBox;
  setItemsText();
  playSE(se::bombSet);
}

// The raft the player faces, found by a short cast over the cell ahead; null for none.
raft* gameController::raftAhead(playerController& p, Direction d) const {
  engine::Vec3 from = p.object().position() + engine::Vec3(0.f, raftDeckHeight, 0.f);
  engine::Vec3 way(static_cast<float>(d.dx()), 0.f, static_cast<float>(-d.dy()));
  engine::Object* o = raftHit(scene().physics().raycast(from, way, raftCastLength, layerMask::bossRaft));
  return o ? o->get<raft>() : nullptr;
}

// The new block drops onto the raft and rides it; the raft's cell can be walked on.
void gameController::boardRaft(box& b, raft& r, int cell) {
  b.raftObj = engine::Handle<engine::Object>(&r.object());
  r.rideBox(b);
  b.ice = b.iceBox;
  b.onRaft = true;
  b.rideDone = false;
  // Moving until it has landed on the deck, so that nothing pushes it on the way.
  b.nowMove = true;
  engine::Handle<box> held(&b);
  scene().tweens().moveLocal(b.object(), r.object().local().position, raftBoardSeconds).onComplete([held] {
    if (box* k = held.get()) k->rideDonefunc();
  });
  field_->map.walkable[static_cast<size_t>(cell)] = true;
}

}  // namespace zmk
