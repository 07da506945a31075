// The play around the monsters of a test, as far as they ask it: a small open map, and what
// they pay, strike and sound.
#pragma once
#include <map>
#include <tuple>
#include <vector>

#include "engine/scene/scene.h"
#include "play/objects/codes.h"
#include "play/objects/monsters/monsterController.h"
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
  bool invisible = false;  // the player wears the invisibility equipment
  bool equipInvisible() const override { return invisible; }
  std::vector<std::tuple<int, float, int>> strikes;  // damage, side, cause
  std::vector<float> poisons;
  void attackedFromMonster(int ap, float rot, int cause) override { strikes.emplace_back(ap, rot, cause); }
  void poisonAttacked(float seconds) override { poisons.push_back(seconds); }
  bool checkDoor2side(int, int, int) override { return true; }
  std::map<int, eventAction> rows;   // the drawn action of each event table row
  std::vector<eventAction> actions;  // what the interpreter was handed
  std::vector<int> released;         // cells whose floor switch was left
  eventAction* drawnAction(int row) override {
    auto it = rows.find(row);
    return it == rows.end() ? nullptr : &it->second;
  }
  void actionEvent(eventAction& ea) override { actions.push_back(ea); }
  void checkAfterEvents(eventAction& ea) override { released.push_back(ea.xy); }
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

// Templates as bare objects named by the end of their path, so that a test sees what a monster makes.
struct bareTemplates : engine::TemplateStore {
  std::vector<std::string> made;
  engine::Object* instantiate(engine::Scene& scene, std::string_view path, engine::Object* parent) override {
    made.emplace_back(path);
    return &scene.create(std::string(path.substr(path.rfind('/') + 1)), parent);
  }
  bool has(std::string_view) const override { return true; }
};

// One monster on an open field, and what it makes.
struct arena {
  engine::Scene scene;
  std::shared_ptr<bareTemplates> templates = std::make_shared<bareTemplates>();
  playAround play;
  monsterLibrary kind;

  arena() {
    scene.setTemplates(templates);
    kind.maxhp = 50;
    kind.minAttack = kind.maxAttack = 7;
    kind.interval = 100.f;  // no decisions of its own while a case runs
    kind.moveSpeed = 0.5f;
    kind.attackWaitBefore = 0.3f;
    kind.attackWaitAfter = 0.3f;
  }
  monsterController& place(int x, int y, int facing, int hibernationID = 0) {
    engine::Object& parent = scene.create("monster");
    engine::Object& o = scene.create("mon", &parent);
    o.addTag(std::string(tag::monster));
    scene.create("body", &o);
    auto& m = monsterController::on(o);
    m.initialize(play, kind, x, y, 0, 0, facing, hibernationID, 0);
    return m;
  }
  void run(float seconds) {
    constexpr float frame = engine::Time::frameSeconds;
    for (float t = 0.f; t < seconds; t += frame) scene.frame(frame);
  }
  engine::Object* made(std::string_view path) { return scene.find(path.substr(path.rfind('/') + 1)); }
};

}  // namespace zmk::fixtures
