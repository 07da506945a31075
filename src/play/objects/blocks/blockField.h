// What blocks need of the play around them: the play field's grids and block list, and the
// play controller's event and player operations. The play controller implements it.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "data/dungeon.h"
#include "data/eventData.h"

namespace zmk {

class box;

class blockField {
public:
  virtual ~blockField() = default;

  // The play field.
  virtual mapData& map() = 0;
  // The play field's block list.
  virtual std::vector<engine::Handle<box>>& boxes() = 0;
  // The drawn action of the event on cell xy, or null when the cell has none.
  virtual eventAction* cellAction(int xy) = 0;
  virtual int& dungeonFlag(int n) = 0;
  virtual const std::vector<int>& ballXY() const = 0;

  // The event interpreter.
  virtual void actionEvent(eventAction& ea) = 0;
  virtual void checkAfterEvents(eventAction& ea) = 0;
  virtual void checkActiveEvents() = 0;
  virtual void checkActiveEventsAfter() = 0;
  virtual bool checkDoor2side(int x, int y, int dir) = 0;
  virtual void addEventTableDropItem(int action, int xy, int option1) = 0;
  // The event on cell xy, or null; its first alternative decides what a freed cell becomes.
  virtual eventTable* cellEvent(int xy) { return nullptr; }
  // Places the event of table row evnum (1-based) again, so that what hid under a wall rises.
  virtual void checkEvent(int evnum, int x, int y, int rotate) {}
  virtual void addEventTable(int action, int xy, int option1) {}

  // The player.
  virtual glm::ivec2 playerCell() const = 0;
  virtual bool playerPitaFallCheck() = 0;
  virtual bool makeGetItem(int num, int itemkind) = 0;
  // Damage that cannot be dodged or blocked.
  virtual void playerAttackedFromMonster(int ap) {}
  // An arrow from side rot: the player's shield may block it (death cause: an arrow).
  virtual void playerAttackedFromArrow(int ap, float rot) {}

  // Monsters, by their index in the play field's monster list.
  virtual void monsterAttackedFromPlayer(int index, int damage) = 0;
  virtual void monsterAttackedToDeath(int index) = 0;
  virtual void monsterPitaFallCheck(int index) = 0;

  // A lit bonfire on a cell a block moves over goes out.
  virtual void fireOff(eventAction& bonfire) = 0;

  virtual void playSE(int id) = 0;
  virtual bool paused() const { return false; }
  virtual bool nowPlaying() const { return true; }
  virtual glm::vec3 playerPosition() const { return glm::vec3(1e6f); }
  virtual void shakeCamera(glm::vec3 sk, glm::vec3 pos) {}
  // The templates of a flying arrow and a cannon shell.
  virtual std::string_view itemArrow() const { return "event/itemArrow_fly"; }
  virtual std::string_view itemShell() const { return "event/shell"; }
  virtual void addScore(int) {}
  virtual void shakeCamera(glm::vec3 sk) = 0;

  // What balls, floors, jump panels and bombs ask besides.
  // The play field's active events and its drop items (the pick-ups lying about); null where
  // the field keeps none.
  virtual std::vector<eventAction*>* activeEvents() { return nullptr; }
  virtual std::vector<eventAction*>* dropItems() { return nullptr; }
  // Cells where a ball filled a pit or entered a dropped floor; a cleared entry becomes -1.
  // An object the play made that ends with the play field.
  virtual void keep(engine::Object& o) {}
  virtual void addBallXY(int xy) {}
  virtual void clearBallXY(int xy) {}
  // The interpreter: whatever stands on cell xy falls if its floor is open; the poll a ball
  // makes after it moved; the after-step check of an event a ball left.
  virtual void pitfallCheck(int xy) {}
  virtual void checkActiveEvents_ball() {}
  virtual void checkAfterEventsBall(eventAction& ea) { checkAfterEvents(ea); }
  // One of the scene's extra clips, once.
  virtual void playClip(int index) {}
  // The player: the cell it is stepping onto (its own when it stands), whether it warps, its
  // flight to a landing cell, its model object, and being carried along a pit floor by a block.
  virtual glm::ivec2 playerStepCell() const { return playerCell(); }
  virtual bool playerWarping() const { return false; }
  virtual void playerWarpTo(int fromX, int fromY, int toX, int toY) {}
  virtual engine::Object* playerModel() { return nullptr; }
  virtual void playerMoveWithUnderBox(int x, int y) {}
  virtual void playerAttackedFromBom(int damage) {}   // death cause 1
  virtual void playerAttackedFromBall(int damage) {}  // death cause 4, cannot be dodged
  // Places a bomb block with a burning fuse on the cell, or on the raft when onRaft.
  virtual void setBomObj(int x, int y, bool onRaft, engine::Object* raft) {}
};

// The play controller's blockField, found by the object name "gameController"; null without one.
blockField* findBlockField(engine::Scene& scene);

// What a raft needs beyond a block's: the player and monsters it carries.
class raftField : public blockField {
public:
  // The raft the player rides, or null.
  virtual engine::Object* playerRaft() const = 0;
  virtual void playerRotateRight() = 0;
  virtual void playerRotateLeft() = 0;
  virtual void playerHitBarrierOnraft() = 0;
  virtual void playerRaftFall(engine::Object& raft) = 0;
  virtual void playerAttack(int monster) = 0;
  virtual bool monsterFlying(int monster) const = 0;
  virtual void monsterPitafallDead(int monster) = 0;
  // Rafts move while the play runs and is not paused.
  virtual bool playing() const = 0;
  // Whether a live ball other than the one that sank `raft` stands on the cell; if so, that
  // ball takes the raft and lifts it when it melts.
  virtual bool ballStandsAt(int x, int y, engine::Object& raft) { return false; }
  // Sets up a bomb pick-up as a bomb item riding the raft.
  virtual void bombItemOnRaft(engine::Object& bomb, engine::Object& raft) {}
};

// What a block asks of the raft it boards; the raft implements it.
class boxCarrier {
public:
  virtual ~boxCarrier() = default;
  // Takes the block aboard; false when the raft cannot.
  virtual bool rideBox(box& b) = 0;
  virtual void offBox(box& b) = 0;
  virtual bool rideBoxOn() const = 0;  // already carries a block
  virtual bool onShooter() const = 0;  // stands at a cannon
  virtual void iceBoxItemSet(int item) = 0;
};

// The burning fuse of a bomb block; the fuse implements it.
class bombFuse {
public:
  virtual ~bombFuse() = default;
  virtual bool fuseActive() const = 0;
  // Fire lights the fuse again; an unlit arrow or the cold puts it out.
  virtual void ignition() {}
  virtual void blowout() {}
};

// A bomb item hidden in a wall; the bomb implements it.
class hiddenBomb {
public:
  virtual ~hiddenBomb() = default;
  virtual void ignition(bool fromFire) = 0;
};

// A jump panel whose wall was broken; the panel implements it.
class wallPanel {
public:
  virtual ~wallPanel() = default;
  virtual void brokeWall() = 0;
};

}  // namespace zmk
