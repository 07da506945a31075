#include "engine/render/components.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

constexpr int lever = 1001, door = 1004, fallFloor = 1017, key = 1006;
constexpr int wall = 14;

TEST(EditorTerrain, AStrokeRecordsEachCellOnceWithItsValueBefore) {
  editorStage s;
  s.open(5, 5);
  s.stroke(2, {{1, 1}});
  uint16_t first = s.map().mapchip[6];
  s.stroke(5, {{1, 1}, {2, 1}, {1, 1}, {3, 1}});
  ASSERT_EQ(s.ed->undoData.size(), 2u);
  const undo& r = s.ed->undoData.back();
  ASSERT_EQ(r.xy.size(), 3u);
  EXPECT_EQ(r.xy[0].parts, first);
  EXPECT_EQ(r.xy[1].parts, 0);
  s.ed->clickUndo();
  s.frames(1);
  EXPECT_EQ(s.map().mapchip[6], first);
  EXPECT_EQ(s.map().mapchip[7], 0);
  EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
}

TEST(EditorTerrain, ATouchThatChangesNothingRecordsNothing) {
  editorStage s;
  s.open(5, 5);
  s.stroke(2, {{1, 1}});
  // The pen starts again where the last stroke ended, then wanders off the map.
  s.pen(0, 2);
  s.ed->drawed = false;
  s.ed->paintCell(1, 1);
  s.ed->paintCell(-1, 7);
  s.ed->penDone();
  // The eraser meets only empty cells.
  s.ed->drawed = false;
  EXPECT_FALSE(s.ed->eraseCell(3, 3));
  EXPECT_FALSE(s.ed->eraseCell(9, 9));
  s.ed->eraseDone();
  EXPECT_EQ(s.ed->undoData.size(), 1u);
}

TEST(EditorTerrain, FillAndClearAreUndoneFromTheSnapshot) {
  editorStage s;
  s.open(5, 5);
  s.stroke(2, {{0, 0}, {4, 4}});
  std::vector<uint16_t> before = s.map().mapchip;
  s.pen(0, 6);
  s.ed->fillDone();
  s.frames(1);
  for (uint16_t v : s.map().mapchip) EXPECT_EQ(v, s.ed->partById(6)->originalID);
  s.ed->selectedTool = 3;  // the eraser clears
  s.ed->fillDone();
  s.frames(1);
  for (uint16_t v : s.map().mapchip) EXPECT_EQ(v, 0);
  EXPECT_TRUE(s.shownTerrain().empty());
  s.ed->fillDone();  // clearing an empty floor still records a step
  EXPECT_EQ(s.ed->undoData.size(), 4u);
  s.ed->clickUndo();
  s.ed->clickUndo();
  s.ed->clickUndo();
  s.frames(1);
  EXPECT_EQ(s.map().mapchip, before);
  EXPECT_EQ(s.shownTerrain(), s.expectedTerrain());
}

// Touches of the mouse, in window points, as the platform hands them in.
void mouse(editorStage& s, Uint32 type, glm::vec2 p) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(p.x), e.motion.y = static_cast<int>(p.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x), e.button.y = static_cast<int>(p.y);
  }
  s.input.beginFrame();
  s.input.handle(e);
}

// The camera straight above the map, far enough out to see it whole.
glm::vec2 cellOnScreen(editorStage& s, int x, int y) {
  engine::Camera* cam = s.ed->mapCamera.get();
  cam->object().local().position = {3.2f, 13.f, -3.2f};
  cam->object().setEuler({90.f, 0.f, 0.f});
  cam->orthographicSize = 6.f;
  if (engine::Object* t = s.ed->mapCameraTarget.get()) t->local().position = {0.f, 0.f, 0.f};
  glm::vec2 picture(GM::screenShort, GM::screenLong);
  return glm::vec2(cam->worldToScreen(editMapController::cellCentre(x, y), picture));
}

TEST(EditorTerrain, AStraightSwipeOfTheEraserTakesItsWholeLine) {
  editorStage s;
  s.open(5, 5);
  // Walls: the eraser finds them by their own volume, and counts its travel from each.
  s.stroke(wall, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
  s.ed->editMode = 0;
  s.ed->selectedTool = 3;
  s.ed->putxy.clear();
  s.ed->drawed = false;
  s.ed->lastErasePoint = {-100.f, -100.f, 0.f};
  s.frames(1);  // the physics sees the terrain where it stands
  mouse(s, SDL_MOUSEBUTTONDOWN, cellOnScreen(s, 0, 2));
  s.ed->eraseChip(0);
  for (int x = 1; x < 5; ++x) {
    mouse(s, SDL_MOUSEMOTION, cellOnScreen(s, x, 2));
    s.ed->eraseChip(1);
  }
  // A move of less than 5 pixels takes nothing more.
  s.stroke(wall, {{4, 3}});
  s.ed->selectedTool = 3;
  s.ed->drawed = false;
  s.frames(1);
  glm::vec2 at = cellOnScreen(s, 4, 3);
  mouse(s, SDL_MOUSEMOTION, at);
  s.ed->eraseChip(1);
  EXPECT_EQ(s.map().mapchip[19], 0);
  s.stroke(wall, {{4, 3}});
  s.ed->selectedTool = 3;
  s.frames(1);
  mouse(s, SDL_MOUSEMOTION, at + glm::vec2(3.f, 3.f));
  s.ed->eraseChip(1);
  EXPECT_NE(s.map().mapchip[19], 0);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(s.map().mapchip[static_cast<size_t>(10 + x)], 0) << x;
}

TEST(EditorTerrain, APickNamesTheCellUnderTheTouch) {
  editorStage s;
  s.open(5, 5);
  s.frames(1);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 3}, {4, 4}, {4, 0}}) {
    mouse(s, SDL_MOUSEBUTTONDOWN, cellOnScreen(s, x, y));
    engine::Vec3 hit = s.ed->checkGrid();
    EXPECT_FALSE(editMapController::missed(hit));
    EXPECT_EQ(s.ed->px, x);
    EXPECT_EQ(s.ed->py, y);
    EXPECT_FLOAT_EQ(hit.x, 1.6f * x);
    EXPECT_FLOAT_EQ(hit.z, -1.6f * y);
    mouse(s, SDL_MOUSEBUTTONUP, cellOnScreen(s, x, y));
  }
}

TEST(EditorEvents, TheLimitHolds256Events) {
  editorStage s;
  s.open(16, 17);
  for (int c = 1; s.map().eventData.size() < 256; ++c) s.place(key, c % 16, c / 16);
  EXPECT_EQ(s.map().eventData.size(), 256u);
  s.place(key, 15, 16 - 1);
  s.place(key, 14, 16);
  EXPECT_EQ(s.map().eventData.size(), 256u);
}

TEST(EditorEvents, StackingPairsShareACellAndNothingElseDoes) {
  editorStage s;
  s.open(5, 5);
  s.place(fallFloor, 0, 0);  // class 1 under the start, class 2
  EXPECT_TRUE(s.eventAt(0, 0, fallFloor));
  s.place(key, 0, 0);  // pairs with the floor but not with the start
  EXPECT_FALSE(s.eventAt(0, 0, key));
  s.place(lever, 2, 2);
  s.place(door, 2, 2);
  EXPECT_FALSE(s.eventAt(2, 2, door));
  EXPECT_EQ(s.map().eventData.size(), 4u);
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
}

TEST(EditorEvents, PenOnTheSelectedEventsCellSelectsItInstead) {
  editorStage s;
  s.open(5, 5);
  s.place(lever, 2, 2);
  ASSERT_EQ(s.ed->nowSelectedEvent, (eventRef{12, lever}));
  s.place(door, 2, 2);
  EXPECT_EQ(s.ed->selectedTool, 1);
  EXPECT_EQ(s.ed->nowSelectedEvent, (eventRef{12, lever}));
  EXPECT_EQ(s.map().eventData.size(), 3u);
}

TEST(EditorEvents, AnEventMovesOnlyWhereItWasDragged) {
  editorStage s;
  s.open(6, 6);
  s.place(lever, 1, 1);
  s.place(key, 3, 3);
  s.drag(1, 1, {{2, 1}});
  EXPECT_TRUE(s.eventAt(2, 1, lever));
  // The key is tapped and let go where it stands: the lever's drag is no reason to move it.
  s.drag(3, 3, {});
  EXPECT_TRUE(s.eventAt(3, 3, key));
  // A drag whose every cell is taken leaves it too.
  s.place(door, 4, 3);
  s.drag(3, 3, {{4, 3}});
  EXPECT_TRUE(s.eventAt(3, 3, key));
  // A drag across a taken cell ends on the last free one.
  s.drag(3, 3, {{3, 4}, {4, 3}});
  EXPECT_TRUE(s.eventAt(3, 4, key));
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
}

TEST(EditorEvents, TheSecondTapTurnsAndADragDoesNot) {
  editorStage s;
  s.open(5, 5);
  s.place(lever, 2, 2);
  s.select(0, 4);  // empty ground
  s.ed->moved = false;
  s.ed->moveDone();
  s.drag(2, 2, {});
  EXPECT_EQ(s.eventAt(2, 2, lever)->rotation, 0);
  s.drag(2, 2, {});
  EXPECT_EQ(s.eventAt(2, 2, lever)->rotation, 1);
  s.drag(2, 2, {{3, 2}});
  EXPECT_EQ(s.eventAt(3, 2, lever)->rotation, 1);
  s.drag(3, 2, {});
  EXPECT_EQ(s.eventAt(3, 2, lever)->rotation, 2);
}

TEST(EditorEvents, LinksRefuseALoopAndFollowTheirTargetWhenItMoves) {
  editorStage s;
  s.open(6, 6);
  s.place(1067, 1, 1);  // a logic part links and can be linked to
  s.place(1068, 3, 3);
  s.select(1, 1);
  s.ed->linkToCell(3, 3);
  ASSERT_TRUE(s.eventAt(1, 1, 1067)->linkTarget);
  s.select(3, 3);
  s.ed->linkToCell(1, 1);
  EXPECT_FALSE(s.eventAt(3, 3, 1068)->linkTarget);  // B to A would close a loop
  s.drag(3, 3, {{4, 4}});
  localEvent* a = s.eventAt(1, 1, 1067);
  ASSERT_EQ(s.map().linkedEvent(*a), s.eventAt(4, 4, 1068));
  s.select(1, 1);
  s.ed->linkToCell(1, 1);  // linking to itself unlinks
  EXPECT_FALSE(s.eventAt(1, 1, 1067)->linkTarget);
}

TEST(EditorEvents, ErasingALinkedEventUnlinksItsSourcesAndUndoLinksThemAgain) {
  editorStage s;
  s.open(6, 6);
  s.place(door, 3, 3);
  for (int x : {0, 1, 2}) {
    s.place(lever, x, 1);
    s.ed->linkToCell(3, 3);
  }
  s.ed->eraseEventAt(3, 3);
  s.frames(1);
  EXPECT_FALSE(s.eventAt(3, 3, door));
  for (int x : {0, 1, 2}) EXPECT_FALSE(s.eventAt(x, 1, lever)->linkTarget) << x;
  s.ed->clickUndo();
  s.frames(1);
  localEvent* d = s.eventAt(3, 3, door);
  ASSERT_TRUE(d);
  for (int x : {0, 1, 2}) EXPECT_EQ(s.map().linkedEvent(*s.eventAt(x, 1, lever)), d) << x;
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
}

TEST(EditorEvents, StartAndGoalCannotBeErased) {
  editorStage s;
  s.open(5, 5);
  s.ed->editMode = 1;
  s.ed->eraseEventAt(0, 0);
  s.ed->eraseEventAt(4, 4);
  EXPECT_EQ(s.map().eventData.size(), 2u);
}

TEST(EditorEvents, ATargetIsChosenInsideTheMap) {
  editorStage s;
  s.open(6, 6);
  s.place(1013, 1, 1);  // a warp
  localEvent* w = s.eventAt(1, 1, 1013);
  ASSERT_EQ(w->targetx, editMapController::targetNotChosen);
  s.select(1, 1);
  s.ed->targetCell(9, 2);
  EXPECT_EQ(s.eventAt(1, 1, 1013)->targetx, editMapController::targetNotChosen);
  s.ed->targetCell(4, 2);
  EXPECT_EQ(s.eventAt(1, 1, 1013)->targetx, 4);
  EXPECT_EQ(s.eventAt(1, 1, 1013)->targety, 2);
}

}  // namespace
}  // namespace zmk::testing

namespace zmk::testing {
namespace {

// The markers only the editor shows (the catalogue names them "…Icon"), the start, the goal,
// the grid and the angel's ring.
TEST(EditorScene, TheEditorsOwnModelsExist) {
  editorStage s;
  std::vector<std::string> missing;
  for (const parts& p : s.ed->mapParts.partsList) {
    std::string name = p.resouce;
    bool marker = name.size() > 4 && (name.ends_with("Icon") || name.ends_with("icon") || name.ends_with("icon1"));
    if (p.mode == 0 || !marker) continue;
    int colours = std::max(1, p.color);
    for (int c = 0; c < colours; ++c)
      if (!s.scene.templates()->has(p.getEventResouce(c))) missing.push_back(p.getEventResouce(c));
  }
  for (const char* path : {"maker/grid", "monsters/circle"})
    if (!s.scene.templates()->has(path)) missing.push_back(path);
  std::string list;
  for (auto& m : missing) list += m + " ";
  EXPECT_TRUE(missing.empty()) << list;
}

}  // namespace
}  // namespace zmk::testing
