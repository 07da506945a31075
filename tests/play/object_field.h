// A small play field for the objects' tests: open floor, and the events, player and
// monsters a case puts on it, with what the objects asked of it.
#pragma once
#include <algorithm>
#include <functional>
#include <map>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "app/common/kinds.h"
#include "play/control/kinds.h"
#include "play/objects/blocks/box.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/kinds.h"
#include "game_content.h"

namespace zmk::fixtures {

// A play field of open floor with the events, player and monsters a case puts on it.
class fieldFixture : public engine::Component, public raftField {
public:
  mapData m;
  // Handles don't keep a block alive; one whose block was destroyed reads as null.
  std::vector<engine::Handle<box>> list;
  std::map<int, eventAction> events;
  std::vector<int> flags = std::vector<int>(550, 0), balls;
  // Off the field, so a case that doesn't place the player has nobody in the way.
  glm::ivec2 player{-5, -5};
  // A damage of -1 stands for a monster killed outright, as monsterAttackedToDeath() writes it.
  std::vector<std::pair<int, int>> monsterHits;  // index, damage
  std::vector<int> switchesPressed, switchesRechecked, sounds;
  bool stockFull = false;
  // Filled by both addEventTableDropItem() and addEventTable(), so a case can't tell which was
  // called.
  std::vector<std::pair<int, int>> drops;  // action, cell

  // Gives the per-cell lists w * h entries, and must run before any cell is used. In monsterXY, -1
  // means no monster, as 0 would be a valid index.
  void open(int w, int h) {
    m.xsize = w;
    m.ysize = h;
    size_t n = static_cast<size_t>(w) * h;
    m.walkable.assign(n, true);
    m.pitfall.assign(n, false);
    m.ice.assign(n, false);
    m.ball.assign(n, false);
    m.water.assign(n, 0);
    m.events.assign(n, 0);
    m.rotateEv.assign(n, 0);
    m.monsterXY.assign(n, -1);
    m.monserWalkable.assign(n, true);
  }
  // Cells are numbered row by row: on a field 8 wide, (2, 3) is 2 + 3 * 8 = 26.
  int at(int x, int y) const { return x + y * m.xsize; }
  // Writes the event and marks the map's cell as well; an event already on the cell is replaced.
  void put(int x, int y, int action, std::vector<int> options = {}) {
    events[at(x, y)] = eventAction::make(action, options, {});
    m.events[at(x, y)] = 1;
  }

  mapData& map() override { return m; }
  std::vector<engine::Handle<box>>& boxes() override { return list; }
  // Null where no event was put. Otherwise it points into the map, so changes by an object are
  // seen by the test.
  eventAction* cellAction(int xy) override {
    auto it = events.find(xy);
    return it == events.end() ? nullptr : &it->second;
  }
  int& dungeonFlag(int n) override { return flags[n]; }
  const std::vector<int>& ballXY() const override { return balls; }
  void actionEvent(eventAction& ea) override {
    // A step switch is noted and turned on; other actions are let pass without a trace.
    if (ea.action == action::stepSwitch) switchesPressed.push_back(ea.xy), ea.active = true;
  }
  void checkAfterEvents(eventAction& ea) override { switchesRechecked.push_back(ea.xy); }
  void checkActiveEvents() override {}
  void checkActiveEventsAfter() override {}
  bool checkDoor2side(int, int, int) override { return true; }
  void addEventTableDropItem(int action, int xy, int) override { drops.emplace_back(action, xy); }
  // Kept apart from events: cellAction() doesn't look here, and cellEvent() looks nowhere else.
  std::map<int, eventTable> tables;         // the cell's whole event, where a case needs one
  std::vector<std::pair<int, int>> placed;  // table row, cell
  int scored = 0;
  eventTable* cellEvent(int xy) override {
    auto it = tables.find(xy);
    return it == tables.end() ? nullptr : &it->second;
  }
  // Turns x and y into the cell's number, so placed can be compared with the cell a case works on.
  void checkEvent(int evnum, int x, int y, int) override { placed.emplace_back(evnum, at(x, y)); }
  void addEventTable(int action, int xy, int) override { drops.emplace_back(action, xy); }
  void addScore(int s) override { scored += s; }
  glm::ivec2 playerCell() const override { return player; }
  // Uses the same 1.6 cells and negative z as place(): the player at cell (2, 3) stands at (3.2,
  // 0, -4.8).
  glm::vec3 playerPosition() const override { return {player.x * 1.6f, 0.f, -player.y * 1.6f}; }
  bool playerPitaFallCheck() override { return false; }
  // Set stockFull to have the player refuse an item.
  bool makeGetItem(int, int) override { return !stockFull; }
  void monsterAttackedFromPlayer(int index, int damage) override { monsterHits.emplace_back(index, damage); }
  void monsterAttackedToDeath(int index) override { monsterHits.emplace_back(index, -1); }
  void monsterPitaFallCheck(int) override {}
  void fireOff(eventAction& bonfire) override { bonfire.active = false; }
  void playSE(int id) override { sounds.push_back(id); }
  // This form leaves no trace; the one with two vectors below adds to shakes.
  void shakeCamera(glm::vec3) override {}

  // Not owned: a case points it at a raft in the scene, and hitting a barrier clears it, as the
  // player is then off the raft.
  engine::Object* riding = nullptr;  // the raft the player rides
  std::vector<std::string> playerCalls;
  std::vector<int> monstersDrowned;
  engine::Object* playerRaft() const override { return riding; }
  void playerRotateRight() override { playerCalls.push_back("rotateRight"); }
  void playerRotateLeft() override { playerCalls.push_back("rotateLeft"); }
  void playerHitBarrierOnraft() override { playerCalls.push_back("hitBarrierOnraft"), riding = nullptr; }
  void playerRaftFall(engine::Object&) override { playerCalls.push_back("raftFall"); }
  void playerAttack(int) override { playerCalls.push_back("Attack"); }
  bool monsterFlying(int) const override { return false; }
  void monsterPitafallDead(int index) override { monstersDrowned.push_back(index); }
  bool playing() const override { return true; }

  // Balls, floors, jump panels and bombs.
  std::vector<eventAction*> active, pickUps;  // the active events and the drop items
  std::vector<int> pitChecks, clips;
  std::vector<int> ballRechecked;  // events a ball left, checked again
  int ballPolls = 0;
  // An x of -5 means not stepping, and playerStepCell() then answers with the player's own cell.
  glm::ivec2 stepping{-5, -5};  // the cell the player steps onto
  bool warping = false, isPaused = false;
  engine::Object* model = nullptr;
  std::vector<std::string> hurt;  // "bomb 50", "ball 100"
  std::vector<glm::ivec4> warps;
  std::vector<glm::ivec2> carried;  // cells a block under the player carried it to
  std::vector<eventAction*>* activeEvents() override { return &active; }
  std::vector<eventAction*>* dropItems() override { return &pickUps; }
  void addBallXY(int xy) override { balls.push_back(xy); }
  // The entry becomes -1 instead of being erased, so the other balls keep their places in the
  // list.
  void clearBallXY(int xy) override { std::replace(balls.begin(), balls.end(), xy, -1); }
  void pitfallCheck(int xy) override { pitChecks.push_back(xy); }
  void checkActiveEvents_ball() override { ++ballPolls; }
  void checkAfterEventsBall(eventAction& ea) override { ballRechecked.push_back(ea.xy); }
  void playClip(int index) override { clips.push_back(index); }
  glm::ivec2 playerStepCell() const override { return stepping.x == -5 ? player : stepping; }
  bool playerWarping() const override { return warping; }
  void playerWarpTo(int fx, int fy, int tx, int ty) override { warps.emplace_back(fx, fy, tx, ty); }
  engine::Object* playerModel() override { return model; }
  // Moves the player too, so later questions about its cell get the new one.
  void playerMoveWithUnderBox(int x, int y) override { carried.emplace_back(x, y), player = {x, y}; }
  void playerAttackedFromBom(int d) override { hurt.push_back("bomb " + std::to_string(d)); }
  void playerAttackedFromBall(int d) override { hurt.push_back("ball " + std::to_string(d)); }
  bool paused() const override { return isPaused; }
  std::vector<std::pair<int, float>> arrowHits;  // damage, side
  void playerAttackedFromArrow(int ap, float rot) override { arrowHits.emplace_back(ap, rot); }
  int shakes = 0;
  void shakeCamera(glm::vec3, glm::vec3) override { ++shakes; }
  void setBomObj(int x, int y, bool onRaft, engine::Object* raft) override {
    // The raft is handed on only when onRaft is set; a null raft puts the bomb on the floor.
    placeBombBlock(scene(), *this, x, y, onRaft ? raft : nullptr);
  }
};

// Records the messages an object receives, by name and int argument.
struct listener : engine::Component {
  std::vector<std::pair<std::string, int>> heard;
  bool receive(std::string_view n, const engine::MessageArg& a) override {
    // An argument that isn't an int is noted as 0, so it looks the same as an int 0.
    auto* i = std::get_if<int>(&a);
    heard.emplace_back(std::string(n), i ? *i : 0);
    // Answers true whatever the message, unlike a component that knows a few names.
    return true;
  }
};

struct world {
  engine::Scene scene;
  // The scene owns the field; this pointer is good as long as the world lives.
  fieldFixture* field = nullptr;

  world() {
    field = &scene.create("gameController").add<fieldFixture>();
    field->open(8, 8);
  }
  // Builds a block without a template: it has no collider or tag, and cases that need them add
  // them. It joins the field's list before it is initialized.
  box& place(int x, int y, int kind = boxKind::plain, int item = 0) {
    engine::Object& o = scene.create("block");
    o.local().position = {x * 1.6f, 0.f, -y * 1.6f};
    // A hidden child made before the box is initialized, so it is there from the start.
    scene.create("on", &o).setActive(false);
    box& b = o.add<box>();
    field->list.emplace_back(&b);
    b.initialize(x, y, kind, item, 1, 0);
    return b;
  }
  void run(float seconds) {
    // Whole frames are run until the time is reached, so any time above zero gives at least one
    // frame, and rounding may add one. Checks near a limit therefore leave some room, such as 1.9
    // and 2.1 s around 2 s.
    for (float t = 0; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }
  // The player stands behind the block and pushes it along facing dir.
  bool push(box& b, int dir) { return b.moveCheckFromPlayer(b.x, b.y, dir); }
  bool walkable(int x, int y) const { return field->m.walkable[field->at(x, y)]; }
};

}  // namespace zmk::fixtures
