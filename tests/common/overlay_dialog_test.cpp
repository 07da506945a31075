#include <gtest/gtest.h>

#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "data/ngword.h"
#include "app/common/dialog.h"
#include "app/common/messageView.h"
#include "overlay_fixture.h"

namespace zmk::testing {
namespace {

const std::string marker(dialog::pageMarker);

std::string comment(dialog& d) { return d.object().find("waku/comment")->get<engine::ui::Text>()->text; }
engine::ui::Field& field(dialog& d) { return *d.object().find("waku/input")->get<engine::ui::Field>(); }

struct DialogStage : Stage {
  dialog& box = screen<dialog>("screens/common/dialog");
  messageView& speech = screen<messageView>("screens/common/message");
  std::vector<bool> answers;
  std::vector<std::string> texts;
  dialog::dialogCallback answer() {
    return [this](bool ok) { answers.push_back(ok); };
  }
  dialog::dialogCallbackInput typed() {
    return [this](const std::string& t) { texts.push_back(t); };
  }
  bool open() const { return box.object().activeSelf(); }
  void settle() { seconds(0.3f); }
};

TEST(OverlayDialog, OkOnlyPages) {
  struct Case {
    std::string text;
    std::vector<std::string> pages;
  };
  for (const Case& c : std::vector<Case>{
           {"A" + marker + "B" + marker + marker, {"A", "B"}},
           {"A" + marker + "B", {"A" + marker + "B"}},  // fewer than four parts: one page, marker and all
           {marker + "B" + marker + "C" + marker + "D", {}},
           {"A" + marker + "B" + marker + "C" + marker + "D" + marker + "E", {"A", "B", "C", "D"}},
       })
    EXPECT_EQ(dialog::okPages(c.text), c.pages) << c.text;
}

TEST(OverlayDialog, OkOnlyTextStepsThroughItsPagesAndAnswersTrue) {
  DialogStage s;
  s.box.view(s.answer(), "A" + marker + "B" + marker + marker, "");
  s.settle();
  EXPECT_EQ(comment(s.box), "A");
  EXPECT_EQ(s.scene.time().timeScale, 0.f);
  EXPECT_EQ(services::scene(), screen::dialog);
  s.key("Escape");  // cancel inputs act as OK on an OK-only text
  s.settle();
  EXPECT_TRUE(s.open());
  EXPECT_EQ(comment(s.box), "B");
  EXPECT_TRUE(s.answers.empty());
  s.box.clickOK();
  s.box.clickOK();  // a second press after a button was taken is ignored
  s.settle();
  EXPECT_FALSE(s.open());
  EXPECT_EQ(s.answers, std::vector<bool>{true});
  EXPECT_EQ(s.scene.time().timeScale, 1.f);
  EXPECT_EQ(services::scene(), 0);
}

TEST(OverlayDialog, PressesBeforeTheOpeningHasEndedAreIgnored) {
  DialogStage s;
  s.box.view(s.answer(), "Leave?");
  s.box.clickOK();
  s.settle();
  EXPECT_TRUE(s.open());
  s.tap(s.box.object().find("waku/CANCEL"));
  s.settle();
  EXPECT_EQ(s.answers, std::vector<bool>{false});
}

TEST(OverlayDialog, FreezesTimeAndGivesBackTheScaleAndTheGateItFound) {
  DialogStage s;
  gateStub& gate = s.gate();
  gate.nowPlaying = true;
  s.scene.time().timeScale = 0.5f;
  s.box.view(s.answer(), "Leave?");
  EXPECT_FALSE(gate.nowPlaying);
  EXPECT_TRUE(gate.dialogueON);
  s.settle();
  EXPECT_EQ(s.scene.time().timeScale, 0.f);
  s.key("Return");
  s.settle();
  EXPECT_EQ(s.answers, std::vector<bool>{true});
  EXPECT_EQ(s.scene.time().timeScale, 0.5f);
  EXPECT_TRUE(gate.nowPlaying);
  EXPECT_FALSE(gate.dialogueON);
  EXPECT_EQ(gate.endDelays, 1);
  EXPECT_EQ(gate.motionCleared, 1);
}

TEST(OverlayDialog, FourPagesComeBackJoinedWhicheverTabIsSelected) {
  DialogStage s;
  s.box.viewInput(s.typed(), "", "a" + marker + "b" + marker + "c" + marker + "d", 150, false);
  s.settle();
  EXPECT_EQ(field(s.box).text(), "a");
  ASSERT_TRUE(s.tap(s.box.object().find("waku/page/p1")));
  EXPECT_EQ(field(s.box).text(), "b");
  field(s.box).setText("B!");
  ASSERT_TRUE(s.tap(s.box.object().find("waku/page/p2")));
  EXPECT_EQ(s.box.object().find("waku/page/p2")->get<engine::ui::Image>()->color(), GM::COL_BLUE);
  EXPECT_EQ(s.box.object().find("waku/page/p1")->get<engine::ui::Image>()->color(), GM::COL_GRAY);
  field(s.box).setText("C!");
  ASSERT_TRUE(s.tap(s.box.object().find("waku/OK")));
  s.settle();
  EXPECT_EQ(s.texts, std::vector<std::string>{"a" + marker + "B!" + marker + "C!" + marker + "d"});

  // A single text right after: the typed text alone, from the first page.
  s.box.viewInput(s.typed(), "", "Hero", 20, true);
  s.settle();
  EXPECT_FALSE(s.box.object().find("waku/page")->activeSelf());
  field(s.box).setText("Rin");
  s.box.clickOK();
  s.settle();
  EXPECT_EQ(s.texts.back(), "Rin");
}

TEST(OverlayDialog, CancelGivesBackTheTextItWasGiven) {
  DialogStage s;
  std::string given = "a" + marker + "b" + marker + marker;
  s.box.viewInput(s.typed(), "", given, 150, false);
  s.settle();
  field(s.box).setText("changed");
  s.box.clickTab(3);
  field(s.box).setText("also");
  s.box.clickCancel();
  s.settle();
  EXPECT_EQ(s.texts, std::vector<std::string>{given});
}

TEST(OverlayDialog, AForbiddenWordOnAnyPageKeepsTheDialogOpenAndSaysSo) {
  DialogStage s;
  s.box.viewInput(s.typed(), "", "fine" + marker + marker + marker, 150, false);
  s.settle();
  s.box.clickTab(3);
  field(s.box).setText("see www.example.com");
  s.box.clickOK();
  s.settle();
  EXPECT_TRUE(s.open());
  EXPECT_TRUE(s.texts.empty());
  EXPECT_TRUE(s.speech.object().activeSelf());
  EXPECT_EQ(s.speech.shownText(), "msg336");
  // Keys go to the speech window over the dialog, not to the dialog.
  s.key("Return");
  s.settle();
  EXPECT_FALSE(s.speech.object().activeSelf());
  EXPECT_TRUE(s.open());
  EXPECT_EQ(services::scene(), screen::dialog);
  field(s.box).setText("see you");
  s.box.clickOK();
  s.settle();
  EXPECT_EQ(s.texts, std::vector<std::string>{"fine" + marker + marker + marker + "see you"});
}

TEST(OverlayDialog, LettersTypeWhileTheFieldHasTheFocus) {
  DialogStage s;
  s.box.viewInput(s.typed(), "", "", 20, true);
  s.settle();
  ASSERT_TRUE(s.tap(s.box.object().find("waku/input")));
  ASSERT_TRUE(s.ui.typing());
  s.input.startTyping({0, 0, 1, 1});
  s.key("X");  // OK's letter, but it only types
  s.key("Z");  // Cancel's letter, likewise
  s.settle();
  EXPECT_TRUE(s.open());
  s.key("Escape");  // leaves the field
  s.key("Escape");  // and then cancels
  s.settle();
  EXPECT_FALSE(s.open());
  EXPECT_EQ(s.texts, std::vector<std::string>{""});
}

}  // namespace
}  // namespace zmk::testing

namespace zmk::testing {
namespace {

TEST(OverlayDialog, AReplacementWhileOpenGivesBackWhatTheFirstOpeningFound) {
  DialogStage s;
  gateStub& gate = s.gate();
  gate.nowPlaying = true;
  s.scene.time().timeScale = 0.5f;
  services::toScene(4);
  s.box.view(s.answer(), "First?");
  s.settle();
  s.box.view(s.answer(), "Second?");  // replaces the content while open
  s.settle();
  EXPECT_EQ(comment(s.box), "Second?");
  s.box.clickOK();
  s.settle();
  EXPECT_EQ(s.answers, std::vector<bool>{true});
  EXPECT_EQ(s.scene.time().timeScale, 0.5f);
  EXPECT_TRUE(gate.nowPlaying);
  EXPECT_FALSE(gate.dialogueON);
  EXPECT_EQ(services::scene(), 4);
}

// The two overlays as the game stacks them: the dialog drawn over the speech window, so that
// its buttons can be tapped while the window is up, whichever of them opened first.
struct StackedStage : Stage {
  messageView& speech = screen<messageView>("screens/common/message");
  dialog& box = screen<dialog>("screens/common/dialog");
  std::vector<bool> answers;
  void settle() { seconds(0.3f); }
  void closeSpeech() {
    while (speech.object().activeSelf()) {
      speech.clickMe();  // a typed page completes first, then the window closes
      settle();
    }
  }
};

// Whichever of the two closes first, the scale, the gate and the keys come back as they were
// before the first opened; in between, the one still up keeps its own.
TEST(OverlayDialog, TheOverlaysGiveBackWhatTheFirstFoundInEitherOrderOfClosing) {
  struct Case {
    const char* name;
    bool speechFirst;   // the speech window opened first, the dialog after it
    bool typed;         // the window types (game time runs) rather than shows a plain text
    bool dialogCloses;  // the dialog closes first, the window second
  };
  for (const Case& c : std::vector<Case>{
           {"a plain text after the dialog, the dialog closing first", false, false, true},
           {"a typed text after the dialog, the dialog closing first", false, true, true},
           {"a plain text after the dialog, the text closing first", false, false, false},
           {"the dialog after a typed text, the text closing first", true, true, false},
       }) {
    SCOPED_TRACE(c.name);
    StackedStage s;
    gateStub& gate = s.gate();
    gate.nowPlaying = true;
    s.scene.time().timeScale = 0.5f;
    services::toScene(14);
    auto openSpeech = [&] {
      if (c.typed)
        s.speech.viewComment({"Welcome back"});
      else
        s.speech.view("Hello");
      s.settle();
    };
    if (c.speechFirst) openSpeech();
    s.box.view([&](bool ok) { s.answers.push_back(ok); }, "Quit?");
    s.settle();
    if (!c.speechFirst) openSpeech();
    if (c.dialogCloses) {
      ASSERT_TRUE(s.tap(s.box.object().find("waku/CANCEL")));
      s.settle();
      ASSERT_FALSE(s.box.object().activeSelf());
      EXPECT_EQ(s.answers, std::vector<bool>{false});
      EXPECT_EQ(services::scene(), screen::speech);  // the window keeps the keys
      EXPECT_FALSE(gate.nowPlaying);
      EXPECT_TRUE(gate.dialogueON);
      EXPECT_EQ(s.scene.time().timeScale, c.typed ? 0.5f : 0.f);
      s.closeSpeech();
    } else {
      s.closeSpeech();
      ASSERT_TRUE(s.box.object().activeSelf());
      EXPECT_EQ(services::scene(), screen::dialog);
      EXPECT_EQ(s.scene.time().timeScale, 0.f);
      EXPECT_TRUE(gate.dialogueON);
      s.box.clickCancel();
      s.settle();
      EXPECT_FALSE(s.box.object().activeSelf());
    }
    EXPECT_EQ(s.scene.time().timeScale, 0.5f);
    EXPECT_EQ(services::scene(), 14);
    EXPECT_TRUE(gate.nowPlaying);
    EXPECT_FALSE(gate.dialogueON);
  }
}

TEST(OverlayDialog, AfterTheRefusalTheKeysGoBackToTheScreenBeforeTheDialog) {
  DialogStage s;
  services::toScene(14);
  s.box.viewInput(s.typed(), "", "mail me at someone@example.com", 150, true);
  s.settle();
  s.box.clickOK();
  s.settle();
  EXPECT_EQ(services::scene(), screen::speech);
  s.key("Return");
  s.settle();
  EXPECT_EQ(services::scene(), screen::dialog);
  s.box.clickCancel();
  s.settle();
  EXPECT_EQ(services::scene(), 14);
}

}  // namespace
}  // namespace zmk::testing

namespace zmk::testing {
namespace {

TEST(OverlayDialog, ReturnAndEscapeInTheFieldBelongToTheField) {
  DialogStage s;
  s.box.viewInput(s.typed(), "", "a" + marker + marker + marker, 150, false);
  s.settle();
  ASSERT_TRUE(s.tap(s.box.object().find("waku/input")));
  s.key("End");
  s.key("Return");  // a line break on the page, not OK
  EXPECT_TRUE(s.open());
  EXPECT_EQ(field(s.box).text(), "a\n");
  s.key("Escape");  // leaves the field only
  s.settle();
  EXPECT_TRUE(s.open());
  EXPECT_FALSE(field(s.box).hasFocus());
  s.key("Return");  // now it is OK
  s.settle();
  EXPECT_EQ(s.texts, std::vector<std::string>{"a\n" + marker + marker + marker});

  // In a single text, Return ends the typing and is OK.
  s.box.viewInput(s.typed(), "", "Hero", 20, true);
  s.settle();
  ASSERT_TRUE(s.tap(s.box.object().find("waku/input")));
  s.key("Return");
  s.settle();
  EXPECT_FALSE(s.open());
  EXPECT_EQ(s.texts.back(), "Hero");
}

}  // namespace
}  // namespace zmk::testing
