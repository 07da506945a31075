/*
 * Drives panels, windows, the toast and the gold counter through the frames of a Stage and checks
 * what each action leaves behind. Two small subclasses record the calls their base classes make,
 * and BaseStage puts them on the canvas switched off, ready to be shown. Tests step time past the
 * end of an animation before they look at its result. Part of the open state lives in global GM
 * flags, which some tests set and clear by hand to stand for something lying over the panel.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphics.h"
#include "data/savedata.h"
#include "app/common/goldviewer.h"
#include "app/common/helpView.h"
#include "app/common/indicators.h"
#include "app/common/uiBase.h"
#include "overlay_fixture.h"

namespace zmk::testing {
namespace {

// A panel that records what the base tells it and closes on request.
class panel : public _UIbase {
public:
  std::vector<std::string> heard;
  void showDone() override { heard.push_back("showDone"); }
  void childShowEnd() override { heard.push_back("childShowEnd"); }
  void childHideStart() override { heard.push_back("childHideStart"); }
  void childHideEnd() override { heard.push_back("childHideEnd"); }
  // This is a request to close, not the closing itself: the panel has to call hide(), and hideDone
  // follows once it has slid out.
  void hideStart() override {
    heard.push_back("hideStart");
    hide();
  }
  void hideDone() override { heard.push_back("hideDone"); }
};

// Counts how often the window has finished opening and closing. Both overrides run the base
// version first, so the base's own bookkeeping in these hooks is kept.
class window : public _WINbase {
public:
  int shown = 0, hidden = 0;
  void showDone() override {
    _WINbase::showDone();
    ++shown;
  }
  void hideDone() override {
    _WINbase::hideDone();
    ++hidden;
  }
};

struct BaseStage : Stage {
  // The object is made active, fitted out and only then switched off, as a screen is before its
  // first show. sceneID is the number the back inputs compare with the current screen.
  template <class T>
  T& make(const std::string& name, int id) {
    engine::Object& o = scene.create(name, canvas);
    o.add<engine::ui::RectTransform>().stretch();
    T& t = o.add<T>();
    t.sceneID = id;
    o.setActive(false);
    return t;
  }
};

TEST(OverlayBase, APanelSlidesOverItsParentAndTellsItWhatHappens) {
  BaseStage s;
  panel& below = s.make<panel>("below", 1);
  panel& above = s.make<panel>("above", 2);
  below.object().setActive(true);
  above.setParent(&below.object());
  above.show();
  above.show();  // dropped while the first animates
  EXPECT_TRUE(GM::transitLock);
  EXPECT_TRUE(GM::uibaseON);
  // No frame has run yet, and the panel already stands one screen width to the right, from where
  // it slides to 0.
  EXPECT_FLOAT_EQ(above.object().local().position.x, GM::ScreenWidth);
  s.seconds(0.25f);
  EXPECT_FALSE(GM::transitLock);
  EXPECT_FALSE(below.object().activeSelf());
  EXPECT_FLOAT_EQ(above.object().local().position.x, 0.f);
  EXPECT_EQ(below.heard, std::vector<std::string>{"childShowEnd"});
  EXPECT_EQ(above.heard, std::vector<std::string>{"showDone"});
  // A single select sound for two calls of show() tells that the second was dropped before it
  // played anything.
  EXPECT_EQ(std::count(s.played.begin(), s.played.end(), se::select), 1);

  // Escape reaches the panel only while the current screen equals its sceneID, here 2.
  services::toScene(2);
  s.key("Escape");
  // The parent is switched on as the slide out begins, because the leaving panel uncovers it;
  // childHideEnd comes only when the slide is over.
  EXPECT_TRUE(below.object().activeSelf());
  s.seconds(0.25f);
  EXPECT_FALSE(above.object().activeSelf());
  EXPECT_FALSE(GM::uibaseON);
  EXPECT_EQ(below.heard, (std::vector<std::string>{"childShowEnd", "childHideStart", "childHideEnd"}));
  EXPECT_EQ(above.heard, (std::vector<std::string>{"showDone", "hideStart", "hideDone"}));
  EXPECT_EQ(std::count(s.played.begin(), s.played.end(), se::slideOut), 1);
}

TEST(OverlayBase, BackInputsActOnlyForTheCurrentScreenWithNothingOverIt) {
  BaseStage s;
  gateStub& gate = s.gate();
  panel& p = s.make<panel>("panel", 1);
  p.object().setActive(true);
  window& w = s.make<window>("window", 3);
  services::toScene(1);
  struct Case {
    bool win, dialogue, cover;
    int scene;
    bool closes;
  };
  // Each of the first four rows holds one thing that keeps Back from acting: an open window, a
  // dialogue, a cover, or a current screen of 2 while the panel's is 1. The last row has none of
  // them and closes.
  for (const Case& c : std::vector<Case>{{true, false, false, 1, false},
                                         {false, true, false, 1, false},
                                         {false, false, true, 1, false},
                                         {false, false, false, 2, false},
                                         {false, false, false, 1, true}}) {
    GM::winbaseON = c.win, gate.dialogueON = c.dialogue, GM::blackScreenON = c.cover;
    services::toScene(c.scene);
    p.heard.clear();
    s.key("Z");
    EXPECT_EQ(!p.heard.empty(), c.closes) << c.win << c.dialogue << c.cover << c.scene;
    // Lets a slide out finish before the panel is switched on again for the next row; otherwise
    // its end could switch the panel off in the middle of that row.
    s.seconds(0.25f);
    p.object().setActive(true);
  }
  GM::winbaseON = false, GM::blackScreenON = false, gate.dialogueON = false;

  // The window: Escape while it is the current screen closes it.
  w.show();
  s.seconds(0.25f);
  EXPECT_TRUE(w.nowshow);
  EXPECT_TRUE(GM::nowOpenWin && GM::winbaseON);
  services::toScene(3);
  // A dialogue over the window takes Escape away from it. The same key closes the window as soon
  // as the dialogue is gone.
  gate.dialogueON = true;
  s.key("Escape");
  s.seconds(0.25f);
  EXPECT_TRUE(w.object().activeSelf());
  gate.dialogueON = false;
  s.key("Escape");
  s.seconds(0.25f);
  EXPECT_FALSE(w.object().activeSelf());
  EXPECT_FALSE(GM::nowOpenWin || GM::winbaseON);
  EXPECT_EQ(w.hidden, 1);
}

TEST(OverlayBase, ImmediateWindowsKeepTheOpenFlag) {
  BaseStage s;
  window& w = s.make<window>("window", 3);
  // The immediate pair plays no sound and leaves winbaseON alone, yet still runs showDone and
  // hideDone. nowOpenWin outlasts hideImmediate, so code reading that flag afterwards still sees
  // an open window.
  w.showImmediate();
  EXPECT_TRUE(GM::nowOpenWin);
  EXPECT_FALSE(GM::winbaseON);
  w.hideImmediate();
  EXPECT_TRUE(GM::nowOpenWin);
  EXPECT_FALSE(w.object().activeSelf());
  EXPECT_EQ(w.shown, 1);
  EXPECT_EQ(w.hidden, 1);
  EXPECT_TRUE(s.played.empty());
}

// A drag of the first touch across the screen, in pixels at 100 dots per inch.
void drag(Stage& s, glm::vec2 from, glm::vec2 step, int steps) {
  s.frame({Stage::mouse(from, SDL_MOUSEBUTTONDOWN)});
  glm::vec2 at = from;
  // One motion per frame, so the panel follows the path and not just its end. The release repeats
  // the last position and adds no movement.
  for (int i = 0; i < steps; ++i) {
    at += step;
    s.frame({Stage::mouse(at, SDL_MOUSEMOTION)});
  }
  s.frame({Stage::mouse(at, SDL_MOUSEBUTTONUP)});
}

TEST(OverlayBase, ASteadySwipeRightClosesAPanelAndAVerticalOneSpringsBack) {
  BaseStage s;
  panel& p = s.make<panel>("panel", 1);
  p.object().setActive(true);
  drag(s, {100, 500}, {4, 0}, 10);  // 0.4 inch level
  EXPECT_EQ(p.heard, std::vector<std::string>{"hideStart"});
  s.seconds(0.25f);

  // The first swipe closed the panel, so it is switched on and put back at 0 by hand.
  p.object().setActive(true);
  p.object().local().position = engine::Vec3(0.f);
  p.heard.clear();
  // Each step goes as far down as across. Nothing is asked to close, and the panel is back at 0
  // within 0.2 s of the release.
  drag(s, {100, 500}, {4, 4}, 10);  // turns vertical
  EXPECT_TRUE(p.heard.empty());
  s.seconds(0.2f);
  EXPECT_NEAR(p.object().local().position.x, 0.f, 0.01f);

  // Five steps of 10 pixels begin the swipe and seven of 100 follow. The pointer travels 750
  // pixels while the panel stops at 300.
  s.frame({Stage::mouse({0, 500}, SDL_MOUSEBUTTONDOWN)});
  for (int x = 10; x <= 50; x += 10) s.frame({Stage::mouse({float(x), 500}, SDL_MOUSEMOTION)});
  for (int x = 150; x <= 750; x += 100) s.frame({Stage::mouse({float(x), 500}, SDL_MOUSEMOTION)});
  EXPECT_FLOAT_EQ(p.object().local().position.x, 300.f);  // a panel dragged far stops there
  s.frame({Stage::mouse({750, 500}, SDL_MOUSEBUTTONUP)});
  s.seconds(0.3f);

  p.heard.clear();
  p.object().setActive(true);
  // The same level swipe that closed the panel at the start must do nothing while a window counts
  // as open.
  GM::nowOpenWin = true;
  drag(s, {100, 500}, {4, 0}, 10);
  EXPECT_TRUE(p.heard.empty());
  GM::nowOpenWin = false;
}

TEST(OverlayToast, AReplacementSlidesInOnceTheFirstIsOutAndStaysItsOwnTime) {
  Stage s;
  auto& toast = s.screen<helpView>("screens/common/toast");
  toast.show("first", 5.f);
  s.seconds(0.5f);
  EXPECT_FLOAT_EQ(toast.object().local().position.y, 200.f);
  // The first toast is still standing, so the second waits behind changeNext until the first has
  // slid out; only then does the text change.
  toast.show("second", 3.f);
  EXPECT_TRUE(toast.changeNext);
  s.seconds(0.25f);
  engine::ui::Text* text = toast.object().find("Text")->get<engine::ui::Text>();
  EXPECT_EQ(text->text, "second");
  // The parts are 0.2 s to slide in, 2.1 s to stay and 0.1 s of the way out, so the height must
  // already have dropped below 200.
  s.seconds(0.2f + 2.1f + 0.1f);
  EXPECT_LT(toast.object().local().position.y, 200.f);  // sliding out after 2.1 s, not 3
  s.seconds(0.3f);
  EXPECT_FALSE(toast.object().activeSelf());
  EXPECT_FALSE(toast.nowshow);

  toast.show("third");
  s.seconds(0.1f);
  toast.show("fourth");
  toast.hideImmediately();  // what every panel's hide does: the replacement is dropped
  s.seconds(0.5f);
  EXPECT_FALSE(toast.object().activeSelf());
  EXPECT_EQ(text->text, "");
}

TEST(OverlayGold, AGainRisesAsALabelAndNothingForNone) {
  Stage s;
  // The save data is global, so it starts fresh with a known 5 gold to make the sums below exact.
  MyData = savedata::fresh();
  MyData.gold = 5;
  engine::Object* counter = s.add("ui/gold");
  ASSERT_NE(counter, nullptr);
  auto& gold = *counter->get<goldviewer>();
  size_t before = counter->children().size();
  // Neither zero nor a negative gain may add a label or touch the gold; taking gold away is the
  // job of reduceGold.
  gold.addMyGold(0);
  gold.addMyGold(-3);
  EXPECT_EQ(counter->children().size(), before);
  EXPECT_EQ(MyData.gold, 5);
  gold.addMyGold(120);
  // 5 + 120 makes 125, shown with leading zeros to nine digits. The label shows only the gain.
  EXPECT_EQ(MyData.gold, 125);
  EXPECT_EQ(counter->find("info")->get<engine::ui::Text>()->text, "000000125");
  ASSERT_EQ(counter->children().size(), before + 1);
  engine::Object* label = counter->children().back();
  EXPECT_EQ(label->find("Text")->get<engine::ui::Text>()->text, "+120");
  // The label removes itself, which would leave the raw pointer dangling. The handle turns empty
  // instead and can still be asked after 0.3 + 0.35 = 0.65 s.
  engine::Handle<engine::Object> held(label);
  s.seconds(0.3f);
  EXPECT_GT(label->local().position.y, 56.f);
  s.seconds(0.35f);
  EXPECT_FALSE(held);
  // Taking 500 from 125 stops at 0 and does not go negative.
  gold.reduceGold(500);
  EXPECT_EQ(MyData.gold, 0);
  EXPECT_EQ(counter->find("info")->get<engine::ui::Text>()->text, "000000000");
}

// The threshold is 0.35 of the dots per inch: 100 gives 35 and 200 gives 70. A half goes to the
// even neighbour, so 38.5 becomes 38 where plain rounding up would give 39.
TEST(OverlayWidgets, DragThresholdFollowsTheDensity) {
  EXPECT_EQ(PhysicalDragThreshold::thresholdFor(100.f), 35.f);
  EXPECT_EQ(PhysicalDragThreshold::thresholdFor(200.f), 70.f);
  EXPECT_EQ(PhysicalDragThreshold::thresholdFor(110.f), 38.f);  // 38.5 to the even one
  EXPECT_EQ(PhysicalDragThreshold::thresholdFor(130.f), 46.f);  // 45.5 likewise
}

}  // namespace
}  // namespace zmk::testing
