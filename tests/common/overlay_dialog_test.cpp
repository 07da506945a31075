#include <gtest/gtest.h>

#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "data/ngword.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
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

// A question left up from a menu while the play started under it: the play set its gate
// itself, and the answer leaves the play running instead of the gate saved before it began.
TEST(OverlayDialog, APlayThatStartedUnderTheQuestionRunsOnAfterIt) {
  DialogStage s;
  gateStub& gate = s.gate();
  s.box.view(s.answer(), "Save?");
  s.settle();
  gate.dialogueON = false;
  gate.nowPlaying = true;
  s.key("Return");
  s.settle();
  EXPECT_EQ(s.answers, std::vector<bool>{true});
  EXPECT_TRUE(gate.nowPlaying);
  EXPECT_FALSE(gate.dialogueON);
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

// The speech window over the dialog, or the dialog over the speech window (a tutorial that
// comes up while the quit question is open), closed in either order: the one still up keeps
// the keys, the play's gate stays shut and the time is as it wants it, and what was under
// both comes back only with the last. Given back by the first to close, the gate would stay
// shut under every menu, and the keys would go to a screen no longer there.
TEST(OverlayDialog, TheDialogAndTheSpeechWindowCloseInEitherOrder) {
  struct Case {
    bool dialogFirst, dialogClosesFirst, typedSpeech;
  };
  for (const Case& c : std::vector<Case>{
           {true, true, false},
           {true, false, false},
           {false, true, false},
           {false, false, false},
           {true, true, true},
           {false, false, true},
       }) {
    SCOPED_TRACE(::testing::Message() << "dialog first " << c.dialogFirst << ", dialog closes first "
                                      << c.dialogClosesFirst << ", typed " << c.typedSpeech);
    DialogStage s;
    gateStub& gate = s.gate();
    gate.nowPlaying = true;
    s.scene.time().timeScale = 0.5f;
    services::toScene(13);
    auto openDialog = [&] {
      s.box.view(s.answer(), "Quit?");
      s.settle();
    };
    auto openSpeech = [&] {
      if (c.typedSpeech)
        s.speech.viewComment({"Welcome"});
      else
        s.speech.view("Welcome");
      s.settle();
    };
    auto closeSpeechByKey = [&] {
      for (int i = 0; i < 3 && s.speech.object().activeSelf(); ++i) {  // a typed page completes first
        s.key("Escape");
        s.settle();
      }
    };
    if (c.dialogFirst) {
      openDialog();
      openSpeech();
    } else {
      openSpeech();
      openDialog();
    }
    if (c.dialogClosesFirst) {
      s.box.clickCancel();
      s.settle();
      EXPECT_EQ(services::scene(), screen::speech);
      EXPECT_EQ(s.scene.time().timeScale, c.typedSpeech ? 0.5f : 0.f);
    } else {
      s.speech.clickSkip();
      s.speech.clickMe();
      s.settle();
      EXPECT_EQ(services::scene(), screen::dialog);
      EXPECT_EQ(s.scene.time().timeScale, 0.f);
    }
    EXPECT_TRUE(gate.dialogueON);
    EXPECT_FALSE(gate.nowPlaying);
    EXPECT_EQ(gate.endDelays, 0);
    if (c.dialogClosesFirst) {
      closeSpeechByKey();
    } else {
      s.key("Escape");
      s.settle();
    }
    EXPECT_FALSE(s.open());
    EXPECT_FALSE(s.speech.object().activeSelf());
    EXPECT_EQ(s.answers, std::vector<bool>{false});
    EXPECT_FALSE(gate.dialogueON);
    EXPECT_TRUE(gate.nowPlaying);
    EXPECT_EQ(gate.endDelays, 1);
    EXPECT_EQ(s.scene.time().timeScale, 0.5f);
    EXPECT_EQ(services::scene(), 13);
  }
}

// A play that starts while an overlay holds the gate (the dialog's answer starting it under the
// speech window, or a field that finished building under a message) opened the gate itself:
// the last overlay to close leaves it open, where giving back the menu's closed gate would
// leave a running play that no key reaches, not even the pause. A dialog opened over the
// speech window after the play began holds the play's open gate, not the menu's.
TEST(OverlayDialog, APlayStartedUnderAnOverlayKeepsItsOpenGate) {
  enum class route { dialogStartsIt, startsUnderSpeech, dialogAfterTheStart };
  for (route r : {route::dialogStartsIt, route::startsUnderSpeech, route::dialogAfterTheStart}) {
    SCOPED_TRACE(::testing::Message() << "route " << static_cast<int>(r));
    DialogStage s;
    gateStub& gate = s.gate();
    auto startPlay = [&] {
      gate.nowPlaying = true;
      gate.dialogueON = false;
    };
    s.speech.view("Saved");
    s.settle();
    if (r == route::dialogStartsIt) {
      s.box.view([&](bool) { startPlay(); }, "Test play?");
      s.settle();
      s.box.clickOK();
      s.settle();
      EXPECT_TRUE(s.speech.object().activeSelf());
    } else {
      startPlay();
    }
    if (r == route::dialogAfterTheStart) {
      s.box.view([](bool) {}, "Save?");
      s.settle();
      EXPECT_FALSE(gate.nowPlaying);
      s.box.clickOK();
      s.settle();
    }
    s.key("Return");
    s.settle();
    EXPECT_FALSE(s.speech.object().activeSelf());
    EXPECT_TRUE(gate.nowPlaying);
    EXPECT_FALSE(gate.dialogueON);
  }
}

// A panel that ends its slide under a speech window opened while the slide ran takes the
// keys, with the window up or closing; the window leaves them with it, where giving them to
// the screen the panel slid over would leave the panel deaf to its back keys.
TEST(OverlayDialog, AScreenThatTookTheKeysUnderTheSpeechWindowKeepsThem) {
  for (bool whileClosing : {false, true}) {
    SCOPED_TRACE(whileClosing ? "while it closes" : "while it is up");
    DialogStage s;
    services::toScene(screen::playHub);
    s.speech.view("Type a word to search");
    s.settle();
    if (!whileClosing) services::toScene(screen::equipment);
    s.key("Escape");
    if (whileClosing) services::toScene(screen::equipment);
    s.settle();
    EXPECT_FALSE(s.speech.object().activeSelf());
    EXPECT_EQ(services::scene(), screen::equipment);
  }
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
