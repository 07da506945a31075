// The player's hop on a small field: walking, bumping, sliding on ice, and a key press
// turned into one step.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/common/input.h"
#include "field_fixture.h"
#include "play/control/player.h"

namespace zmk {
namespace {

// Row 1 gets an ice run that ends on floor; row 2 an ice cell before a wall.
constexpr std::string_view field = R"(name Steps
map
  s . # . .
  . . . . .
  . . # . .
  . . . . .
  . . . . g
events
  s start
  g goal
)";

struct PlayerTest : ::testing::Test {
  testing::builtField f{field};
  playerController* p = nullptr;
  std::vector<int> attacked;

  PlayerTest() {
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) f.field->map.ice[f.field->cellOf(x, y)] = true;
    p = &f.scene.create("playerController").add<playerController>();
    p->field = f.field;
    p->events = f.events.get();
    p->onAttack = [this](int id) { attacked.push_back(id); };
    p->monsterPresent = [](int) { return true; };
  }
  void place(int x, int y, float angle) {
    p->initPosition(x, y, angle);
    p->nowMoving = p->nowWarp = false;  // the entrance has ended
  }
  // Runs frames until no hop is in flight (or a few seconds pass).
  void settle() {
    for (int i = 0; i < 600 && (p->TestJumpCount > 0 || p->onIce != 0); ++i) p->advance(1.f / 60.f);
    p->advance(0.2f);
  }
};

TEST_F(PlayerTest, TheFieldHasTheIceAndWallsTheCasesStepOn) {
  const mapData& m = f.field->map;
  EXPECT_TRUE(m.ice[f.field->cellOf(1, 1)] && m.ice[f.field->cellOf(2, 1)] && m.ice[f.field->cellOf(1, 2)]);
  EXPECT_FALSE(m.ice[f.field->cellOf(3, 1)]);
  EXPECT_FALSE(m.walkable[f.field->cellOf(2, 0)]);
}

TEST_F(PlayerTest, StepsLandWhereTheFieldSays) {
  struct stepCase {
    const char* name;
    int x, y;
    float angle;
    int endX, endY;
  };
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
    place(c.x, c.y, c.angle);
    p->moveCharactor(c.angle);
    settle();
    EXPECT_EQ(p->x, c.endX);
    EXPECT_EQ(p->y, c.endY);
    EXPECT_EQ(p->onIce, 0);
    EXPECT_EQ(p->TestJumpCount, 0);
    EXPECT_FALSE(p->nowMoving);
    const engine::Vec3 at = p->object().local().position;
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
  p->advance(0.15f * 0.75f - 0.005f);
  EXPECT_EQ(p->TestJumpCount, 1);
  p->advance(0.01f);
  EXPECT_EQ(p->TestJumpCount, 0);
  EXPECT_LT(p->object().local().position.x, 1.6f) << "the position tween runs the whole step";
  p->advance(0.05f);
  EXPECT_FLOAT_EQ(p->object().local().position.x, 1.6f);
}

TEST_F(PlayerTest, AMonsterAheadIsAttackedAndBlocksTheStep) {
  f.field->map.monsterXY[f.field->cellOf(1, 0)] = 4;
  place(0, 0, 90.f);
  p->moveCharactor(90.f);
  settle();
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(attacked, std::vector<int>{4});

  attacked.clear();
  p->monsterPresent = [](int) { return false; };  // vanishing: the cell is free
  place(0, 0, 90.f);
  p->moveCharactor(90.f);
  settle();
  EXPECT_EQ(p->x, 1);
  EXPECT_TRUE(attacked.empty());
}

// Real key events through the game's default maps.
struct PlayerControlsTest : PlayerTest {
  engine::Input input;
  PlayerControlsTest() { input.setMaps(defaultInputMaps()); }
  static SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    return e;
  }
  void frame(std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    p->checkController(input);
    p->checkControllerButton(input);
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
    frame({key(c.key, true)});
    frame({key(c.key, false)});
    settle();
    EXPECT_EQ(p->x, c.endX);
    EXPECT_EQ(p->y, c.endY);
    EXPECT_FLOAT_EQ(p->direction, c.facing);
    EXPECT_FALSE(p->virtualPadMove) << "the pad-step pause has ended";
  }
}

TEST_F(PlayerControlsTest, AHeldKeyRepeatsAfterThePauseAndDownWinsOverTheOthers) {
  place(0, 3, 90.f);
  frame({key(SDLK_DOWN, true), key(SDLK_RIGHT, true)});
  EXPECT_EQ(p->y, 4);
  EXPECT_EQ(p->x, 0) << "down has priority";
  p->advance(0.15f * 0.75f + 0.01f);
  frame({});
  EXPECT_EQ(p->x, 0) << "no step until 0.05 s after the landing";
  p->advance(0.05f);
  frame({});
  EXPECT_EQ(p->y, 4) << "down again: the edge of the map";
  frame({key(SDLK_DOWN, false)});
  settle();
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
  frame({key(SDLK_RIGHT, false), key(SDLK_z, false)});
  EXPECT_FALSE(p->nowDeffece);
  EXPECT_EQ(p->TestJumpCount, 1) << "a hop in place";
  settle();
  EXPECT_EQ(p->x, 3);
}

}  // namespace
}  // namespace zmk
