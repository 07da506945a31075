// The player character on a small field: stepping, sliding, the entrance, pits and the
// respawn ring, warps, the swing and damage, keys and touches.
#include <set>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/global/gm.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/sound_numbers.h"
#include "play/control/camera.h"
#include "play/control/player.h"
#include "field_fixture.h"

namespace zmk {
namespace {

// Row 1 gets an ice run that ends on floor; row 2 an ice cell before a wall; the stop panel
// at the bottom left is never a safe cell.
constexpr std::string_view field = R"(name Steps
map
  s . # . .
  . . . . .
  . . # . .
  . . . . .
  p . . . g
events
  s start
  g goal
  p stop-panel
)";

// What the play around the player records.
struct recordingHost : playerHost {
  // Borrowed, not owned: the built field must outlive the host, so whoever creates both declares
  // the field first.
  testing::builtField& f;
  jobLibrary st;
  // stopPlaying() clears playing and nothing in the host sets it again, so a test that goes on
  // after a death has to set it back to true itself.
  bool playing = true, isPaused = false, own = false;
  int attackPoint_ = 10, critical = 0;
  // The monster numbers that monsterStands() and monsterIsNPC() answer yes for. They are separate
  // from map.monsterXY, so a test that wants a monster to be struck fills in both the map cell and
  // this set.
  std::set<int> monsters, npcs;
  std::vector<std::pair<int, int>> hits;  // monster, damage
  std::vector<float> gameOvers;
  std::vector<int> sounds;
  // The on and off calls in the order they came, so a test can check that the screen was covered
  // first and uncovered after.
  std::vector<bool> covers;
  int ressurected = 0, itemsTaken = 0, gold = 0;
  std::vector<std::string> captions;
  std::vector<int> used;

  explicit recordingHost(testing::builtField& f) : f(f) {}
  bool nowPlaying() const override { return playing; }
  bool paused() const override { return isPaused; }
  bool ownPlay() const override { return own; }
  bool inputBlocked() const override { return false; }
  jobLibrary& status() override { return st; }
  int attackPoint() const override { return attackPoint_; }
  int criticalPoint() const override { return critical; }
  void statusCorrection(const bodyData*) override {}
  dungeonController* field() override { return f.field; }
  // Events are not recorded but passed on to the built field's real event code, so panels and the
  // start event act on the hero as they do in a play.
  void actionEvent(eventAction& ev, bool a, bool m) override { f.events->actionEvent(ev, a, m); }
  void checkAfterEvents(eventAction& ev, bool b) override { f.events->checkAfterEvents(ev, b); }
  void clearMessage() override {}
  pickUp makeGetItem(int, int) override {
    ++itemsTaken;
    return {};
  }
  void useItem(int slot) override { used.push_back(slot); }
  void getGold(int n) override { gold += n; }
  // Stored as "cell:text", which lets one comparison check both the words and the cell they belong
  // to.
  void makeDyingMessage(const std::string& text, const std::string& cell) override {
    captions.push_back(cell + ":" + text);
  }
  void playSE(int se) override { sounds.push_back(se); }
  void makeNumber(const std::string&, engine::Vec3, engine::Color) override {}
  void setStatus() override {}
  void cover(bool on, float) override { covers.push_back(on); }
  void stopPlaying() override { playing = false; }
  void gameOver(float delay) override { gameOvers.push_back(delay); }
  void ressurectDone() override { ++ressurected; }
  bool monsterStands(int i) override { return monsters.count(i) > 0; }
  bool monsterIsNPC(int i) override { return npcs.count(i) > 0; }
  // Only notes the blow. The monster loses no hit points and stays in the set, so a test has to
  // take it out itself to free the cell.
  void attackMonster(int i, int damage, float, bool) override { hits.emplace_back(i, damage); }
};

struct PlayerTest : ::testing::Test {
  // Declared before host, which keeps a reference to it; members are built in this order and
  // destroyed in the reverse one.
  testing::builtField f{field};
  recordingHost host{f};
  playerController* p = nullptr;

  PlayerTest() {
    // MyData and the GM settings are global and outlast a test, so each test starts by putting the
    // ones it depends on back to known values.
    MyData = savedata{};
    GM::viewMode3D = GM::viewMode = false;
    GM::tapMode = true;
    GM::touchDistance = 28.f;
    // The drawing has no sign for ice, so the three cells (1, 1), (2, 1) and (1, 2) are marked
    // directly on the built map.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) f.field->map.ice[f.field->cellOf(x, y)] = true;
    engine::Object& o = f.scene.create("playerController");
    p = &o.add<playerController>();
    p->host = &host;
  }
  int cell(int x, int y) const { return f.field->cellOf(x, y); }
  // Marks a pit on the built map. Calling it again on the same cell only changes the water level,
  // which the fall test uses to try one level after another.
  void makePit(int x, int y, int water) {
    f.field->map.pitfall[cell(x, y)] = true;
    f.field->map.water[cell(x, y)] = static_cast<uint8_t>(water);
  }
  // Puts the hero on a cell ready to step. initPosition() also begins the entrance, which would
  // hold back moves, so its flags are cleared here by hand. The angle must be one of the four
  // directions, because the result of fromAngle() is used without a check; the hop case passes 0
  // in place of noDirection for this reason.
  void place(int x, int y, float angle) {
    p->initPosition(x, y, Direction::fromAngle(angle)->code(), false);
    p->nowMoving = p->nowWarp = false;  // the entrance has ended
    p->ressurectLock = false;
  }
  // Advances only the hero and not the scene, so what a test sees comes from the hero's own
  // timers. Time goes in frames of 1/60 s, and the run may end up to a frame late.
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) p->advance(1.f / 60.f);
  }
  // Runs frames until no hop is in flight (or a few seconds pass).
  void settle() {
    // A slide is a chain of hops, so both the jump count and onIce have to be clear. The limit is
    // 600 frames, or 10 s. A hop lands before its position tween ends, and the 0.2 s after the
    // loop let the tween and the short pause behind it finish.
    for (int i = 0; i < 600 && (p->TestJumpCount > 0 || p->onIce != 0); ++i) p->advance(1.f / 60.f);
    p->advance(0.2f);
  }
  // Takes the steps one by one, each after the last has settled, because a step asked for in
  // flight is ignored. It sets direction but not direction_code.
  void walk(std::initializer_list<float> facings) {
    for (float a : facings) {
      p->direction = a;
      p->moveCharactor(a);
      settle();
    }
  }
};

TEST_F(PlayerTest, StepsLandWhereTheFieldSays) {
  struct stepCase {
    const char* name;
    int x, y;
    float angle;
    int endX, endY;
  };
  // The slides follow the ice set in the fixture. From (0, 1) the hero crosses (1, 1) and (2, 1)
  // and stops on the floor at (3, 1); from (0, 2) it reaches the ice at (1, 2) and stops there,
  // since (2, 2) is a wall.
  const stepCase cases[] = {
      {"walk right", 0, 0, 90.f, 1, 0},
      {"walk down", 0, 0, 180.f, 0, 1},
      {"bump into a wall", 1, 0, 90.f, 1, 0},
      {"off the map edge", 0, 0, 0.f, 0, 0},
      {"hop in place", 3, 3, playerController::noDirection, 3, 3},
      {"slide over the ice to the floor after it", 0, 1, 90.f, 3, 1},
      {"slide stops before a wall", 0, 2, 90.f, 1, 2},
  };
  for (const stepCase& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.x, c.y, c.angle == playerController::noDirection ? 0.f : c.angle);
    p->moveCharactor(c.angle);
    settle();
    EXPECT_EQ(p->x, c.endX);
    EXPECT_EQ(p->y, c.endY);
    EXPECT_EQ(p->onIce, 0);
    EXPECT_EQ(p->TestJumpCount, 0);
    EXPECT_FALSE(p->nowMoving);
    const engine::Vec3 at = p->object().local().position;
    // A cell is 1.6 units wide and rows run towards negative z, so cell (3, 1) lies at x 4.8, z
    // -1.6.
    EXPECT_FLOAT_EQ(at.x, 1.6f * c.endX);
    EXPECT_FLOAT_EQ(at.z, -1.6f * c.endY);
  }
}

TEST_F(PlayerTest, AHopLandsAfterThreeQuartersOfTheStepAndTakesOneAtATime) {
  place(0, 0, 90.f);
  p->moveCharactor(90.f);
  EXPECT_EQ(p->x, 1) << "the cell changes when the step is accepted";
  p->moveCharactor(180.f);
  EXPECT_EQ(p->y, 0) << "a second step in flight is ignored";
  // The step lasts 0.15 s and the landing comes at 0.1125 s. The hero is checked at 0.1075 s,
  // still in flight, then at 0.1175 s, landed but still moving, and at 0.1675 s, when the tween
  // has reached the next cell.
  p->advance(0.15f * 0.75f - 0.005f);
  EXPECT_EQ(p->TestJumpCount, 1);
  p->advance(0.01f);
  EXPECT_EQ(p->TestJumpCount, 0);
  EXPECT_LT(p->object().local().position.x, 1.6f) << "the position tween runs the whole step";
  p->advance(0.05f);
  EXPECT_FLOAT_EQ(p->object().local().position.x, 1.6f);
}

TEST_F(PlayerTest, AStopPanelSwallowsTheNextStepsThenLetsGo) {
  place(3, 3, 90.f);
  // The count is given directly, without walking onto a panel: five requests are used up in place,
  // and the sixth moves from x 3 to x 4.
  p->setStopPanel(5);
  for (int i = 0; i < 5; ++i) walk({90.f});
  EXPECT_EQ(p->x, 3) << "five requests hop in place";
  walk({90.f});
  EXPECT_EQ(p->x, 4);
}

TEST_F(PlayerTest, AMonsterAheadIsStruckAfterTheWindUpAndBlocksTheStep) {
  // The map names monster 4 on the cell and the host says that it stands. Both are needed for the
  // step to turn into a swing.
  f.field->map.monsterXY[cell(1, 0)] = 4;
  host.monsters = {4};
  place(0, 0, 90.f);
  p->moveCharactor(90.f);
  EXPECT_EQ(p->x, 0);
  EXPECT_TRUE(p->attack);
  EXPECT_TRUE(host.hits.empty()) << "the hit lands after attackWaitBefore";
  run(0.12f);
  ASSERT_EQ(host.hits.size(), 1u);
  // Monster 4 takes 10, the host's attack points; with the critical points at 0 the damage is not
  // raised.
  EXPECT_EQ(host.hits[0], std::pair(4, 10));
  run(0.12f);
  EXPECT_FALSE(p->attack) << "recovered after attackWaitAfter";

  // The map cell still holds 4 here. The step goes through because the host no longer says that
  // the monster stands, so an old number in the map does not block the way.
  host.monsters.clear();  // gone or vanishing: the cell is free
  place(0, 0, 90.f);
  walk({90.f});
  EXPECT_EQ(p->x, 1);
}

TEST_F(PlayerTest, TheEntranceEndsWithTheLockClearedWhateverTheStartCellHolds) {
  struct entranceCase {
    const char* name;
    int x, y;
  };
  // The drop must end the same way with or without an event under the hero; otherwise the lock
  // would stay on and the hero could not move.
  for (const entranceCase c : {entranceCase{"on the start event", 0, 0}, entranceCase{"on a bare cell", 3, 3}}) {
    SCOPED_TRACE(c.name);
    host.ressurected = 0;
    p->initPosition(c.x, c.y, 2, false);
    EXPECT_TRUE(p->ressurectLock);
    EXPECT_EQ(p->direction_code, 2);
    EXPECT_FLOAT_EQ(p->direction, 0.f);
    // The drop runs only from this call on. It is still going after 1.0 s and over by 1.2 s, and
    // the host is told of its end once.
    p->startPlayer();
    run(1.0f);
    EXPECT_TRUE(p->nowWarp) << "still dropping in";
    run(0.2f);
    EXPECT_FALSE(p->nowWarp);
    EXPECT_FALSE(p->nowMoving);
    EXPECT_FALSE(p->ressurectLock);
    EXPECT_EQ(host.ressurected, 1);
  }
  // The facing from the last entrance, code 2, is what is kept, since 7 is not a direction code.
  p->initPosition(3, 3, 7, false);
  EXPECT_EQ(p->direction_code, 2) << "a rotation of 4 or more keeps the facing";
}

TEST_F(PlayerTest, AFallCostsByTheWaterLevelAndComesBackOnTheLastSafeCell) {
  struct fallCase {
    int water, hp, lost;
  };
  // Levels 0 and 1 both cost 10, level 2 costs 20 and level 3 costs 30. The hit points are set to
  // 100 again for each case, so no case comes near a death.
  for (const fallCase c : {fallCase{0, 100, 10}, fallCase{1, 100, 10}, fallCase{2, 100, 20}, fallCase{3, 100, 30}}) {
    SCOPED_TRACE(c.water);
    makePit(3, 1, c.water);
    host.st.hp = c.hp;
    place(3, 3, 0.f);
    walk({0.f});  // a safe cell, (3, 2)
    // Called directly and not through walk(), whose settling would run past the moment of the fall
    // that the next lines check.
    p->moveCharactor(0.f);
    EXPECT_TRUE(p->pitfall);
    run(0.5f);
    EXPECT_EQ(host.st.hp, c.hp - c.lost);
    EXPECT_TRUE(p->nowWarp);
    // The way back takes longer than the fall: the hero is warped to (3, 2), the last cell it
    // stood on before the pit at (3, 1).
    run(3.5f);
    EXPECT_FALSE(p->nowWarp);
    EXPECT_FALSE(p->nowMoving) << "back on its feet, the hero may step again";
    EXPECT_FALSE(p->pitfall);
    EXPECT_EQ(p->x, 3);
    EXPECT_EQ(p->y, 2);
    EXPECT_FLOAT_EQ(p->object().local().position.z, -1.6f * 2);
  }
  EXPECT_TRUE(host.gameOvers.empty());
}

TEST_F(PlayerTest, AFatalFallEndsThePlayAndCountsTheDeathOutsideOwnPlays) {
  for (bool own : {false, true}) {
    SCOPED_TRACE(own);
    MyData = savedata{};
    host.own = own;
    host.playing = true;
    host.gameOvers.clear();
    makePit(1, 0, 3);
    // Water level 3 costs 30, more than the 25 left, so the hit points stop at 0 and not at -5.
    host.st.hp = 25;
    place(0, 0, 90.f);
    p->moveCharactor(90.f);
    run(0.5f);
    EXPECT_EQ(host.st.hp, 0);
    EXPECT_FALSE(host.playing);
    ASSERT_EQ(host.gameOvers.size(), 1u);
    EXPECT_FLOAT_EQ(host.gameOvers[0], 0.5f);
    MyData.checkCounter();
    // A death in an own play ends the play in the same way but leaves the saved count at 0.
    EXPECT_EQ(MyData.counter[counterSlot::deaths], own ? 0u : 1u);
  }
}

TEST_F(PlayerTest, TheRespawnRingSkipsPitsAndNeverKeepsPanelCells) {
  place(0, 3, 90.f);
  walk({90.f, 90.f, 90.f});  // A (1,3), B (2,3), C (3,3)
  EXPECT_EQ(p->getResurrectPoint(), cell(3, 3));
  // Turning the newest recorded cell into a pit after the fact shows that pits are checked when
  // the point is asked for, and not only when a cell is recorded.
  makePit(3, 3, 1);
  EXPECT_EQ(p->getResurrectPoint(), cell(2, 3)) << "C became a pit: back to B";

  // Placing the hero records its cell, so (1, 4) is the newest entry when it steps onto the panel
  // at (0, 4).
  place(1, 4, 270.f);
  walk({270.f});  // onto the stop panel
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->getResurrectPoint(), cell(1, 4)) << "the panel's cell is not recorded";

  place(3, 3, 0.f);
  // Sixteen writes go once round the ring or more. They all use column 4, so a slot still holding
  // (3, 3) could only be the one from the start.
  for (int i = 0; i < 16; ++i) p->setResurrectPoint(4, i % 5);
  for (int16_t slot : p->resurrectXY) EXPECT_NE(slot, cell(3, 3)) << "the start was overwritten first";
}

TEST_F(PlayerTest, AJumpWarpLandsOrBouncesBackAndAFadeWarpRunsNoEvent) {
  place(0, 0, 90.f);
  // The first two pairs are the cells from and to. The fifth argument picks the kind of warp: 0
  // jumps, 1 fades with the screen covered.
  EXPECT_TRUE(p->warpTo(0, 0, 4, 4, 0, 0, 0));
  EXPECT_FALSE(p->warpTo(0, 0, 1, 1, 0, 0, 0)) << "one warp at a time";
  run(1.7f);
  EXPECT_FALSE(p->nowWarp);
  EXPECT_EQ(p->x, 4);
  EXPECT_EQ(p->y, 4);
  EXPECT_EQ(p->warpTime, 1);

  // host.monsters stays empty here, so the map entry alone is enough to refuse the landing. A step
  // is different: it also asks the host whether the monster stands.
  f.field->map.monsterXY[cell(3, 3)] = 2;
  place(0, 0, 90.f);
  EXPECT_TRUE(p->warpTo(0, 0, 3, 3, 0, 0, 0));
  run(1.7f);
  EXPECT_TRUE(p->nowWarp) << "bouncing back";
  // The jump back takes as long as the jump out, so the flag clears only after a second run of 1.7
  // s.
  run(1.7f);
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  EXPECT_FALSE(p->nowWarp);

  place(0, 0, 90.f);
  EXPECT_TRUE(p->warpTo(0, 0, 3, 4, 1, 0, 0));
  run(1.6f);
  EXPECT_EQ(host.covers, (std::vector<bool>{true, false}));
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(p->y, 4);
  // lastxy already names the cell the hero faded in on, not the one it left.
  EXPECT_EQ(p->lastxy, cell(3, 4));
  EXPECT_FALSE(p->nowWarp);
}

TEST_F(PlayerTest, DamageIsDodgedShieldedOrTakenAndDeathComesOnce) {
  struct hitCase {
    const char* name;
    int speed;
    bool defend;
    float facing, rot;
    int damage, hpLeft;
  };
  // The unavoidable and poisoned marks travel in the rot argument in place of an angle, and they
  // hit even at a speed of 100. A rot equal to the facing is a hit from the front: with the shield
  // up, 30 * 0.5 = 15 is taken and 85 stay, while from behind the full 30 leave 70. The fatal 130
  // stops at 0.
  const hitCase cases[] = {
      {"a sure dodge", 100, false, 0.f, 0.f, 30, 100},
      {"unavoidable is never dodged", 100, false, 0.f, playerController::unavoidable, 30, 70},
      {"poison is never dodged", 100, false, 0.f, playerController::poisoned, 30, 70},
      {"a hit from the front on the raised shield", 0, true, 90.f, 90.f, 30, 85},
      {"a hit from behind the shield", 0, true, 90.f, 270.f, 30, 70},
      {"a fatal hit leaves exactly 0", 0, false, 0.f, 0.f, 130, 0},
  };
  for (const hitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fatal case ends the play in the host, so the flag is set again before each case.
    host.playing = true;
    host.gameOvers.clear();
    place(3, 3, c.facing);
    host.st.hp = 100;
    host.st.speed = c.speed;
    p->shieldCutRate = 0.5f;
    p->nowDeffece = c.defend;
    p->attackedFromMonster(c.damage, c.rot);
    EXPECT_EQ(host.st.hp, c.hpLeft);
    // The same hit comes again. It matters for the fatal case, where the list must still hold a
    // single game over.
    p->attackedFromMonster(c.damage, c.rot);
    if (c.hpLeft == 0) {
      EXPECT_EQ(host.gameOvers, std::vector<float>{1.3f}) << "later hits are ignored";
    }
  }
  place(3, 3, 90.f);
  host.playing = true;
  host.st.hp = 100;
  host.st.speed = 0;
  // A rate of 0.5 would halve a monster's blow, but an arrow from the front is stopped whole: 100
  // stay, not 80. A rate of 1 stands for no shield, and then all 40 are taken even with the guard
  // raised.
  p->shieldCutRate = 0.5f;
  p->nowDeffece = true;
  p->attackedFromArrow(40, 90.f);
  EXPECT_EQ(host.st.hp, 100) << "an arrow from the front is stopped by a shield";
  p->shieldCutRate = 1.f;
  p->nowDeffece = true;
  p->attackedFromArrow(40, 90.f);
  EXPECT_EQ(host.st.hp, 60) << "no shield, no block";
}

TEST_F(PlayerTest, ScreenAnglesTurnByTheSectorsOfTheView) {
  struct turnCase {
    float screen;
    bool thirdPerson;
    float from, facing;
  };
  // Most top-down angles lie on either side of a sector's edge: -20 still turns down and -21 turns
  // right; 69 turns down and 70 turns left. In the third person the screen angle turns the hero
  // from where it faces: 0 is a half turn, so 270 becomes 90; 100 is a quarter left; -60 is a
  // quarter right, so 270 becomes 0; and -150 keeps the facing.
  const turnCase cases[] = {
      {-20.f, false, 0.f, 180.f}, {69.f, false, 0.f, 180.f},  {70.f, false, 0.f, 270.f},  {160.f, false, 0.f, 270.f},
      {-21.f, false, 0.f, 90.f},  {-109.f, false, 0.f, 90.f}, {-110.f, false, 90.f, 0.f}, {170.f, false, 90.f, 0.f},
      {0.f, true, 270.f, 90.f},   {0.f, true, 180.f, 0.f},    {100.f, true, 0.f, 270.f},  {-60.f, true, 270.f, 0.f},
      {-150.f, true, 90.f, 90.f},
  };
  for (const turnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen << (c.thirdPerson ? " third person" : " top-down"));
    place(3, 3, c.from);
    GM::viewMode3D = c.thirdPerson;
    p->btnUP = false;
    p->rotateCharactor(c.screen);
    EXPECT_FLOAT_EQ(p->direction, c.facing);
    EXPECT_EQ(p->direction_code, Direction::fromAngle(c.facing)->code());
    GM::viewMode3D = false;
  }
}

TEST_F(PlayerTest, ConfusionReversesTheNextTurnAndIceTurnsAtOnce) {
  place(3, 3, 180.f);
  p->setConfuse();
  // Seen from above, -30 means right, or 90. Confusion makes it the opposite, 270.
  p->rotateCharactor(-30.f);  // right, reversed
  EXPECT_FLOAT_EQ(p->direction, 270.f);
  EXPECT_EQ(p->direction_code, dir::left);
  walk({p->direction});
  EXPECT_EQ(p->confuse, 0) << "a step clears it";
  // Set by hand to stand for a slide in progress. The hero cannot choose a turn then, so confusion
  // turns it round at once, from 270 to 90, and leaves nothing for later.
  p->onIce = playerController::sliding;
  p->setConfuse();
  EXPECT_EQ(p->confuse, 0);
  EXPECT_FLOAT_EQ(p->direction, 90.f);
  EXPECT_EQ(p->direction_code, dir::right);
}

// Real key, pad and touch events through the game's default maps.
struct PlayerControlsTest : PlayerTest {
  engine::Input input;
  PlayerControlsTest() {
    input.setMaps(defaultInputMaps());
    p->input = &input;
    // The screen is fixed to 540 by 960 pixels in portrait before setRatio() is called, so the
    // pixel positions in the touch tests mean the same wherever they run.
    GM::Landscape = 0;
    GM::screenShort = 540;
    GM::screenLong = 960;
    GM::ScreenWidth = 960.f;
    GM::ScreenHeight = 1706.f;
    GM::virtualPad = false;
    p->setRatio();
  }
  static SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    return e;
  }
  // SDL_Event is a union, so only the members that belong to the event's type are filled in. Every
  // motion carries the left button as held, which makes it a drag and not a hover.
  static SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x, e.button.y = y;
      e.button.clicks = 1;
    }
    return e;
  }
  // One frame of input and play. beginFrame() comes before the new events, and a key without a
  // release event stays held, so frame({}) means that nothing has changed. Touch and direction
  // input wait until the hero stands still, while the buttons are read even during a step.
  void frame(std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    if (!p->nowMoving) {
      p->touchCheck();
      p->checkController(input);
    }
    p->checkControllerButton(input);
    p->advance(1.f / 60.f);
    // The touch's age is counted here, one frame at a time, because the helper drives the hero
    // without a scene frame.
    p->tapTime += 1.f / 60.f;
  }
};

TEST_F(PlayerControlsTest, AKeyPressTurnsAndStepsOnce) {
  struct keyCase {
    SDL_Keycode key;
    int endX, endY;
    float facing;
  };
  const keyCase cases[] = {
      {SDLK_RIGHT, 4, 3, 90.f}, {SDLK_a, 2, 3, 270.f}, {SDLK_UP, 3, 2, 0.f}, {SDLK_s, 3, 4, 180.f}};
  for (const keyCase& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    place(3, 3, 180.f);
    // Press and release come in separate frames, and the release arrives while the step is still
    // in flight, so a single press gives a single step.
    frame({key(c.key, true)});
    frame({key(c.key, false)});
    settle();
    EXPECT_EQ(p->x, c.endX);
    EXPECT_EQ(p->y, c.endY);
    EXPECT_FLOAT_EQ(p->direction, c.facing);
    EXPECT_FALSE(p->virtualPadMove) << "the pad-step pause has ended";
  }
}

TEST_F(PlayerControlsTest, InTheThirdPersonViewOnlyUpSteps) {
  GM::viewMode3D = true;
  place(2, 3, 0.f);
  GM::viewMode3D = true;
  frame({key(SDLK_RIGHT, true)});
  frame({key(SDLK_RIGHT, false)});
  settle();
  EXPECT_EQ(p->x, 2);
  EXPECT_FLOAT_EQ(p->direction, 90.f) << "a quarter turn right";
  // Gives the turn time to end before the next key. The up key then steps along the new facing of
  // 90, so x grows and not y.
  p->advance(0.3f);
  frame({key(SDLK_UP, true)});
  frame({key(SDLK_UP, false)});
  settle();
  EXPECT_EQ(p->x, 3) << "up steps forward";
  GM::viewMode3D = false;
}

TEST_F(PlayerControlsTest, AHeldKeyRepeatsAfterThePauseAndDownWinsOverTheOthers) {
  place(0, 3, 90.f);
  frame({key(SDLK_DOWN, true), key(SDLK_RIGHT, true)});
  EXPECT_EQ(p->y, 4);
  EXPECT_EQ(p->x, 0) << "down has priority";
  // Together with the frame before it, this makes about 0.129 s, just past the landing at 0.1125 s
  // but still inside the pause of 0.05 s.
  p->advance(0.15f * 0.75f);
  frame({});
  EXPECT_EQ(p->x, 0) << "no step until 0.05 s after the landing";
  p->advance(0.05f);
  frame({});
  EXPECT_EQ(p->y, 4) << "down again: the edge of the map";
  frame({key(SDLK_DOWN, false)});
  settle();
  // Right was pressed in the first frame and never released, so no new event is needed for it to
  // take over.
  frame({});
  EXPECT_EQ(p->x, 1) << "right, still held, steps once down is let go";
}

TEST_F(PlayerControlsTest, HoldingDefenceTurnsWithoutSteppingAndLettingGoHopsInPlace) {
  place(3, 3, 180.f);
  frame({key(SDLK_z, true)});
  EXPECT_TRUE(p->nowDeffece);
  frame({key(SDLK_RIGHT, true)});
  EXPECT_EQ(p->x, 3);
  EXPECT_FLOAT_EQ(p->direction, 90.f);
  // With the guard down again the hero hops on its cell; the right key goes up in the same frame
  // and causes no step of its own.
  frame({key(SDLK_RIGHT, false), key(SDLK_z, false)});
  EXPECT_FALSE(p->nowDeffece);
  EXPECT_EQ(p->TestJumpCount, 1) << "a hop in place";
  settle();
  EXPECT_EQ(p->x, 3);
}

TEST_F(PlayerControlsTest, TapsAndFlicksStepTurnOrHopByTheTapMode) {
  // Screen pixels, top-left origin, on a 540 x 960 portrait screen; the centre is (270, 480).
  struct touchCase {
    const char* name;
    bool tapMode;
    engine::Vec2 from, to;
    float facing;
    int endX, endY;
  };
  // Every case starts at (3, 3) facing 180. The flicks move 100 pixels to the right. The tap at y
  // 200 is 280 pixels above the centre and steps as well as turns, while the one at x 330 is only
  // 60 pixels away and just turns.
  const touchCase cases[] = {
      {"a tap in tap mode steps forward", true, {270, 480}, {270, 480}, 180.f, 3, 4},
      {"a flick right turns, and tap mode steps", true, {270, 480}, {370, 480}, 90.f, 4, 3},
      {"a flick right without tap mode only hops", false, {270, 480}, {370, 480}, 90.f, 3, 3},
      {"a tap far above the centre turns up and steps", false, {270, 200}, {270, 200}, 0.f, 3, 2},
      {"a tap near the centre only turns", false, {330, 480}, {330, 480}, 90.f, 3, 3},
  };
  GM::viewRotMode = true;
  for (const touchCase& c : cases) {
    SCOPED_TRACE(c.name);
    GM::tapMode = c.tapMode;
    place(3, 3, 180.f);
    frame({mouse(SDL_MOUSEBUTTONDOWN, int(c.from.x), int(c.from.y))});
    frame({mouse(SDL_MOUSEMOTION, int(c.to.x), int(c.to.y))});
    frame({mouse(SDL_MOUSEBUTTONUP, int(c.to.x), int(c.to.y))});
    frame({});
    settle();
    EXPECT_FLOAT_EQ(p->direction, c.facing);
    EXPECT_EQ(p->x, c.endX);
    EXPECT_EQ(p->y, c.endY);
  }
  GM::tapMode = true;
}

TEST_F(PlayerControlsTest, ALongDragSlidesStepByStep) {
  GM::viewRotMode = true;
  place(0, 3, 90.f);
  frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 480)});
  // The finger moves 10 pixels a frame, from 100 to 290, so the drag grows slowly and does not
  // count as a flick.
  for (int i = 0; i < 20; ++i) frame({mouse(SDL_MOUSEMOTION, 100 + 10 * i, 480)});
  EXPECT_TRUE(p->nowDeffece || p->slidemove);
  for (int i = 0; i < 40; ++i) frame({mouse(SDL_MOUSEMOTION, 300, 480)});
  EXPECT_TRUE(p->slidemove);
  // A lower bound, because the exact number of steps depends on the frame in which the slide
  // begins.
  EXPECT_GE(p->x, 2) << "slide steps while the finger stays out";
  frame({mouse(SDL_MOUSEBUTTONUP, 300, 480)});
  for (int i = 0; i < 30; ++i) frame({});
  settle();
  EXPECT_FALSE(p->slidemove);
  EXPECT_FALSE(p->tapOn);
}

TEST_F(PlayerControlsTest, ItemKeysChooseAndUseTheSlotAndTheAttackKeyStrikesAhead) {
  place(3, 3, 90.f);
  frame({key(SDLK_r, true)});
  frame({key(SDLK_r, false)});
  // The choice goes from 0 to 1 and back to 0, and the second step back wraps to 3, so there are
  // four slots, 0 to 3. The use key then has to report slot 3.
  frame({key(SDLK_q, true)});
  frame({key(SDLK_q, false)});
  frame({key(SDLK_q, true)});
  frame({key(SDLK_q, false)});
  EXPECT_EQ(p->nowChooseItem, 3) << "next, then back twice: 0 wraps to 3";
  frame({key(SDLK_e, true)});
  frame({key(SDLK_e, false)});
  EXPECT_EQ(host.used, std::vector<int>{3});

  // The hero stands on (3, 3) facing 90, so (4, 3) is the cell ahead. As for a step, the map and
  // the host both have to know the monster.
  f.field->map.monsterXY[cell(4, 3)] = 1;
  host.monsters = {1};
  p->clickAttackButton();
  run(0.12f);
  EXPECT_EQ(host.hits, (std::vector<std::pair<int, int>>{{1, 10}}));
}

TEST_F(PlayerControlsTest, ATouchOnTheAttackButtonSwingsInsteadOfSteering) {
  place(3, 3, 90.f);
  // The button's centre in screen pixels, top-left origin.
  const engine::Vec2 at{p->attackPadPos.x, 960.f - p->attackPadPos.y};
  frame({mouse(SDL_MOUSEBUTTONDOWN, int(at.x), int(at.y))});
  EXPECT_TRUE(p->attack);
  // The button claims the touch, so it never becomes a steering touch and the hero stays on its
  // cell after the release.
  EXPECT_FALSE(p->tapOn);
  frame({mouse(SDL_MOUSEBUTTONUP, int(at.x), int(at.y))});
  run(0.3f);
  frame({});
  EXPECT_EQ(p->x, 3);
  EXPECT_FALSE(p->attackButtonPress);
}

TEST(CameraTest, TheLayoutsGiveTheirSizesAndHeights) {
  engine::Scene scene;
  struct layoutCase {
    int landscape;
    bool rot;
    float size, height;
  };
  // The size depends on both settings only in portrait, 9 or 10; in landscape it is 6 either way.
  // The height follows viewRotMode alone: 28 with it, 42 without.
  const layoutCase cases[] = {
      {0, true, 9.f, 28.f}, {0, false, 10.f, 42.f}, {1, true, 6.f, 28.f}, {1, false, 6.f, 42.f}};
  camera& c = scene.create("camera").add<camera>();
  GM::viewMode3D = GM::viewMode = false;
  for (const layoutCase& l : cases) {
    GM::Landscape = l.landscape;
    GM::viewRotMode = l.rot;
    c.setParam();
    EXPECT_FLOAT_EQ(c.toOrtho, l.size);
    EXPECT_FLOAT_EQ(c.toY, l.height);
  }
  GM::viewMode3D = true;
  GM::viewRotMode = true;
  // These settings would give a size of 9 from above. The 6 left by the last landscape case has to
  // stay.
  GM::Landscape = 0;
  c.setOrth();
  EXPECT_FLOAT_EQ(c.toOrtho, 6.f) << "a layout change in the 3D view changes nothing";
  GM::viewMode3D = false;
}

TEST(CameraTest, TheTargetTrailsThePlayerAFifthOfTheWayEachFrame) {
  engine::Scene scene;
  engine::Object& hero = scene.create("playerController");
  cameraTarget& t = scene.create("cameraTarget").add<cameraTarget>();
  t.player = &hero;
  t.initPosition();
  EXPECT_EQ(t.object().position(), engine::Vec3(-0.5f, 0.f, 1.f));
  t.offseXZ = {10.f, 0.f, 0.f};  // the right stick pushed fully right
  scene.frame(1.f / 60.f);
  // The target starts at -0.5 and heads for 9.5, so a fifth of those 10 units brings it to 1.5.
  // Each frame leaves 0.8 of the distance, and after 61 frames about 0.00001 is left.
  EXPECT_NEAR(t.object().position().x, -0.5f + 10.f * 0.2f, 1e-4f);
  for (int i = 0; i < 60; ++i) scene.frame(1.f / 60.f);
  EXPECT_NEAR(t.object().position().x, 9.5f, 1e-3f);
}

TEST(CameraTest, TheBirdsEyeViewRisesInASmoothStepAndTheShakeRefusesWhileUp) {
  engine::Scene scene;
  testing::builtField f{field};
  recordingHost host{f};
  engine::Object& t = scene.create("cameraTarget");
  cameraTarget& target = t.add<cameraTarget>();
  engine::Object& o = scene.create("camera", &t);
  camera& c = o.add<camera>();
  // The camera has no gameController to turn to here, so the recorder and the target are given to
  // it before initialize().
  c.GC = &host;
  c.target = &target;
  GM::viewMode3D = GM::viewMode = false;
  GM::Landscape = 0;
  GM::viewRotMode = true;
  c.initialize();
  EXPECT_FLOAT_EQ(o.local().position.y, 28.f);
  c.changeViewOn();
  EXPECT_TRUE(GM::viewMode);
  c.shakeStart(1.f);
  EXPECT_FALSE(c.shake) << "no shake during the bird's-eye view";
  // 19 frames are about 0.32 s, long enough for the whole rise from 28 to 60, and later for the
  // whole way down.
  for (int i = 0; i < 19; ++i) scene.frame(1.f / 60.f);
  EXPECT_NEAR(o.local().position.y, 60.f, 0.01f);
  EXPECT_FLOAT_EQ(c.toOrtho, 30.f);
  c.changeViewOff();
  for (int i = 0; i < 19; ++i) scene.frame(1.f / 60.f);
  EXPECT_NEAR(o.local().position.y, 28.f, 0.01f);
  EXPECT_FALSE(GM::viewMode);
  c.shakeStart(0.1f);
  EXPECT_TRUE(c.shake);
  // A shake of 0.1 s lasts 6 frames, so it is over after 8, and its offset must be back at zero or
  // the camera would stay displaced.
  for (int i = 0; i < 8; ++i) scene.frame(1.f / 60.f);
  EXPECT_FALSE(c.shake);
  EXPECT_EQ(c.shakeTrans, engine::Vec3(0.f));
}

// Every grave message of the cell shows, and coins lying on a grave are taken once.
TEST_F(PlayerTest, GravesOnTheCellShowTheirWordsAndGiveTheirCoinsOnce) {
  // The setting is global, so its old value is kept and put back. The checks are all EXPECT, which
  // go on after a failure, so the last line is reached.
  bool shown = GM::gravestoneMSG;
  GM::gravestoneMSG = true;
  // Two graves share (2, 3) and one lies at (0, 0). The third must not show, and only the second
  // carries coins.
  f.field->setDyingMessage({dyingMessageData::make("careful", 2, 3), dyingMessageData::make("again", 2, 3),
                            dyingMessageData::make("elsewhere", 0, 0)});
  (*f.field->dyingMessages)[1].gold = 7;
  place(2, 3, 0.f);
  p->checkDropDying();
  std::string here = std::to_string(cell(2, 3));
  EXPECT_EQ(host.captions, (std::vector<std::string>{here + ":careful", here + ":again"}));
  EXPECT_EQ(host.gold, 7);
  EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), se::coins), 1);
  // A second look at the same cell adds no gold, so the total stays at 7 and does not become 14.
  p->checkDropDying();
  EXPECT_EQ(host.gold, 7) << "the coins are gone";
  GM::gravestoneMSG = false;
  host.captions.clear();
  p->checkDropDying();
  EXPECT_TRUE(host.captions.empty()) << "the setting hides grave messages";
  GM::gravestoneMSG = shown;
}

}  // namespace
}  // namespace zmk
