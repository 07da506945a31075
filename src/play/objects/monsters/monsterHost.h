// What a monster asks of the play around it: the play map, the player, the play's counters and
// displays, the event interpreter and the raft it rides. The play controller answers for the
// field and the player (each operation keeps the name its owner gives it); the play's clean-up
// takes the host away, after which a monster does nothing more.
#pragma once
#include <string>

#include "engine/scene/object.h"
#include "data/dungeon.h"
#include "data/eventData.h"

namespace zmk {

class monsterHost {
public:
  virtual ~monsterHost() = default;

  // The play's state.
  virtual mapData& map() = 0;  // GC.newdungeon's play map
  virtual bool stopMonster() const = 0;
  virtual bool pause() const = 0;
  virtual bool nowPlaying() const = 0;
  virtual bool nowPreviewOrTestPlay() const = 0;
  virtual int attackPoint() const = 0;
  virtual int criticalPoint() const = 0;
  virtual int& dropGold() = 0;
  virtual int& nowMonsterDead() = 0;
  virtual int& defeated() = 0;  // the play field's count
  virtual int& dungeonFlag(int counter) = 0;
  virtual void countMonsterDefeated() = 0;  // the save record's counter 3

  // The player.
  virtual int playerX() const = 0;
  virtual int playerY() const = 0;
  virtual bool nowWarp() const = 0;
  virtual engine::Vec3 playerPosition() const = 0;  // the player's object, in the world
  virtual bool equipInvisible() const = 0;
  // Death causes the player records: a monster's strike is its kind's objectID + strikeCause.
  static constexpr int strikeCause = 100, otherCause = -1;
  virtual void attackedFromMonster(int ap, float rot, int cause) = 0;
  virtual void poisonAttacked(float seconds) = 0;

  // The field and the interpreter.
  virtual bool checkDoor2side(int x, int y, int dir) = 0;
  virtual eventAction* drawnAction(int tableRow) = 0;  // of the event table's row; none past its end
  virtual void actionEvent(eventAction& ea) = 0;
  virtual void checkAfterEvents(eventAction& ea) = 0;
  virtual void checkActiveEvents() = 0;
  virtual void checkActiveEvents_ball() = 0;
  virtual void addEventTable(int action, int xy, int value) = 0;
  virtual void addEventTableDropItem(int action, int xy, int count) = 0;
  // The terrain piece of cell xy (the play field's "mp" + xy), or none.
  virtual engine::Object* mapPiece(int xy) { return nullptr; }

  // Displays and sounds.
  virtual void playSE(int number) = 0;
  virtual void makeNumber(const std::string& text, engine::Vec3 at, engine::Color colour) = 0;
  virtual void addScoreMonster(int score, engine::Object& monster) = 0;
  virtual void addBloodEXP(int blood, engine::Object& monster) = 0;
  virtual void shakeCamera(engine::Vec3 amount) = 0;

  // The raft a monster rides.
  virtual int getDoorState(engine::Object& raft, int xy) = 0;  // 1: a closed door stops it there
  virtual void dropMon(engine::Object& raft) = 0;
  virtual void offMon(engine::Object& raft, int raftItem) = 0;
  virtual bool blockOnRaft(engine::Object& block) = 0;  // the block's onRaft
};

}  // namespace zmk
