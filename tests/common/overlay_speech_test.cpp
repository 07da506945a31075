/*
 * Drives the message window with clicks, keys and simulated frames, and checks its text, its
 * callbacks and the state it holds while open. Typed pages appear letter by letter, and an input
 * first completes a page, then moves on or closes. The window also takes a lock, the keys and the
 * play's gate, and must give them back on closing. Keyed tutorials and news depend on flags stored
 * in the data folder, so that test works in a folder of its own.
 */
#include <gtest/gtest.h>

#include "data/localdb.h"
#include "app/common/messageView.h"
#include "overlay_fixture.h"

namespace zmk::testing {
namespace {

TEST(OverlaySpeech, TypedPartsStepOverATagAndItsClosingTag) {
  struct Case {
    std::string page;
    int count;
    std::string typed;
    int after;
  };
  // The "<" is character 2, so a count of 2 runs on through the second ">": 1 for "a", 12 for the
  // opening tag, 2 for "bc" and 8 for the closing tag make 23.
  const std::string tagged = "a<color=#f00>bc</color>d";
  for (const Case& c : std::vector<Case>{
           {tagged, 1, "a", 1},
           {tagged, 2, "a<color=#f00>bc</color>", 23},
           {tagged, 24, tagged, 24},
           {"a<b", 2, "a<", 2},       // no second ">": nothing is extended
           {"日本語", 2, "日本", 2},  // characters, not bytes
       }) {
    // A copy, because typedPart moves the count past the tags it stepped over and the case is
    // const.
    int count = c.count;
    EXPECT_EQ(messageView::typedPart(c.page, count), c.typed) << c.page << " " << c.count;
    EXPECT_EQ(count, c.after) << c.page << " " << c.count;
  }
}

struct SpeechStage : Stage {
  messageView& speech = screen<messageView>("screens/common/message");
  int closed = 0;
  bool open() const { return speech.object().activeSelf(); }
};

TEST(OverlaySpeech, AClickCompletesThePageTheNextGoesOnTheLastCloses) {
  SpeechStage s;
  s.speech.viewNews([&](bool ok) { s.closed += ok; }, {"Hello", "Bye"});
  s.seconds(0.2f + 0.35f);
  EXPECT_EQ(s.speech.shownText(), "Hel");
  EXPECT_EQ(s.scene.time().timeScale, 1.f);  // typed text lets game time run
  EXPECT_EQ(std::count(s.played.begin(), s.played.end(), se::typeChar), 3);
  s.speech.clickMe();
  EXPECT_EQ(s.speech.shownText(), "Hello");
  s.speech.clickMe();
  // Nine frames suffice for the first letter, since the window is already open and has no opening
  // to wait for.
  s.seconds(0.15f);
  EXPECT_EQ(s.speech.shownText(), "B");
  s.key("Return");  // completes the page
  EXPECT_EQ(s.speech.shownText(), "Bye");
  s.key("X");
  s.seconds(0.3f);
  EXPECT_FALSE(s.open());
  EXPECT_EQ(s.closed, 1);
  EXPECT_FALSE(GM::windowLock);
}

TEST(OverlaySpeech, APlainMessageFreezesTimeAndRestoresTheScaleItFound) {
  SpeechStage s;
  gateStub& gate = s.gate();
  gate.nowPlaying = true;
  s.scene.time().timeScale = 0.25f;
  s.speech.view("Careful!");
  // Checked before any frame has run: the lock is taken inside view() itself, not when the opening
  // ends.
  EXPECT_TRUE(GM::windowLock);
  s.seconds(0.3f);
  EXPECT_EQ(s.scene.time().timeScale, 0.f);
  EXPECT_EQ(services::scene(), screen::speech);
  EXPECT_FALSE(gate.nowPlaying);
  s.key("Escape");
  s.seconds(0.3f);
  EXPECT_FALSE(s.open());
  EXPECT_EQ(s.scene.time().timeScale, 0.25f);
  EXPECT_TRUE(gate.nowPlaying);
}

TEST(OverlaySpeech, ATutorialShowsOnceAndItsKeyIsSeenWhenItCloses) {
  std::filesystem::path folder = std::filesystem::path(ZMK_BINARY_DIR) / "overlay_speech_flags";
  // Flags left by an earlier run would mark the tutorial as seen, and it would never open.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string keep = GM::dataFolder;
  GM::dataFolder = folder.string();
  {
    SpeechStage s;
    int called = 0;
    s.speech.viewTutrial([&](bool) { ++called; }, "tutorial.first", {"Hi"});
    EXPECT_TRUE(s.open());
    // checkFlag is true while the key is still unseen. It stays true with the window up and turns
    // false once it has closed.
    EXPECT_TRUE(flagDB::checkFlag("tutorial.first"));
    s.seconds(0.3f);
    s.speech.clickMe();
    s.speech.clickMe();
    s.seconds(0.3f);
    EXPECT_FALSE(s.open());
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(flagDB::checkFlag("tutorial.first"));
    // A seen tutorial neither opens nor calls back, unlike seen news below, so a caller can't wait
    // on this callback.
    s.speech.viewTutrial([&](bool) { ++called; }, "tutorial.first", {"Hi"});
    EXPECT_FALSE(s.open());
    EXPECT_EQ(called, 1);
    bool news = false;
    s.speech.viewNews([&](bool ok) { news = ok; }, "tutorial.first", {"old news"});
    EXPECT_TRUE(news);  // a seen news key calls back at once
    EXPECT_FALSE(s.open());
  }
  GM::dataFolder = keep;
}

}  // namespace
}  // namespace zmk::testing
