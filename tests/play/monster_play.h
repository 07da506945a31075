// The play around the monsters of a test, as far as they ask it: a small open map, and what
// they pay, strike and sound.
#pragma once
#include <map>
#include <tuple>
#include <vector>

#include "play/objects/monsters/monsterHost.h"

namespace zmk::fixtures {

// The play around the monsters, as far as they ask it: counts what they pay.
struct playAround : monsterHost {
  mapData grids;
  std::map<int, int> flags;
  int gold = 0, dying = 0, defeatedCount = 0, saved = 0;
  int experience = 0, scores = 0, hearts = 0, coins = 0, items = 0, doorState = 0;
  int playerAtX = 9, playerAtY = 9;
  std::vector<int> raftItems;

  playAround() {
    grids.xsize = grids.ysize = 6;
    grids.walkable.assign(36, true);
    grids.pitfall.assign(36, false);
    grids.monserWalkable.assign(36, true);
    grids.monsterXY.assign(36, -1);
    grids.events.assign(36, 0);
    grids.xsize = 6;
  }
  mapData& map() override { return grids; }
  bool stopMonster() const override { return false; }
  bool pause() const override { return paused; }
  bool paused = false;
  bool nowPlaying() const override { return true; }
  bool nowPreviewOrTestPlay() const override { return false; }
  int attackPoint() const override { return 10; }
  int criticalPoint() const override { return 0; }
  int& dropGold() override { return gold; }
  int& nowMonsterDead() override { return dying; }
  int& defeated() override { return defeatedCount; }
  int& dungeonFlag(int counter) override { return flags[counter]; }
  void countMonsterDefeated() override { ++saved; }
  int playerX() const override { return playerAtX; }
  int playerY() const override { return playerAtY; }
  bool nowWarp() const override { return false; }
  engine::Vec3 playerPosition() const override { return {1.6f * playerAtX, 0.f, -1.6f * playerAtY}; }
  bool equipInvisible() const override { return false; }
  std::vector<std::tuple<int, float, int>> strikes;  // damage, side, cause
  std::vector<float> poisons;
  void attackedFromMonster(int ap, float rot, int cause) override { strikes.emplace_back(ap, rot, cause); }
  void poisonAttacked(float seconds) override { poisons.push_back(seconds); }
  bool checkDoor2side(int, int, int) override { return true; }
  eventAction* drawnAction(int) override { return nullptr; }
  void actionEvent(eventAction&) override {}
  void checkAfterEvents(eventAction&) override {}
  void checkActiveEvents() override {}
  void checkActiveEvents_ball() override {}
  void addEventTable(int action, int, int) override { ++(action == 87 ? hearts : coins); }
  void addEventTableDropItem(int, int, int) override { ++items; }
  std::vector<int> sounds;
  void playSE(int id) override { sounds.push_back(id); }
  void makeNumber(const std::string&, engine::Vec3, engine::Color) override {}
  void addScoreMonster(int, engine::Object&) override { ++scores; }
  void addBloodEXP(int, engine::Object&) override { ++experience; }
  void shakeCamera(engine::Vec3) override {}
  int getDoorState(engine::Object&, int) override { return doorState; }
  void dropMon(engine::Object&) override {}
  void offMon(engine::Object&, int item) override { raftItems.push_back(item); }
  bool blockOnRaft(engine::Object&) override { return false; }
};

}  // namespace zmk::fixtures
