// The play controller's answers to what the player character asks of the play.
#include "play/control/playerHost.h"

#include <memory>

#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/blackScreen.h"
#include "play/control/gameController.h"
#include "play/field/dungeonController.h"
#include "play/objects/monsters/monsterController.h"

namespace zmk {
namespace {

// Keeps no state beyond the reference GC, so the controller must outlive this object. Flags and
// points are read from the controller at the moment of the call, not copied when the host is made.
class gamePlayerHost : public playerHost {
public:
  explicit gamePlayerHost(gameController& gc) : GC(gc) {}

  bool nowPlaying() const override { return GC.nowPlaying; }
  bool paused() const override { return GC.pause; }
  bool ownPlay() const override { return GC.ownPlay(); }
  // One of the three conditions is enough to block. The pause is not among them, so a caller that
  // must also rest during a pause has to ask paused() as well.
  bool inputBlocked() const override { return GC.panelActive || GC.dialogueON || GM::transitLock; }
  jobLibrary& status() override { return GC.playerStatus; }
  int attackPoint() const override { return GC.combat.attackPoint; }
  int criticalPoint() const override { return GC.combat.criticalPoint; }
  void statusCorrection(const bodyData* body) override { GC.statusCorrection(body); }

  dungeonController* field() override { return GC.field(); }
  void actionEvent(eventAction& ev, bool playerAction, bool playerMove) override {
    GC.actionEvent(ev, playerAction, playerMove);
  }
  void checkAfterEvents(eventAction& ev, bool isBall) override { GC.checkAfterEvents(ev, isBall); }
  // A raft brings the player onto goal stairs: the goal's question.
  void clearMessage() override { GC.askClear(msg::goalQuestion); }

  // A heal in the result is not applied here, unlike in gameController::makeGetItem, which passes
  // it to cure; the caller finds it in the returned pickUp. Note the order: take wants kind before
  // count, showPickUp wants count before kind.
  pickUp makeGetItem(int kind, int count) override {
    pickUp p = GC.items.take(kind, count);
    GC.showPickUp(p, 0.f, 0.f, 0.f, count, kind);
    return p;
  }
  void useItem(int slot) override {
    switch (slot) {
      case 0:
        return GC.itemBoxClick();
      case 1:
        return GC.itemArrowClick();
      case 2:
        return GC.itemBomClick();
      case 3:
        return GC.itemWandClick();
      default:
        return;
    }
  }
  void getGold(int gold) override { GC.getGold(gold); }
  void makeDyingMessage(const std::string& message, const std::string& cell) override {
    GC.makeDyingMessage(message, cell);
  }
  void playSE(int se) override { GC.playSE(se); }
  void makeNumber(const std::string& text, engine::Vec3 at, engine::Color colour) override {
    GC.makeNumber(at, text, colour);
  }
  void setStatus() override { GC.setStatus(); }
  // Looks the cover up again on each call and does nothing when the canvas, the object or its
  // component is missing.
  void cover(bool on, float seconds) override {
    engine::Object* canvas = GC.scene().find("frontCanvas");
    engine::Object* o = canvas ? canvas->child("blackScreen") : nullptr;
    blackScreen* b = o ? o->get<blackScreen>() : nullptr;
    if (!b) return;
    if (on)
      b->show(seconds);
    else
      b->hide(seconds);
  }

  void stopPlaying() override { GC.nowPlaying = false; }
  void gameOver(float delay) override { GC.gameOver(delay); }
  void ressurectDone() override { GC.ressurectDone(); }

  // A monster that is vanishing still has its object in the field but no longer counts as
  // standing.
  bool monsterStands(int index) override {
    monsterController* m = monster(index);
    return m && !m->vanishing;
  }
  bool monsterIsNPC(int index) override {
    monsterController* m = monster(index);
    return m && m->NPC;
  }
  // An index without a monster makes the hit a no-op. Vanishing is not tested here as it is in
  // monsterStands.
  void attackMonster(int index, int damage, float rot, bool critical) override {
    if (monsterController* m = monster(index)) m->attackedFromPlayerWeapon(damage, rot, critical);
  }

private:
  // The one way from an index to a monster for the three methods above. The range is tested on the
  // signed value before the cast to size_t, where a negative index would turn into a huge one. A
  // list entry may also be empty, hence the last test.
  monsterController* monster(int index) {
    dungeonController* f = GC.field();
    if (!f || index < 0 || index >= static_cast<int>(f->monster.size())) return nullptr;
    engine::Object* o = f->monster[static_cast<size_t>(index)].get();
    return o ? o->getInChildren<monsterController>(true) : nullptr;
  }
  gameController& GC;
};

}  // namespace

std::unique_ptr<playerHost> playerOf(gameController& GC) { return std::make_unique<gamePlayerHost>(GC); }

}  // namespace zmk
