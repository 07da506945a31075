/*
 * Plays scripted edits into a map editor and checks what undo puts back. Strokes, placed events,
 * drags and erasures become steps in undoData, with undoId as the position among them, and
 * clickUndo walks back one step a press. The tests then read the map, the sounds played, the shown
 * events and the card's permit flag. Changes of text or colour leave no step, so undo neither
 * reverts them nor lets the map become publishable past them.
 */
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

constexpr int lever = 1001, sign = 1060;

// The map as the undo test compares it: terrain and every event's stored fields.
std::string fingerprint(const mapDataLocal& m) {
  std::string out;
  for (uint16_t v : m.mapchip) out += std::to_string(v) + ",";
  std::vector<std::string> events;
  for (const localEvent& e : m.eventData) {
    // The target is written as map and event id, not as a pointer, so an event that undo has built
    // anew still compares equal.
    std::string link =
        e.linkTarget ? std::to_string(e.linkTarget->mapid) + ":" + std::to_string(e.linkTarget->id) : "-";
    events.push_back(fmt::format("{}@{},{} r{} c{} t{},{} i{} n{} l{} {}|{}", e.id, e.x, e.y, e.rotation, e.color,
                                 e.targetx, e.targety, e.initposition, e.content, link, e.message ? *e.message : "",
                                 e.message2 ? *e.message2 : ""));
  }
  // Sorted, because an event brought back by undo may stand elsewhere in eventData, and that order
  // is not part of the comparison.
  std::sort(events.begin(), events.end());
  for (auto& e : events) out += e + ";";
  return out;
}

TEST(EditorUndo, FiftyOneEditsKeepTheFirstAndTheLastPressOnlySounds) {
  editorStage s;
  s.open(8, 8);
  // Each stroke paints a cell of its own: edit i lands on mapchip[i], so i = 50 is x 2, y 6, or 6
  // * 8 + 2. The chip runs through 2, 3 and 4 and so never equals the empty 0.
  for (int i = 0; i < 51; ++i) s.stroke(2 + i % 3, {{i % 8, i / 8}});
  EXPECT_EQ(s.ed->undoData.size(), 50u);
  EXPECT_EQ(s.ed->undoId, 50);
  for (int i = 0; i < 50; ++i) s.ed->clickUndo();
  s.frames(1);
  EXPECT_NE(s.map().mapchip[0], 0);  // the first edit stays
  for (size_t c = 1; c < 51; ++c) EXPECT_EQ(s.map().mapchip[c], 0) << c;
  std::string before = fingerprint(s.map());
  s.played.clear();
  s.ed->clickUndo();
  EXPECT_EQ(fingerprint(s.map()), before);
  EXPECT_EQ(s.played, std::vector<int>{70});
}

TEST(EditorUndo, ANewEditDropsTheUndoneSteps) {
  editorStage s;
  s.open(5, 5);
  s.stroke(2, {{0, 1}});
  s.stroke(2, {{1, 1}});
  s.stroke(2, {{2, 1}});
  s.ed->clickUndo();
  s.ed->clickUndo();
  s.stroke(3, {{3, 3}});
  ASSERT_EQ(s.ed->undoData.size(), 2u);
  s.ed->clickUndo();
  // On a map 5 wide index 18 is cell 3,3 (3 * 5 + 3), the newest edit; index 5 is cell 0,1, the
  // one stroke left standing before it.
  EXPECT_EQ(s.map().mapchip[18], 0);
  EXPECT_NE(s.map().mapchip[5], 0);
  s.ed->clickUndo();
  EXPECT_EQ(s.map().mapchip[5], 0);
}

TEST(EditorUndo, EveryUndoMarksTheMapChangedAndRestoresThePublishableFlag) {
  editorStage s;
  s.open(5, 5);
  s.ed->card.permit = true;  // as after a cleared test play
  s.stroke(2, {{1, 1}});
  EXPECT_FALSE(s.ed->card.permit);
  ASSERT_TRUE(s.ed->save());
  EXPECT_FALSE(s.ed->lastModify);
  s.ed->clickUndo();
  EXPECT_TRUE(s.ed->lastModify);
  EXPECT_TRUE(s.ed->card.permit);
}

TEST(EditorUndo, NoUndoMakesAMapPublishableAfterAColourOrTextChange) {
  editorStage s;
  s.open(5, 5);
  s.ed->card.permit = true;
  s.place(sign, 2, 2);
  s.eventAt(2, 2, sign)->message = std::string("read me");
  s.ed->markEdited();  // a text change: an edit without a step
  s.ed->clickUndo();
  EXPECT_FALSE(s.ed->card.permit);
  // The same when a recorded edit follows the text before the undo.
  s.ed->card.permit = true;
  s.ed->undoData.clear();
  s.ed->undoId = 0;
  s.stroke(2, {{0, 1}});
  s.ed->markEdited();  // a colour change
  s.stroke(2, {{1, 1}});
  s.ed->clickUndo();
  s.ed->clickUndo();
  EXPECT_FALSE(s.ed->card.permit);
}

TEST(EditorUndo, UndoingEveryStepBackToAClearedVersionMakesItPublishableAgain) {
  editorStage s;
  s.open(5, 5);
  s.ed->card.permit = true;
  // One stroke over two cells is a single step, so with the place, the drag and the erasure four
  // undos reach the start.
  s.stroke(2, {{0, 1}, {1, 1}});
  s.place(lever, 3, 3);
  s.drag(3, 3, {{3, 2}});
  s.ed->eraseEventAt(3, 2);
  for (int i = 0; i < 4; ++i) s.ed->clickUndo();
  EXPECT_TRUE(s.ed->card.permit);
}

TEST(EditorUndo, UndoingAChangeKeepsTheColourAndTextsSetSince) {
  editorStage s;
  s.open(5, 5);
  s.place(sign, 2, 2);
  s.drag(2, 2, {});
  s.drag(2, 2, {});  // the second tap turns it: a changed step
  ASSERT_EQ(s.eventAt(2, 2, sign)->rotation, 1);
  localEvent* e = s.eventAt(2, 2, sign);
  e->message = std::string("later text");
  e->color = 1;
  s.ed->clickUndo();
  e = s.eventAt(2, 2, sign);
  EXPECT_EQ(e->rotation, 0);
  EXPECT_EQ(*e->message, "later text");
  EXPECT_EQ(e->color, 1);
}

TEST(EditorUndo, TwoDragsAreUndoneOneCellAtATime) {
  editorStage s;
  s.open(6, 6);
  s.place(lever, 1, 1);
  s.drag(1, 1, {{2, 1}});
  s.drag(2, 1, {{3, 1}});
  s.ed->clickUndo();
  s.frames(1);
  EXPECT_TRUE(s.eventAt(2, 1, lever));
  s.ed->clickUndo();
  s.frames(1);
  EXPECT_TRUE(s.eventAt(1, 1, lever));
  EXPECT_EQ(s.shownEvents(), s.expectedEvents());
}

TEST(EditorUndo, AnErasedEventComesBackWhole) {
  editorStage s;
  s.open(6, 6);
  s.place(1013, 1, 1);  // a warp with a target
  s.select(1, 1);
  s.ed->targetCell(4, 4);
  localEvent* w = s.eventAt(1, 1, 1013);
  // These fields are set so that one lost on the way back would change the fingerprint.
  w->rotation = 3;
  w->content = 2;
  w->initposition = true;
  w->message = std::string("far");
  std::string before = fingerprint(s.map());
  s.ed->eraseEventAt(1, 1);
  s.ed->clickUndo();
  s.frames(1);
  EXPECT_EQ(fingerprint(s.map()), before);
}

}  // namespace
}  // namespace zmk::testing
