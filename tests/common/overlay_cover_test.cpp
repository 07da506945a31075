/*
 * Checks what hides a change of screen: the black cover with its connecting sheet, and the loading
 * panel that closes in and opens again. The timed tests load the real screen into a Stage, pass
 * callbacks that count their calls, and step time to points before and after each phase ends. Both
 * the sheet and the loading panel hold GM::blackScreenON while they are up and must release it at
 * the end. The remaining tests look at the tips shown during long waits and at the assets behind
 * them.
 */
#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "engine/ui/graphics.h"
#include "app/common/blackScreen.h"
#include "app/common/loadingPanel.h"
#include "overlay_fixture.h"

namespace zmk::testing {
namespace {

engine::Color coverColour(blackScreen& b) { return b.object().get<engine::ui::Image>()->color(); }

TEST(OverlayCover, TheConnectingSheetBlocksInvisiblyAndLeavesTheCoverBlack) {
  Stage s;
  auto& cover = s.screen<blackScreen>("screens/common/cover");
  int up = 0;
  cover.showConnecting([&] { ++up; });
  EXPECT_TRUE(GM::blackScreenON);
  // The sheet uses the cover's own image at alpha 0, so the screen below stays visible while
  // blackScreenON is set.
  EXPECT_EQ(coverColour(cover).a, 0.f);
  s.seconds(0.3f);
  EXPECT_EQ(up, 1);
  EXPECT_TRUE(cover.object().child("connect")->activeSelf());
  cover.hideConnecting();
  s.seconds(0.3f);
  EXPECT_FALSE(GM::blackScreenON);
  EXPECT_FALSE(cover.object().activeSelf());
  // Full black has to be back once the sheet is gone, since the image belongs to the cover that
  // the fades use.
  EXPECT_EQ(coverColour(cover), engine::Color(0.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(up, 1);
  cover.hideConnecting();  // nothing up: ends hidden all the same
  s.seconds(0.3f);
  EXPECT_FALSE(cover.object().activeSelf());
}

TEST(OverlayCover, AFadeCallsBackOnceAndTellsAWaitingBuild) {
  Stage s;
  gateStub& gate = s.gate();
  auto& cover = s.screen<blackScreen>("screens/common/cover");
  int made = 0;
  cover.show([&] { ++made; }, 0.5f);
  // After 0.3 s of the 0.5 s fade nothing may be reported yet; at 0.6 s the callback has run once
  // and nowBlack is set.
  s.seconds(0.3f);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(cover.nowBlack);
  s.seconds(0.3f);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(cover.nowBlack);
  cover.hide(0.2f);
  s.seconds(0.3f);
  EXPECT_EQ(made, 1);
  // Called without a callback, show() tells the gate instead. A count of exactly 1 also means that
  // the earlier fade with its own callback did not tell it.
  cover.show(0.2f);
  s.seconds(0.3f);
  EXPECT_EQ(gate.covered, 1);
}

TEST(OverlayLoading, OpensOnlyOnceClosedInAndItsMinimumTimeIsOver) {
  Stage s;
  auto& loading = s.screen<loadingPanel>("screens/common/loading");
  int shown = 0, opened = 0;
  loading.show([&] { ++shown; }, 1.5f);
  // The request is kept, not dropped: the panel opens by itself once it has closed in and the 1.5
  // s are over.
  loading.hide([&] { ++opened; });  // asked before it has closed in
  EXPECT_TRUE(GM::transitLock);
  EXPECT_TRUE(GM::blackScreenON);
  EXPECT_EQ(loading.tip, 0);  // 1.5 s shows no tip
  s.seconds(0.85f);
  EXPECT_TRUE(loading.showed);
  EXPECT_EQ(shown, 1);
  // The minimum time runs from show(): at 0.85 + 0.5 = 1.35 s it is not over, at 1.65 s it is. The
  // opening then gets another 0.85 s to finish.
  s.seconds(0.5f);
  EXPECT_FALSE(loading.showEndOver);
  s.seconds(0.3f);
  EXPECT_TRUE(loading.showEndOver);
  s.seconds(0.85f);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(GM::transitLock);
  EXPECT_FALSE(GM::blackScreenON);
  EXPECT_FALSE(loading.object().activeSelf());
}

TEST(OverlayLoading, ALongWaitShowsATipOfTheSide) {
  for (int side : {0, 1}) {
    Stage s;
    GM::nowMode = side;
    auto& loading = s.screen<loadingPanel>("screens/common/loading");
    // One show could land in the range by luck, so each side gets twenty. Side 0 must stay within
    // tips 1 to 11 and side 1 within 12 to 20.
    for (int i = 0; i < 20; ++i) {
      loading.show(nullptr);
      int first = side == 0 ? 1 : 12, last = side == 0 ? 11 : 20;
      EXPECT_GE(loading.tip, first);
      EXPECT_LE(loading.tip, last);
      engine::Object* text = loading.object().find("mask/panel/help/Text");
      // The texts are numbered from 308 on, so tip 1 reads tip308 and tip 20 reads tip327.
      EXPECT_EQ(text->get<engine::ui::Text>()->text, "tip" + std::to_string(loading.tip + 307));
      const auto& pictures = loading.object().find("mask/panel/help/im")->children();
      // A replaced picture may still be listed though it is no longer alive, so only live ones are
      // counted, and exactly one must remain.
      EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](engine::Object* o) { return o->alive(); }), 1);
      s.frame();
    }
    // The mode is global and would otherwise stay at 1 for the tests that follow.
    GM::nowMode = 0;
  }
}

// A tip whose scene is missing, or has no camera to take it with, would show an empty picture.
TEST(OverlayLoading, EveryTipHasAStageAndASceneWithItsCamera) {
  Stage s;
  // The tips of both sides form one unbroken range of numbers, so a single loop covers them; a new
  // tip needs both its tip and its scene asset under the same number.
  for (int n = loadingPanel::firstPlayTip; n <= loadingPanel::lastMakerTip; ++n) {
    SCOPED_TRACE(n);
    engine::Object* tip = s.add("helpView/tip" + std::to_string(n));
    ASSERT_NE(tip, nullptr);
    engine::Object* stage = tip->findDeep("stage");
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->get<engine::ui::Image>(), nullptr);
    engine::Object* set = s.scene.instantiate("helpView/scene" + std::to_string(n));
    ASSERT_NE(set, nullptr);
    auto* camera = set->getInChildren<engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->targetSize.x, 0);
    EXPECT_GT(set->getAllInChildren<engine::Model>(true).size(), 10u);  // more than the ground
  }
}

}  // namespace
}  // namespace zmk::testing
