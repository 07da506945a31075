// A small play field built from a dungeon drawing, with the play around it recorded.
#pragma once
#include <deque>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "data/compiler.h"
#include "data/drawing.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"
#include "play/field/fieldEvents.h"
#include "play/field/playMapCheck.h"

namespace zmk::testing {

// A lever at the top left linked to the door in the wall between the start and the goal.
constexpr std::string_view leverDoor = R"(name Lever
map
  a . # . .
  . . # . .
  s . d . g
  . . # . .
  . . # . .
events
  s start facing right
  g goal
  d door facing left
  a lever -> d
)";

// Records what the interpreter asks of the play; the player stands where the test says.
struct recordedPlay : playHooks {
  int cell = 0, nextCell = -1, direction = 0, keyCount = 0;
  std::vector<int> sounds, clips;
  std::vector<std::string> banners, signs;
  std::vector<int> clearTexts;
  std::deque<std::pair<float, std::function<void()>>> timers;
  std::vector<std::array<int, 4>> warps;
  std::function<void()> pendingSign;
  std::function<void()> pendingHide;
  std::vector<bool> hidesEased;
  int gold = 0, floorsUp = 0, floorsDown = 0;
  bool floorMayRise = true;

  void playSE(int se) override { sounds.push_back(se); }
  void playClip(int i) override { clips.push_back(i); }
  void later(float s, std::function<void()> fn) override { timers.emplace_back(s, std::move(fn)); }
  void shakeCamera(float) override {}
  bool dialogueOpen() const override { return static_cast<bool>(pendingSign); }
  void openSign(const std::string& text, std::function<void()> onOk) override {
    signs.push_back(text);
    pendingSign = std::move(onOk);
  }
  void askClear(int text) override { clearTexts.push_back(text); }
  void showBanner(const std::string& text) override { banners.push_back(text); }
  void hideBanner(std::function<void()> whenHidden, bool eased) override {
    pendingHide = std::move(whenHidden);
    hidesEased.push_back(eased);
  }
  void showScore(int) override {}
  void showItemText(int) override {}
  void getGold(int n) override { gold += n; }
  void makeGetItem(int, int) override {}
  int keys() const override { return keyCount; }
  void useKey() override { --keyCount; }
  int playerCell() const override { return cell; }
  int playerNextCell() const override { return nextCell < 0 ? cell : nextCell; }
  int playerDirection() const override { return direction; }
  bool playerMoving() const override { return false; }
  void playerPitCheck() override {}
  void warpTo(int fx, int fy, int tx, int ty, int, int) override { warps.push_back({fx, fy, tx, ty}); }
  void skipCharactor(int) override {}
  void setConfuse() override {}
  void setStopPanel(int) override {}
  void attackedFromBom(int) override {}
  void breakBarrel(objectRef) override {}
  void fireOff(objectRef) override {}
  bool upFloor(objectRef) override { return floorMayRise ? (++floorsUp, true) : false; }
  void downFloor(objectRef) override { ++floorsDown; }
  bool raftUnder(objectRef) const override { return false; }
  bool ballOn(objectRef, int) const override { return false; }
  bool ballMoving(objectRef) const override { return false; }
  void ballPitfall(objectRef, int) override {}
  void monsterPitCheck(int) override {}

  // Runs the timers due so far, oldest first, as the play's ring would.
  void runTimers() {
    auto due = std::move(timers);
    timers.clear();
    for (auto& [s, fn] : due) fn();
  }
};

// Compiles a drawing's editor map into its play map; fails the test on a mistake.
inline mapData compiled(std::string_view drawing) {
  std::string error;
  auto d = readDrawing(drawing, "test.dungeon", error);
  EXPECT_TRUE(d) << error;
  if (!d) return {};
  auto play = ZMKcompiler(d->card).compile(d->map);
  EXPECT_TRUE(play);
  return play ? *play : mapData{};
}

struct builtField {
  engine::Scene scene;
  recordedPlay play;
  dungeonController* field = nullptr;
  std::unique_ptr<fieldEvents> events;

  explicit builtField(const mapData& m) {
    field = &scene.create("gameController").add<dungeonController>();
    field->initialize(m, play);
    field->beginBuild();
    field->buildCells(0, field->cells());
    events = std::make_unique<fieldEvents>(*field, play);
  }
  explicit builtField(std::string_view drawing) : builtField(compiled(drawing)) {}

  eventAction& at(int x, int y) {
    eventAction* e = field->eventAt(field->cellOf(x, y));
    EXPECT_TRUE(e) << "no event at " << x << "," << y;
    static eventAction none;
    return e ? *e : none;
  }
  // The first event of the active list with this code.
  eventAction& active(int code, int nth = 0) {
    for (eventAction* e : field->activeEvents)
      if (e->action == code && nth-- == 0) return *e;
    ADD_FAILURE() << "no active event " << code;
    static eventAction none;
    return none;
  }
  // A real block standing on the cell, as the objects place them.
  box& putBlock(int x, int y) {
    box& b = scene.create("block").add<box>();
    b.x = x, b.y = y, b.active = true;
    field->boxes.emplace_back(&b);
    return b;
  }
  void takeBlocks() {
    for (auto& b : field->boxes)
      if (box* k = b.get()) k->object().destroy();
    field->boxes.clear();
  }
  bool walkable(int x, int y) const { return field->map.walkable[static_cast<size_t>(field->cellOf(x, y))]; }
  int flag(int n) const { return field->dungeonFlag.value[static_cast<size_t>(n)]; }
};

}  // namespace zmk::testing
