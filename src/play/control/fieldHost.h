// The live play as the dungeon objects see it: the play field's grids and lists, the event
// interpreter, the play controller's counters and displays, and the player. One component on
// the object "gameController" beside the play controller; blocks, rafts, traps and monsters
// find it there by what they need of it. Every operation answers for the open field and does
// nothing (or answers "no") while no field is open.
#pragma once
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/monsters/monsterHost.h"

namespace zmk {

class gameController;
class dungeonController;
class fieldEvents;
class playerController;
class monsterController;

class fieldHost : public engine::Component, public raftField, public monsterHost {
public:
  // The host of the play controller's object, added the first time it is asked for.
  static fieldHost& on(gameController& gc);

  gameController* GC = nullptr;

  // --- the play field (both interfaces)
  mapData& map() override;
  int& dungeonFlag(int n) override;
  void playSE(int id) override;
  void actionEvent(eventAction& ea) override;
  void checkAfterEvents(eventAction& ea) override;
  void checkActiveEvents() override;
  bool checkDoor2side(int x, int y, int dir) override;
  void addEventTable(int action, int xy, int option1) override;
  void addEventTableDropItem(int action, int xy, int option1) override;
  void shakeCamera(glm::vec3 sk) override;
  glm::vec3 playerPosition() const override;

  // --- blockField
  std::vector<engine::Handle<box>>& boxes() override;
  eventAction* cellAction(int xy) override;
  const std::vector<int>& ballXY() const override;
  void checkActiveEventsAfter() override;
  eventTable* cellEvent(int xy) override;
  void checkEvent(int evnum, int x, int y, int rotate) override;
  glm::ivec2 playerCell() const override;
  bool playerPitaFallCheck() override;
  bool makeGetItem(int num, int itemkind) override;
  void playerAttackedFromMonster(int ap) override;
  void playerAttackedFromArrow(int ap, float rot) override;
  void playerAttackedFromBom(int damage) override;
  void playerAttackedFromBall(int damage) override;
  glm::ivec2 playerStepCell() const override;
  bool playerWarping() const override;
  void playerWarpTo(int fromX, int fromY, int toX, int toY) override;
  engine::Object* playerModel() override;
  void playerMoveWithUnderBox(int x, int y) override;
  std::vector<eventAction*>* activeEvents() override;
  std::vector<eventAction*>* dropItems() override;
  void keep(engine::Object& o) override;
  void addBallXY(int xy) override;
  void clearBallXY(int xy) override;
  void pitfallCheck(int xy) override;
  void checkAfterEventsBall(eventAction& ea) override;
  void playClip(int index) override;
  void setBomObj(int x, int y, bool onRaft, engine::Object* raft) override;
  void monsterAttackedFromPlayer(int index, int damage) override;
  void monsterAttackedToDeath(int index) override;
  void monsterPitaFallCheck(int index) override;
  void fireOff(eventAction& bonfire) override;
  bool paused() const override;
  void shakeCamera(glm::vec3 sk, glm::vec3 pos) override;

  // --- raftField
  engine::Object* playerRaft() const override;
  void playerRotateRight() override;
  void playerRotateLeft() override;
  void playerHitBarrierOnraft() override;
  void playerRaftFall(engine::Object& raft) override;
  void playerAttack(int monster) override;
  bool monsterFlying(int monster) const override;
  void monsterPitafallDead(int monster) override;
  bool playing() const override;
  void bombItemOnRaft(engine::Object& bomb, engine::Object& raft) override;

  // --- monsterHost
  bool stopMonster() const override;
  bool pause() const override;
  bool nowPlaying() const override;
  bool nowPreviewOrTestPlay() const override;
  int attackPoint() const override;
  int criticalPoint() const override;
  int& dropGold() override;
  int& nowMonsterDead() override;
  int& defeated() override;
  void countMonsterDefeated() override;
  int playerX() const override;
  int playerY() const override;
  bool nowWarp() const override;
  bool equipInvisible() const override;
  void attackedFromMonster(int ap, float rot, int cause) override;
  void poisonAttacked(float seconds) override;
  eventAction* drawnAction(int tableRow) override;
  engine::Object* mapPiece(int xy) override;
  void checkActiveEvents_ball() override;
  void makeNumber(const std::string& text, engine::Vec3 at, engine::Color colour) override;
  void addScoreMonster(int score, engine::Object& monster) override;
  void addBloodEXP(int blood, engine::Object& monster) override;
  int getDoorState(engine::Object& raft, int xy) override;
  void dropMon(engine::Object& raft) override;
  void offMon(engine::Object& raft, int raftItem) override;
  bool blockOnRaft(engine::Object& block) override;

  // The monster of the field's list at that index, or null (none there, or gone).
  monsterController* monsterAt(int index) const;

  // Monsters that outlive the host (the scene's end takes objects in any order) let it go.
  void onDestroy() override;

private:
  dungeonController* field() const;
  fieldEvents* events() const;
  playerController* player() const;
  mapData none_;
  int noFlag_ = 0, noCount_ = 0;
  std::vector<engine::Handle<box>> noBoxes_;
  std::vector<int> noBalls_;
};

}  // namespace zmk
