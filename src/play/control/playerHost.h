// What the player character asks of the play around it: the play's state and status record,
// the field and its interpreter, the displays, the end of the play, and the monsters it
// strikes. The play controller answers through playerOf (playerHost.cpp); a test answers
// with a recorder.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "play/control/items.h"
#include "play/control/jobLibrary.h"

namespace zmk {

class dungeonController;
struct eventAction;

class playerHost {
public:
  virtual ~playerHost() = default;

  // The play's state.
  virtual bool nowPlaying() const = 0;
  virtual bool paused() const = 0;
  virtual bool ownPlay() const = 0;  // editor preview or test play
  // A panel or dialog is up, or a screen transition runs: the controls rest.
  virtual bool inputBlocked() const = 0;
  virtual jobLibrary& status() = 0;
  virtual int attackPoint() const = 0;
  virtual int criticalPoint() const = 0;
  virtual void statusCorrection(const bodyData* body) = 0;

  // The field and its interpreter; no field between plays.
  virtual dungeonController* field() = 0;
  virtual void actionEvent(eventAction& ev, bool playerAction, bool playerMove) = 0;
  virtual void checkAfterEvents(eventAction& ev, bool isBall) = 0;
  // The goal's question, when a raft brings the player onto goal stairs.
  virtual void clearMessage() = 0;

  // Pick-ups and displays.
  virtual pickUp makeGetItem(int kind, int count) = 0;
  // Uses the item of a slot: 0 item box, 1 arrows, 2 bombs, 3 wand.
  virtual void useItem(int slot) = 0;
  virtual void getGold(int gold) = 0;
  // Shows a grave message lying on the cell (its index as decimal text names it).
  virtual void makeDyingMessage(const std::string& message, const std::string& cell) = 0;
  virtual void playSE(int se) = 0;
  virtual void makeNumber(const std::string& text, engine::Vec3 at, engine::Color colour) = 0;
  virtual void setStatus() = 0;
  // Covers or uncovers the screen over that many seconds.
  virtual void cover(bool on, float seconds) = 0;

  // The play's course.
  virtual void stopPlaying() = 0;  // nowPlaying off: the player has died
  virtual void gameOver(float delay) = 0;
  virtual void ressurectDone() = 0;  // the entrance is over: monsters begin

  // The monster of an occupant value: whether it stands there (exists and is not vanishing),
  // whether it is a talking character, and a hit of the player's weapon on it.
  virtual bool monsterStands(int index) = 0;
  virtual bool monsterIsNPC(int index) = 0;
  virtual void attackMonster(int index, int damage, float rot, bool critical) = 0;
};

class gameController;
// The play controller's answers for the player; they live as long as the player holds them.
std::unique_ptr<playerHost> playerOf(gameController& GC);

}  // namespace zmk
