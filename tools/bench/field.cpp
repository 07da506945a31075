// The play field's build: a full 25 x 25 dungeon with 256 events, laid and placed.
#include <chrono>

#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "data/eventData.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"
#include "play/field/fieldEvents.h"
#include "play/field/playMapCheck.h"
#include "app/launch/kinds.h"
#include "bench.h"

namespace {

using namespace zmk;

// The crowd fits the board: the last event, i = 255, lands on cell 511 of 0 to 624. With 20 runs
// the median is the eleventh shortest time, as percentile() takes index 0.5 * 20 = 10 of the
// sorted samples.
constexpr int side = 25, events = 256, runs = 20;

// The play around the field does nothing here: only the build is measured.
struct quietPlay : playHooks {
  void playSE(int) override {}
  void playClip(int) override {}
  void later(float, std::function<void()>) override {}
  void shakeCamera(float) override {}
  bool dialogueOpen() const override { return false; }
  void openSign(const std::string&, std::function<void()>) override {}
  void askClear(int) override {}
  void showBanner(const std::string&) override {}
  void hideBanner(std::function<void()>, bool) override {}
  void showScore(int) override {}
  void showItemText(int) override {}
  void getGold(int) override {}
  void makeGetItem(int, int) override {}
  int keys() const override { return 0; }
  void useKey() override {}
  int playerCell() const override { return 0; }
  int playerNextCell() const override { return 0; }
  int playerDirection() const override { return 0; }
  bool playerMoving() const override { return false; }
  void playerPitCheck() override {}
  void warpTo(int, int, int, int, int, int) override {}
  void skipCharactor(int) override {}
  void setConfuse() override {}
  void setStopPanel(int) override {}
  void attackedFromBom(int) override {}
  void breakBarrel(objectRef) override {}
  void fireOff(objectRef) override {}
  // The one hook that answers true; the other questions get false or 0.
  bool upFloor(objectRef) override { return true; }
  void downFloor(objectRef) override {}
  bool raftUnder(objectRef) const override { return false; }
  bool ballOn(objectRef, int) const override { return false; }
  bool ballMoving(objectRef) const override { return false; }
  void ballPitfall(objectRef, int) override {}
  void monsterPitCheck(int) override {}
};

// Levers, doors, lamps, logic parts, switches, signs and items, linked in pairs.
mapData crowdedMap() {
  mapData m;
  m.xsize = m.ysize = side;
  size_t cells = m.cells();
  m.mapchip.assign(cells, 1);
  m.events.assign(cells, 0);
  m.rotate.assign(cells, 0);
  m.rotateEv.assign(cells, 0);
  // Enters an event in the table and marks its cell. The cell's number is read after the event is
  // added, so it starts at 1 and the 0 that events was filled with still means a cell without one.
  // The index given to make() is read before that and is two lower than the cell's number.
  auto add = [&](int cell, eventAction a) {
    eventTable t = eventTable::make(static_cast<int32_t>(m.eventTableData.size()) - 1, std::move(a));
    m.eventTableData.add(std::move(t));
    m.events[static_cast<size_t>(cell)] = static_cast<uint16_t>(m.eventTableData.size());
  };
  add(0, eventAction::make(action::start, {0}, {""}));
  // Starts at 1 because the start event on cell 0 is the first of the 256.
  for (int i = 1; i < events; ++i) {
    // Every second cell, moved along by one in every other group of twelve. So i = 11 gives 22, i
    // = 12 gives 25, i = 23 gives 47 and i = 24 gives 48: no two events share a cell, which add()
    // would overwrite without notice.
    int cell = i * 2 + (i / 12) % 2;
    // An even i and the odd one after it get the same f: i = 6 and 7 both give 4, which ties a
    // lever on cell 12 to a closed door on cell 14. Lamps pair with the any parts in the same way,
    // while a sign takes no f.
    int f = 1 + i / 2;
    switch (i % 6) {
      case 0:
        add(cell, eventAction::make(action::lever, {f, 0, 0, 0, 0, 0}, {""}));
        break;
      case 1:
        add(cell, eventAction::make(action::doorClosed, {f, 0, 1, 0, 0, 0}, {""}));
        break;
      case 2:
        add(cell, eventAction::make(action::lamp, {f, 0, 1, 2, 0, 0}, {""}));
        break;
      case 3:
        add(cell, eventAction::make(action::any, {f, 0, 1, 0, 1, 0}, {""}));
        break;
      case 4:
        add(cell, eventAction::make(action::stepSwitch, {f, 0, 0, 2, 1, 0, 0, 0}, {""}));
        break;
      default:
        add(cell, eventAction::make(action::sign, {0, 0, 0, 0, 0, 0}, {"a sign", ""}));
    }
  }
  return m;
}

bench::Add fieldBuild("field_build", [] {
  // Loaded ahead of the runs, so that reading the tables is not in the figure.
  bench::useContentTables();
  mapData m = crowdedMap();
  if (auto fault = checkPlayMap(m)) {
    std::fprintf(stderr, "zmk-bench: the crowded map fails its check: %s\n", fault->c_str());
    return false;
  }
  std::vector<engine::content::Problem> problems;
  auto library = engine::content::Library::load(gameKinds(), std::string(ZMK_SOURCE_DIR) + "/content", problems);
  std::vector<double> samples;
  quietPlay play;
  for (int run = 0; run < runs; ++run) {
    // Each run has a scene of its own, so no run builds on the objects of the last. Making the
    // scene and the controller falls before the clock starts, and tearing them down after the
    // sample is taken.
    engine::Scene scene;
    if (library) scene.setTemplates(library);  // a faulty template is left out, the rest load
    auto& field = scene.create("gameController").add<dungeonController>();
    auto begin = std::chrono::steady_clock::now();
    // The check counts as part of the build's time. Its message was dealt with before the loop, so
    // here a fault just ends the measurement.
    if (checkPlayMap(m)) return false;
    field.initialize(m, play);
    field.beginBuild();
    // The whole range goes in one call, so a sample is the time of the complete build and not of a
    // slice of it.
    field.buildCells(0, field.cells());
    fieldEvents(field, play).checkActiveEvents();
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  bench::report("build_ms", bench::median(samples));
  return true;
});

}  // namespace
