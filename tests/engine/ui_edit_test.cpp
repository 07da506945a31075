/*
 * These tests drive a text buffer and a scroll model directly, with no scene or window. The
 * editing tests check that moves, deletes and limits work in whole characters even though the
 * caret is a byte offset. The scroll tests feed fixed 1/60 s drags, release, then step until
 * motion stops, so results don't depend on real time.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_motion.h"
#include "engine/ui/text_edit.h"

using namespace engine::ui;

TEST(UiEdit, InsertsDeletesAndMovesByCharacters) {
  TextEdit e;
  e.insert("héllo");
  // The caret counts bytes: é takes two in UTF-8, so five characters end at 6.
  EXPECT_EQ(e.caret(), 6u);
  e.moveLeft(false);
  e.moveLeft(false);
  e.insert("日本");
  EXPECT_EQ(e.text(), "hél日本lo");
  EXPECT_TRUE(e.backspace());
  EXPECT_EQ(e.text(), "hél日lo");
  e.moveHome(false);
  e.moveRight(false);
  // The caret stands after "h"; both bytes of é must go together, or the text would stop being
  // valid UTF-8.
  EXPECT_TRUE(e.deleteForward());
  EXPECT_EQ(e.text(), "hl日lo");
  e.moveHome(false);
  EXPECT_FALSE(e.backspace());
  e.moveEnd(false);
  EXPECT_FALSE(e.deleteForward());
  // Control characters and line breaks of a one-line field are dropped; bad bytes repaired.
  e.setText("a\tb\nc\x01\xFF");
  EXPECT_EQ(e.text(), "abc\uFFFD");
}

TEST(UiEdit, SelectionIsReplacedAndCanBeExtendedBothWays) {
  TextEdit e;
  e.setText("dungeon maker");
  e.moveHome(false);
  for (int i = 0; i < 7; ++i) e.moveRight(true);
  EXPECT_EQ(e.selectedText(), "dungeon");
  e.insert("cave");
  EXPECT_EQ(e.text(), "cave maker");
  EXPECT_FALSE(e.hasSelection());
  e.moveEnd(false);
  e.moveLeft(true);
  e.moveLeft(true);
  EXPECT_EQ(e.selectedText(), "er");
  e.moveLeft(false);  // collapses to the selection's start
  // "cave maker" is 10 bytes long and the selection "er" starts at 8.
  EXPECT_EQ(e.caret(), 8u);
  e.selectAll();
  EXPECT_TRUE(e.backspace());
  EXPECT_EQ(e.text(), "");
  e.setText("abc");
  e.placeCaret(1, false);
  e.placeCaret(3, true);
  EXPECT_EQ(e.selectedText(), "bc");
}

TEST(UiEdit, LimitCountsCharactersAndCutsWhatPasses) {
  TextEdit e;
  e.setLimit(5);
  // Five of the nine characters fit, so the insert still returns true; it returns false once
  // nothing fits.
  EXPECT_TRUE(e.insert("ダンジョンメーカー"));
  EXPECT_EQ(e.text(), "ダンジョン");
  EXPECT_FALSE(e.insert("x"));
  e.moveLeft(true);  // a selected character makes room for one
  EXPECT_TRUE(e.insert("xy"));
  EXPECT_EQ(e.text(), "ダンジョx");
  e.setText("abcdefgh");
  EXPECT_EQ(e.text(), "abcde");
  e.setLimit(3);
  EXPECT_EQ(e.text(), "abc");
  EXPECT_LE(e.caret(), e.text().size());
}

TEST(UiEdit, MasksAndShowsTheCompositionAtTheCaret) {
  TextEdit e;
  e.setText("pw");
  EXPECT_EQ(e.display(true), "\u2022\u2022");
  e.moveLeft(false);
  e.setComposition("にほ", 2);
  size_t caret = 0;
  EXPECT_EQ(e.display(false, &caret), "pにほw");
  // The display caret counts characters, unlike caret(): one for "p" and two for the composition,
  // where bytes would give 7.
  EXPECT_EQ(caret, 3u);
  EXPECT_EQ(e.display(true), "\u2022\u2022\u2022\u2022");
  EXPECT_EQ(e.text(), "pw");  // nothing is committed yet
  e.setComposition("", 0);
  e.insert("日本");
  EXPECT_EQ(e.text(), "p日本w");
  TextEdit multi;
  multi.setMultiline(true);
  multi.insert("a\r\nb");
  EXPECT_EQ(multi.text(), "a\nb");
}

TEST(UiScroll, ThrowCoastsAndSettlesWithoutPassingAnEdge) {
  ScrollMotion m;
  m.setBounds(0.f, 1000.f);
  m.viewSize = 400.f;
  m.beginDrag();
  // 30 units in 1/60 s is 1800 units a second, well over the 1000 checked after release.
  for (int i = 0; i < 5; ++i) m.drag(30.f, 1.f / 60.f);  // a quick flick
  m.endDrag();
  float released = m.position();
  EXPECT_GT(m.velocity(), 1000.f);
  int frames = 0;
  while (m.moving() && frames < 60 * 10) m.step(1.f / 60.f), ++frames;
  EXPECT_FALSE(m.moving());
  EXPECT_LT(frames, 60 * 5);
  EXPECT_GT(m.position(), released + 200.f);  // it coasted
  EXPECT_LE(m.position(), 1000.f);
}

TEST(UiScroll, PullPastAnEdgeFollowsLessAndSpringsBack) {
  ScrollMotion m;
  m.setBounds(0.f, 500.f);
  m.viewSize = 400.f;
  m.beginDrag();
  // The pulls add up to 400 units, but the position has to stay within 240 of the edge.
  for (int i = 0; i < 10; ++i) m.drag(-40.f, 1.f / 60.f);
  EXPECT_LT(m.position(), 0.f);
  EXPECT_GT(m.position(), -400.f * 0.6f);  // the rubber band
  m.endDrag();
  int frames = 0;
  while (m.moving() && frames < 600) m.step(1.f / 60.f), ++frames;
  EXPECT_EQ(m.position(), 0.f);
  EXPECT_LT(frames, 60);

  // A throw into the far edge ends resting on it.
  m.setPosition(450.f);
  m.beginDrag();
  // Unhindered, 450 plus four drags of 40 would reach 610, past the edge at 500.
  for (int i = 0; i < 4; ++i) m.drag(40.f, 1.f / 60.f);
  m.endDrag();
  frames = 0;
  while (m.moving() && frames < 600) m.step(1.f / 60.f), ++frames;
  EXPECT_EQ(m.position(), 500.f);

  // Without elastic edges the content never leaves its range.
  ScrollMotion hard;
  hard.elastic = false;
  hard.setBounds(0.f, 100.f);
  hard.beginDrag();
  hard.drag(-50.f, 0.016f);
  EXPECT_EQ(hard.position(), 0.f);
}
