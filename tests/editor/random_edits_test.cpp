// Random sequences of edits, as a maker's fingers might make them: after each the map must
// still be a dungeon (start, goal, compiles, passes the play's check, reopens), the scene
// must show it, and undoing a run of edits must give back the map it began with.
#include <random>

#include "data/compiler.h"
#include "play/field/playMapCheck.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

// Draws edits from a seeded generator and makes them through the stage's helpers or the editor's
// own calls. Many draws change nothing, such as a cell off the map or an erased start, and callers
// must allow for that.
struct randomEditor {
  editorStage& s;
  std::mt19937 random;
  std::vector<int> terrainParts, eventParts;

  randomEditor(editorStage& stage, unsigned seed) : s(stage), random(seed) {
    for (const parts& p : s.ed->mapParts.partsList) {
      // Part 0 is left out of the terrain: a cell holding 0 is empty.
      if (p.mode == 0 && p.id != 0) terrainParts.push_back(p.id);
      if (p.mode == 1) eventParts.push_back(p.id);
    }
  }
  // Gives 0 to n - 1, so n must be at least 1. The distribution's algorithm is left to the
  // standard library, so a seed may give other edits on another platform.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  // A cell, now and then one just outside the map.
  std::pair<int, int> cell() {
    // With a width of 7, below(9) - 1 runs from -1 to 7, one column beyond each side.
    int w = s.map().xsize, h = s.map().ysize;
    return {below(w + 2) - 1, below(h + 2) - 1};
  }
  // The pointer leads into the map's own list, so it must not be used after an edit that adds or
  // removes events.
  localEvent* anyEvent() {
    auto& list = s.map().eventData;
    return list.empty() ? nullptr : &list[static_cast<size_t>(below(static_cast<int>(list.size())))];
  }

  void stroke() {
    std::vector<std::pair<int, int>> cells;
    for (int n = 1 + below(5); n > 0; --n) cells.push_back(cell());
    s.stroke(terrainParts[static_cast<size_t>(below(static_cast<int>(terrainParts.size())))], cells);
  }
  void erase() {
    s.ed->editMode = 0;
    s.ed->selectedTool = 3;
    s.ed->putxy.clear();
    s.ed->drawed = false;
    s.ed->permitionBeforeDone = s.ed->card.permit;
    for (int n = 1 + below(4); n > 0; --n) {
      auto [x, y] = cell();
      s.ed->eraseCell(x, y);
    }
    s.ed->eraseDone();
  }
  void fill() {
    s.pen(0, terrainParts[static_cast<size_t>(below(static_cast<int>(terrainParts.size())))]);
    // With the eraser as the tool, fillDone() clears the floor instead of filling it.
    if (below(3) == 0) s.ed->selectedTool = 3;
    s.ed->fillDone();
  }
  void place() {
    auto [x, y] = cell();
    s.place(eventParts[static_cast<size_t>(below(static_cast<int>(eventParts.size())))], x, y);
  }
  void eraseEvent() {
    localEvent* e = anyEvent();
    if (!e) return;
    s.ed->editMode = 1;
    s.ed->permitionBeforeDone = s.ed->card.permit;
    s.ed->eraseEventAt(e->x, e->y);
  }
  void drag() {
    localEvent* e = anyEvent();
    if (!e) return;
    std::vector<std::pair<int, int>> through;
    // No cells drawn makes this a tap, which may turn the event instead of moving it.
    for (int n = below(4); n > 0; --n) through.push_back(cell());
    s.drag(e->x, e->y, through);
  }
  void turn() {
    localEvent* e = anyEvent();
    if (!e) return;
    // The cell is copied first, since the pointer may not outlive the first tap. That tap may do
    // no more than select the event; the second one then turns it.
    int x = e->x, y = e->y;
    s.drag(x, y, {});
    s.drag(x, y, {});
  }
  void link() {
    localEvent* e = anyEvent();
    if (!e || !s.ed->partOf(*e)->link) return;
    s.select(e->x, e->y);
    auto [x, y] = cell();
    s.ed->permitionBeforeDone = s.ed->card.permit;
    s.ed->linkToCell(x, y);
  }
  void target() {
    localEvent* e = anyEvent();
    if (!e || !s.ed->partOf(*e)->target) return;
    s.select(e->x, e->y);
    auto [x, y] = cell();
    s.ed->permitionBeforeDone = s.ed->card.permit;
    s.ed->targetCell(x, y);
  }
  // One edit, undo excluded.
  void edit() {
    // Out of nine draws two are strokes and two are placements; a fill comes only once in 36, as
    // it wipes out the terrain made so far.
    switch (below(9)) {
      case 0:
      case 1:
        stroke();
        break;
      case 2:
        erase();
        break;
      case 3:
        if (below(4) == 0) fill();
        break;
      case 4:
      case 5:
        place();
        break;
      case 6:
        eraseEvent();
        break;
      case 7:
        below(2) ? drag() : turn();
        break;
      case 8:
        below(2) ? link() : target();
        break;
    }
    s.frames(1);
  }
};

// What must hold of the map and the scene after every edit.
void checkDungeon(editorStage& s, const std::string& step) {
  SCOPED_TRACE(step);
  int starts = 0, goals = 0;
  for (const localEvent& e : s.map().eventData) starts += e.id == 1100, goals += e.id == 1101;
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(goals, 1);
  auto play = ZMKcompiler(s.ed->card).compile(s.map());
  ASSERT_TRUE(play) << "the map does not compile";
  auto why = checkPlayMap(*play);
  EXPECT_FALSE(why) << *why;
  auto unfit = checkEditMap(s.map(), s.ed->card, s.ed->mapParts);
  EXPECT_FALSE(unfit) << *unfit;
  EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
}

// Text that is equal for equal maps. Events are sorted because undo may put one back at another
// place in the list, and a link is written as its target's cell and id, not as a position in the
// list.
std::string fingerprint(const mapDataLocal& m) {
  std::string out;
  for (uint16_t v : m.mapchip) out += std::to_string(v) + ",";
  std::vector<std::string> events;
  for (const localEvent& e : m.eventData) {
    std::string link =
        e.linkTarget ? std::to_string(e.linkTarget->mapid) + ":" + std::to_string(e.linkTarget->id) : "-";
    events.push_back(fmt::format("{}@{} r{} c{} t{},{} i{} n{} l{}", e.id, e.mapid, e.rotation, e.color, e.targetx,
                                 e.targety, e.initposition, e.content, link));
  }
  std::sort(events.begin(), events.end());
  for (auto& e : events) out += e + ";";
  return out;
}

TEST(EditorRandomEdits, KeepADungeonThatTheSceneShows) {
  for (unsigned seed : {1u, 2u, 3u}) {
    editorStage s;
    s.open(7, 6);
    randomEditor r(s, seed);
    // A fatal failure inside checkDungeon() returns only from that function, so the loop has to
    // look for it.
    for (int i = 0; i < 120 && !::testing::Test::HasFatalFailure(); ++i) {
      if (r.below(8) == 0) {
        s.ed->clickUndo();
        s.frames(1);
      } else {
        r.edit();
      }
      checkDungeon(s, fmt::format("seed {} step {}", seed, i));
    }
  }
}

TEST(EditorRandomEdits, UndoingThemAllGivesBackTheMap) {
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    editorStage s;
    s.open(6, 6);
    randomEditor r(s, seed);
    for (int i = 0; i < 30; ++i) r.edit();
    // The first 30 edits only furnish the map. Dropping their history makes the fingerprint below
    // the point where undoing ends.
    s.ed->undoData.clear();
    s.ed->undoId = 0;
    std::string before = fingerprint(s.map());
    // Seeds 11 to 14 give 45 to 48 steps. Edits that record nothing do not count, hence the
    // separate cap of 1000 tries.
    int wanted = 42 + static_cast<int>(seed) % 8;
    for (int i = 0; i < 1000 && s.ed->undoId < wanted; ++i) r.edit();
    int steps = s.ed->undoId;
    ASSERT_LE(steps, GM::UNDOMAX);
    for (int i = 0; i < steps; ++i) {
      s.ed->clickUndo();
      s.frames(1);
    }
    EXPECT_EQ(fingerprint(s.map()), before) << "seed " << seed << ", " << steps << " steps";
    EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
    EXPECT_EQ(s.shownEvents(), s.expectedEvents());
  }
}

}  // namespace
}  // namespace zmk::testing
