// The interpreter's actions and the poll on small drawn dungeons.
#include <utility>

#include "field_fixture.h"

namespace zmk {
namespace {

using testing::leverDoor;

using testing::builtField;

// The lever is worked four times: it opens the door, is ignored, shuts it and opens it again. The
// recording play only queues what is passed to `later`, so the lock lasts until runTimers is
// called, however long the test takes.
TEST(FieldEvents, ALeverOpensItsDoorAndTheLockHoldsOnlyThePlayer) {
  builtField f(leverDoor);
  eventAction& lever = f.at(0, 0);
  ASSERT_EQ(lever.action, action::lever);
  EXPECT_FALSE(f.walkable(2, 2));

  f.events->actionEvent(lever, true, false);
  EXPECT_TRUE(f.walkable(2, 2));
  EXPECT_TRUE(f.active(action::doorClosed).active);

  f.events->actionEvent(lever, true, false);  // within the lock
  EXPECT_TRUE(f.walkable(2, 2));

  f.events->actionEvent(lever, false, true);  // a ball or a monster is never locked out
  EXPECT_FALSE(f.walkable(2, 2));
  f.play.runTimers();  // the lock ends
  f.events->actionEvent(lever, true, false);
  EXPECT_TRUE(f.walkable(2, 2));
}

TEST(FieldEvents, ADoorStaysOpenOverWhatStandsInIt) {
  builtField f(leverDoor);
  eventAction& lever = f.at(0, 0);
  f.events->actionEvent(lever, true, false);
  // Ends the lock left by the first pull. Without this the second pull would be ignored, and the
  // door would stay open for the wrong reason.
  f.play.runTimers();
  f.play.cell = f.field->cellOf(2, 2);
  f.events->actionEvent(lever, true, false);
  EXPECT_TRUE(f.walkable(2, 2)) << "the player stands in the door";
  f.play.cell = f.field->cellOf(1, 2);
  f.putBlock(2, 2);
  // The second pull left a shut still to be carried out. The player moves off and the block
  // arrives with no poll between, so no poll finds the doorway empty until the blocks are taken.
  // The last poll then shuts the door without another pull.
  f.events->checkActiveEvents();
  EXPECT_TRUE(f.walkable(2, 2)) << "a block stands in the door";
  f.takeBlocks();
  f.events->checkActiveEvents();
  EXPECT_FALSE(f.walkable(2, 2));
}

TEST(FieldEvents, TwoSwitchesOpenOneDoorOnlyTogetherAndSpringBack) {
  builtField f(R"(name Switches
map
  a . # . .
  . . # . .
  s . d . g
  . . # . .
  b . # . .
events
  s start facing right
  g goal
  d door facing left
  a switch -> d
  b switch -> d
)");
  eventAction& a = f.at(0, 0);
  eventAction& b = f.at(0, 4);
  f.events->actionEvent(a, true, true);
  EXPECT_FALSE(f.walkable(2, 2));
  f.events->actionEvent(b, true, true);
  EXPECT_TRUE(f.walkable(2, 2));

  // Stepping off a spring switch lets it go, unless a block holds it.
  f.putBlock(0, 4);
  f.events->checkAfterEvents(b);
  EXPECT_TRUE(f.walkable(2, 2));
  f.takeBlocks();
  // The call that left b pressed a moment ago now releases it, since the block is gone. Nothing
  // here releases a, so the door shuts with one switch still down: both are needed to keep it
  // open, not just to open it.
  f.events->checkAfterEvents(b);
  EXPECT_FALSE(f.walkable(2, 2));
}

struct keyDoorCase {
  const char* name;
  int keys, direction;
  bool opens;
};

class KeyDoor : public ::testing::TestWithParam<keyDoorCase> {};

TEST_P(KeyDoor, OpensFromTheFrontWithAKey) {
  builtField f(R"(name Key
map
  . . # . .
  . . # . .
  s . k . g
  . . # . .
  . . # . .
events
  s start facing right
  g goal
  k key-door facing left
)");
  f.play.keyCount = GetParam().keys;
  f.play.direction = GetParam().direction;
  f.events->actionEvent(f.at(2, 2), true, false);
  EXPECT_EQ(f.walkable(2, 2), GetParam().opens);
  // A key is spent just when the door opens: "front" goes from 1 to 0, "side" keeps its 1, and
  // "noKey" stays at 0 instead of dropping to -1.
  EXPECT_EQ(f.play.keyCount, GetParam().opens ? GetParam().keys - 1 : GetParam().keys);
}

// The door faces left; direction 3 counts as its front and 0 does not. The lambda's result becomes
// part of the test's name, so case names must be unique and hold nothing but letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(FieldEvents, KeyDoor,
                         ::testing::Values(keyDoorCase{"front", 1, 3, true}, keyDoorCase{"side", 1, 0, false},
                                           keyDoorCase{"noKey", 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEvents, ASignCountsItsFlagOnceAndAShortMessageInTheFirstTableShows) {
  builtField f(R"(name Signs
map
  n . . . .
  i . . . .
  s . d . g
  . . # . .
  . . # . .
events
  n notice says "first"
  i sign says "yomu" english "read me" -> d
  s start facing right
  g goal
  d door facing left
)");
  eventAction& notice = f.at(0, 0);
  EXPECT_EQ(notice.pid, -1) << "the notice is the first table";
  f.events->actionEvent(notice, true, true);
  ASSERT_EQ(f.play.banners.size(), 1u);
  EXPECT_EQ(f.play.banners[0], "first");
  f.events->actionEvent(notice, true, true);
  EXPECT_EQ(f.play.banners.size(), 1u) << "not raised again while it shows";

  eventAction& sign = f.at(0, 1);
  f.events->actionEvent(sign, true, false);
  ASSERT_TRUE(f.play.pendingHide) << "the banner makes way for the sign";
  std::exchange(f.play.pendingHide, nullptr)();
  EXPECT_FALSE(f.events->nowViewShortMessage);
  f.play.pendingSign();
  // The recorder's dialogueOpen answers true while pendingSign is set, so it has to be emptied for
  // the sign to count as closed before the next read.
  f.play.pendingSign = nullptr;
  // The body runs once, for the second read. With the read above that makes two signs shown, while
  // the sign's flag must still be 1.
  for (int read = 1; read < 2; ++read) {
    f.events->actionEvent(sign, true, false);
    ASSERT_TRUE(f.play.pendingSign);
    auto ok = std::move(f.play.pendingSign);
    f.play.pendingSign = nullptr;
    ok();
  }
  ASSERT_EQ(f.play.signs.size(), 2u);
  EXPECT_EQ(f.play.signs[0], "read me") << "the English text, in English";
  EXPECT_TRUE(f.walkable(2, 2)) << "the door counts one read";
  EXPECT_EQ(f.flag(sign.opt(0)), 1);
}

TEST(FieldEvents, ASecondShortMessageReplacesTheFirstAndSlidesOutInItsTurn) {
  builtField f(R"(name Notices
map
  n m . . .
  . . . . .
  s . . . g
  . . . . .
  . . . . .
events
  n notice says "first"
  m notice says "second"
  s start facing right
  g goal
)");
  f.events->actionEvent(f.at(0, 0), true, true);
  f.events->actionEvent(f.at(1, 0), true, true);
  ASSERT_TRUE(f.play.pendingHide) << "the first banner slides out";
  std::exchange(f.play.pendingHide, nullptr)();
  ASSERT_EQ(f.play.banners.size(), 2u);
  EXPECT_EQ(f.play.banners[1], "second");
  // Unlike runTimers, this also runs timers queued by the callbacks themselves. Each entry is
  // popped before its function runs, so the function may add to the queue. The replaced banner's
  // timer can come up here too, and must not cause a third hide.
  while (!f.play.timers.empty()) {
    auto fn = std::move(f.play.timers.front().second);
    f.play.timers.pop_front();
    fn();
  }
  ASSERT_TRUE(f.play.pendingHide) << "the second banner's own timer slides it out";
  std::exchange(f.play.pendingHide, nullptr)();
  EXPECT_EQ(f.play.hidesEased, (std::vector<bool>{true, false})) << "a replaced banner eases off; an ended one not";
  f.events->actionEvent(f.at(1, 0), true, true);
  EXPECT_EQ(f.play.banners.size(), 3u) << "once slid out, it may show again";
}

TEST(FieldEvents, AWarpSendsThePlayerToItsTargetAndOneWithoutLeadsToItself) {
  builtField f(R"(name Warps
map
  w . . . .
  v . . . .
  s . . . g
  . . . . .
  . . . . .
events
  w warp target 4,0
  v warp
  s start
  g goal
)");
  f.events->actionEvent(f.at(0, 0), true, true);
  f.events->actionEvent(f.at(0, 1), true, true);
  ASSERT_EQ(f.play.warps.size(), 2u);
  // A record holds from x, from y, to x, to y; the recorder drops warpTo's last two arguments. The
  // first warp goes from 0,0 to 4,0.
  EXPECT_EQ(f.play.warps[0], (std::array<int, 4>{0, 0, 4, 0}));
  EXPECT_EQ(f.play.warps[1], (std::array<int, 4>{0, 1, 0, 1}));
}

// Two logic parts that switch each other: each change nests another poll. The poll stops at
// its bounds, and the ring runs on at the next poll.
TEST(FieldEvents, ARingOfLogicPartsIsBoundedAndRunsOnAtTheNextPoll) {
  constexpr std::string_view ring = R"(name Ring
map
  a b . . .
  . . . . .
  s . . . g
  . . . . .
  . . . . .
events
  a any on -> b
  b any -> a
  s start
  g goal
)";
  EXPECT_EQ(checkPlayMap(testing::compiled(ring)), std::nullopt) << "flags in a ring pass the check";
  builtField f(ring);
  eventAction& a = f.active(action::any, 0);
  eventAction& b = f.active(action::any, 1);
  for (int poll = 0; poll < 6; ++poll) {
    f.events->checkActiveEvents();
    EXPECT_TRUE(f.events->pollDeferred()) << "poll " << poll << " leaves the ring running";
    for (int n : {a.opt(slot::output), b.opt(slot::output)}) {
      EXPECT_GE(f.flag(n), 0);
      EXPECT_LE(f.flag(n), 1) << "each output counts its part once";
    }
  }
}

TEST(FieldEvents, AnInvertedLampCountsWhileItIsLit) {
  builtField f(R"(name Lamp
map
  a l . . .
  . . . . .
  s . d . g
  . . # . .
  . . # . .
events
  a lever -> l
  l lamp on -> d
  s start facing right
  g goal
  d door facing left
)");
  f.events->checkActiveEvents();
  // The starting state is recorded, not assumed, and the test asks just for a change. No poll
  // follows the lever, so the effect must pass through the lamp to the door within the one
  // actionEvent call.
  bool litAtStart = f.walkable(2, 2);
  f.events->actionEvent(f.at(0, 0), true, false);
  EXPECT_NE(f.walkable(2, 2), litAtStart) << "the lever turns the lamp and the door with it";
}

}  // namespace
}  // namespace zmk
