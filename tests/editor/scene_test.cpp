#include <cmath>
#include <functional>

#include "engine/motion/animator.h"
#include "engine/render/components.h"
#include "engine/render/model.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

constexpr int door = 1004, mon0 = 1030;

// Sets an event's initial state and shows it, as the initial-state switch does.
void setInitial(editorStage& s, int x, int y, int id, bool on) {
  localEvent* e = s.eventAt(x, y, id);
  ASSERT_TRUE(e);
  e->initposition = on;
  s.ed->nowSelectedEvent = eventRef::of(*e);
  s.ed->setInitPosition(x, y);
  s.frames(2);
}

TEST(EditorScene, ADoorPreviewsItsInitialStateByItsKind) {
  editorStage s;
  s.open(6, 6);
  struct row {
    int colour;
    float sunk;    // how far the holder stands below its cell with the state set
    bool opening;  // its two leaves play "open"
  };
  const row rows[] = {{3, -1.6f, false}, {5, 0.f, true}};
  int x = 1;
  for (const row& r : rows) {
    s.ed->partById(door)->nowColor = r.colour;
    s.place(door, x, 2);
    setInitial(s, x, 2, door, true);
    engine::Object* h = s.ed->eventObject(*s.eventAt(x, 2, door));
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->local().position.y, r.sunk) << r.colour;
    if (r.opening) {
      engine::Object* leaf = h->find("e/door1");
      ASSERT_TRUE(leaf);
      auto* a = leaf->getInChildren<engine::Animator>(true);
      ASSERT_TRUE(a);
      EXPECT_TRUE(a->getBool("open"));
    }
    setInitial(s, x, 2, door, false);
    EXPECT_FLOAT_EQ(h->local().position.y, 0.f) << r.colour;
    x += 2;
  }
}

// Every other part with its own preview shows the initial state on its model, and takes it
// back when the state is cleared. The event faces right, so a preview that must keep its
// world facing shows whether it does.
TEST(EditorScene, EachPartPreviewsItsInitialStateOnItsModel) {
  editorStage s;
  s.open(8, 8);
  using check = std::function<bool(engine::Object & holder)>;
  auto shown = [](const char* path) -> check {
    return [path](engine::Object& h) {
      engine::Object* o = h.find(path);
      return o && o->activeSelf();
    };
  };
  auto hidden = [](const char* path) -> check {
    return [path](engine::Object& h) {
      engine::Object* o = h.find(path);
      return o && !o->activeSelf();
    };
  };
  auto sunk = [](float d) -> check {
    return [d](engine::Object& h) { return std::abs(h.local().position.y - d) < 1e-4f; };
  };
  auto facing = [](float degrees) -> check {
    return [degrees](engine::Object& h) {
      engine::Object* m = h.child("e");
      if (!m) return false;
      engine::Vec3 ahead = m->rotation() * engine::Vec3(0.f, 0.f, 1.f);
      engine::Vec3 want = glm::quat(glm::radians(engine::Vec3(0.f, degrees, 0.f))) * engine::Vec3(0.f, 0.f, 1.f);
      return glm::length(ahead - want) < 1e-3f;
    };
  };
  auto needleAt = [](float y) -> check {
    return [y](engine::Object& h) {
      engine::Object* n = h.find("e/needle");
      return n && std::abs(n->local().position.y - y) < 1e-4f;
    };
  };
  auto turned = [](const char* path, float degrees) -> check {
    return [path, degrees](engine::Object& h) {
      engine::Object* o = h.find(path);
      return o && std::abs(o->euler().x - degrees) < 0.5f;
    };
  };
  auto open = [](bool on) -> check {
    return [on](engine::Object& h) {
      for (const char* leaf : {"e/door1", "e/door2"}) {
        engine::Object* o = h.find(leaf);
        auto* a = o ? o->get<engine::Animator>() : nullptr;
        if (!a || a->getBool("open") != on) return false;
      }
      return true;
    };
  };
  struct row {
    int part;
    check on, off;
  };
  const row rows[] = {
      {1022, shown("e/candle/on"), hidden("e/candle/on")},
      {1075, open(true), open(false)},
      {1029, facing(180.f), facing(0.f)},
      {1016, needleAt(0.f), needleAt(1.f)},
      {1070, shown("e/led"), hidden("e/led")},
      {1019, sunk(-0.8f), sunk(0.f)},
      {1017, sunk(-0.8f), sunk(0.f)},
      {1018, sunk(-0.2f), sunk(0.f)},
      {1074, turned("e/bridge", 90.f), turned("e/bridge", 0.f)},
      {1077, shown("e/fire"), hidden("e/fire")},
  };
  int cell = 9;
  for (const row& r : rows) {
    int x = cell % 8, y = cell / 8;
    cell += 2;
    s.place(r.part, x, y);
    localEvent* e = s.eventAt(x, y, r.part);
    ASSERT_TRUE(e) << r.part;
    e->rotation = 1;
    s.ed->nowSelectedEvent = eventRef::of(*e);
    s.ed->changeRotation();
    for (bool on : {true, false}) {
      setInitial(s, x, y, r.part, on);
      s.frames(30);  // the routines' wait and the bridge's turn
      engine::Object* h = s.ed->eventObject(*s.eventAt(x, y, r.part));
      ASSERT_TRUE(h) << r.part;
      EXPECT_TRUE((on ? r.on : r.off)(*h)) << r.part << (on ? " set" : " clear");
      EXPECT_FLOAT_EQ(h->local().position.x, x * editMapController::cellSize) << r.part;
    }
  }
}

TEST(EditorScene, AMonsterInItsInitialStateWearsOneRing) {
  editorStage s;
  s.open(5, 5);
  s.place(mon0, 2, 2);
  engine::Object* h = s.ed->eventObject(*s.eventAt(2, 2, mon0));
  ASSERT_TRUE(h);
  ASSERT_TRUE(h->child("cb"));
  setInitial(s, 2, 2, mon0, true);
  setInitial(s, 2, 2, mon0, true);
  ASSERT_TRUE(h->child("cb"));
  EXPECT_EQ(h->child("cb")->children().size(), 1u);
  setInitial(s, 2, 2, mon0, false);
  EXPECT_FALSE(h->find("cb/circle"));
}

TEST(EditorScene, TerrainTakesTheMaterialOfItsHeight) {
  editorStage s;
  s.open(5, 5);
  struct row {
    int part;
    const char* material;
  };
  const row rows[] = {
      {1, "Seethrough"}, {14, "Seethrough"}, {26, "Seethrough2"}, {23, "Seethrough3"}, {25, "Seethrough3"}};
  int x = 0;
  for (const row& r : rows) {
    s.stroke(r.part, {{x, 1}});
    engine::Object* t = s.ed->terrainObject(s.ed->cellOf(x, 1));
    ASSERT_TRUE(t) << r.part;
    EXPECT_TRUE(t->hasTag(r.material)) << r.part;
    ++x;
  }
  // Painting over a raised part leaves one object on the cell.
  s.stroke(14, {{0, 3}});
  s.stroke(13, {{0, 3}});
  EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
}

TEST(EditorScene, AMapBuildsARowAFrameAndTenEventsAFrame) {
  editorStage s;
  s.open(5, 5);
  s.stroke(1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  for (int i = 0; i < 18; ++i) s.place(1006, 1 + i % 4, i / 4);
  ASSERT_EQ(s.map().eventData.size(), 20u);
  ASSERT_TRUE(s.ed->save());
  dungeonCard c = s.ed->card;
  s.ed->deleteAll();
  s.frames(1);
  ASSERT_TRUE(s.ed->loadAndInit(c));
  EXPECT_EQ(s.shownTerrain().size(), 1u);  // row 0 at once
  s.frames(4);                             // rows 1 to 4
  EXPECT_EQ(s.shownTerrain().size(), 5u);
  EXPECT_TRUE(s.shownEvents().empty());
  s.frames(1);  // the frame after the last row
  s.frames(1);  // the first 9 events
  EXPECT_EQ(s.shownEvents().size(), 9u);
  s.frames(1);
  EXPECT_EQ(s.shownEvents().size(), 19u);
  s.frames(1);
  EXPECT_EQ(s.shownEvents().size(), 20u);
}

// A floor tile leaves out the faces a neighbour of its model hides; once that neighbour is
// erased, the tiles around the hole show those faces again, and those farther off do not.
TEST(EditorScene, ErasedTerrainOpensTheSidesOfItsNeighbours) {
  editorStage s;
  s.open(5, 5);
  std::vector<std::pair<int, int>> all;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) all.push_back({x, y});
  s.stroke(2, all);
  auto sides = [&](int x, int y) {
    engine::Object* o = s.ed->terrainObject(s.ed->cellOf(x, y));
    auto* m = o ? o->get<engine::Model>() : nullptr;
    return m ? m->closedSides : ~0u;
  };
  ASSERT_EQ(sides(2, 2), engine::tileSide::all);
  s.ed->selectedTool = editTool::eraser;
  s.ed->drawed = false;
  ASSERT_TRUE(s.ed->eraseCell(2, 2));
  s.ed->eraseDone();
  s.frames(1);
  EXPECT_EQ(sides(1, 2) & engine::tileSide::plusX, 0u);
  EXPECT_EQ(sides(3, 2) & engine::tileSide::minusX, 0u);
  EXPECT_EQ(sides(2, 1) & engine::tileSide::minusZ, 0u);
  EXPECT_EQ(sides(2, 3) & engine::tileSide::plusZ, 0u);
  EXPECT_EQ(sides(3, 3) & engine::tileSide::plusX, engine::tileSide::plusX);
}

}  // namespace
}  // namespace zmk::testing

namespace zmk::testing {
namespace {

// The map is drawn only where the bars leave it room, and there exactly as the map camera,
// which touches are measured by, sees it on the whole screen: in both layouts, at any zoom,
// in the orbit view and the top view.
TEST(EditorScene, TheViewShowsTheMapWhereTheMapCameraSeesIt) {
  struct layout {
    int landscape;
    glm::vec2 screen;
  };
  for (layout l : {layout{0, {540.f, 960.f}}, layout{1, {1707.f, 960.f}}}) {
    editorStage s;
    GM::Landscape = l.landscape;
    GM::screenShort = static_cast<int>(std::min(l.screen.x, l.screen.y));
    GM::screenLong = static_cast<int>(std::max(l.screen.x, l.screen.y));
    s.open(12, 9);
    engine::Camera* map = s.ed->mapCamera.get();
    engine::Camera* view = s.ed->viewCamera.get();
    ASSERT_TRUE(map && view);
    EXPECT_FALSE(map->enabled());
    EXPECT_TRUE(view->enabled());
    EXPECT_LT(view->viewport.w * view->viewport.h, 0.7f) << l.landscape;
    for (float zoom : {0.f, 0.3f, 1.f})
      for (bool top : {false, true}) {
        s.ed->cameraZoomPercent = zoom;
        s.ed->zoomChange();
        if (s.ed->cameraView != top) s.ed->setCameraView();
        s.frames(1);
        for (auto [x, y] : {std::pair{0, 0}, {11, 0}, {5, 4}, {11, 8}, {0, 8}}) {
          engine::Vec3 world = s.ed->mapEdit->worldMatrix() * glm::vec4(editMapController::cellCentre(x, y), 1.f);
          glm::vec2 seen(map->worldToScreen(world, l.screen)), drawn(view->worldToScreen(world, l.screen));
          EXPECT_NEAR(drawn.x, seen.x, 0.05f) << l.landscape << " zoom " << zoom << " top " << top << " cell " << x;
          EXPECT_NEAR(drawn.y, seen.y, 0.05f) << l.landscape << " zoom " << zoom << " top " << top << " cell " << y;
        }
      }
    GM::Landscape = 0;
  }
}

}  // namespace
}  // namespace zmk::testing
