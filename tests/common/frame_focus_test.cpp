// The keyboard and pad focus over menu buttons, by real key events through the input.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "app/common/input.h"

namespace zmk {
namespace {

using namespace engine;

// Three buttons in one column under a controller that is fed synthetic SDL events. The scene owns
// the objects behind the raw pointers, so they are good only as long as the fixture.
class focus : public ::testing::Test {
protected:
  focus() {
    input.setMaps(defaultInputMaps());
    canvas = &scene.create("frontCanvas");
    canvas->add<ui::RectTransform>();
    canvas->add<ui::Canvas>();
    Object& o = scene.create("inputController", canvas);
    o.add<ui::RectTransform>().stretch();
    ic = &o.add<inputController>();
    top = &button("top", {270, 200});
    middle = &button("middle", {270, 500});
    bottom = &button("bottom", {270, 800});
    // The controller gets its input before moveScene, which switches that input's categories. The
    // closing frame lays the buttons out, so the first key press of a test finds them in their
    // places.
    ic->init(&input);
    ic->moveScene(screen::playHub);
    frame();
  }
  // A button by its centre in screen pixels (y down), 200 by 80.
  Object& button(std::string name, glm::vec2 centre) {
    Object& b = scene.create(std::move(name), canvas);
    auto& rt = b.add<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.f, 0.f};
    rt.size = {200.f, 80.f};
    // The anchors are at the bottom left with y up, so the screen's y is turned over: a centre at
    // 200 is placed at 960 - 200 = 760.
    rt.setAnchoredPosition({centre.x, 960.f - centre.y});
    b.add<ui::Image>();
    // Every click appends the name and a space, so the string tells which buttons fired, how often
    // and in what order.
    b.add<ui::Button>().onClick = [this, &b] { clicked += b.name() + " "; };
    return b;
  }
  // Events go in after beginFrame has opened the input's frame and before the scene steps, so
  // components can react to them within the same frame and with a current layout.
  void frame(std::initializer_list<SDL_Event> events = {}) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    ui.layout({540.f, 960.f});
    scene.frame(1.f / 60.f);
  }
  // Symbol and scancode are both filled from the same key, so a reader of either field sees one
  // consistent event.
  static SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    return e;
  }
  // Down and up go in separate frames, so the controller runs once with the key held before it
  // sees the release.
  void press(SDL_Keycode k) {
    frame({key(k, true)});
    frame({key(k, false)});
  }
  // The stored button counts only while the cursor is active; null therefore means no visible
  // focus, whatever nowSelectedBtn holds.
  Object* on() const { return ic->CursorActive ? ic->nowSelectedBtn.get() : nullptr; }

  Scene scene;
  ui::Ui ui{scene};
  Input input;
  Object* canvas = nullptr;
  inputController* ic = nullptr;
  Object *top = nullptr, *middle = nullptr, *bottom = nullptr;
  std::string clicked;
};

// The first Down only brings the cursor up, and the second one moves it. All three buttons share x
// 270, so Right has no candidate and the focus stays.
TEST_F(focus, AppearsAtTheFirstDirectionStepsToTheNearestAndPresses) {
  EXPECT_EQ(on(), nullptr);
  press(SDLK_DOWN);
  EXPECT_EQ(on(), top) << "the first direction shows the cursor on the top button";
  ASSERT_TRUE(ic->CursorObj.get());
  EXPECT_TRUE(ic->CursorObj->activeInHierarchy());
  press(SDLK_DOWN);
  EXPECT_EQ(on(), middle);
  press(SDLK_RIGHT);
  EXPECT_EQ(on(), middle) << "nothing lies to the right";
  press(SDLK_RETURN);
  EXPECT_EQ(clicked, "middle ");
  EXPECT_EQ(ic->savedPoint[screen::playHub].get(), middle) << "the screen remembers its button";
}

TEST_F(focus, FollowsLinksAndSkipsCoveredButtons) {
  auto& links = middle->add<controllerButton>();
  // The nearest button below middle is bottom, at 800; the link points up to top instead, so the
  // two rules give different answers.
  links.down = top;
  frame();
  // Up only brings the cursor up; Down then takes it to middle, the button that carries the link.
  press(SDLK_UP);
  press(SDLK_DOWN);
  EXPECT_EQ(on(), middle);
  press(SDLK_DOWN);
  EXPECT_EQ(on(), top) << "the link wins over the nearest";

  // An overlay over everything but the bottom button.
  Object& cover = scene.create("cover", canvas);
  auto& rt = cover.add<ui::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.f, 0.f};
  // Centred at y 350 and 700 high, the cover spans 0 to 700 and hides the buttons at 200 and 500.
  // The bottom one starts at 760 and stays clear.
  rt.size = {540.f, 700.f};
  rt.setAnchoredPosition({270.f, 960.f - 350.f});
  cover.add<ui::Image>();
  frame();
  frame();
  EXPECT_EQ(on(), nullptr) << "a covered button loses the cursor";
  press(SDLK_UP);
  EXPECT_EQ(on(), bottom);
  press(SDLK_UP);
  EXPECT_EQ(on(), bottom) << "the covered buttons are out of reach";
}

TEST_F(focus, HidesAtATouchAndWhileAScreenAnimates) {
  press(SDLK_DOWN);
  ASSERT_EQ(on(), top);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  // The point (10, 10) lies outside all three buttons, so the cursor goes because of the touch
  // itself and not because of a click.
  down.button.x = 10, down.button.y = 10;
  frame({down});
  EXPECT_EQ(on(), nullptr);
  EXPECT_FALSE(ic->cotrollerMode);
  ic->moveScene(screen::animating);
  press(SDLK_DOWN);
  EXPECT_EQ(on(), nullptr) << "no cursor while a panel slides";
  ic->moveScene(screen::playHub);
  press(SDLK_DOWN);
  EXPECT_NE(on(), nullptr);
}

TEST_F(focus, LettersAndShiftOnlyTypeWhileAFieldHasTheFocus) {
  frame({key(SDLK_z, true)});
  frame({key(SDLK_z, false)});
  EXPECT_TRUE(ic->backReleased()) << "Z goes back while nothing is typed";
  // From here the same Z that went back above belongs to the text field. Shift must not go back
  // either, but Escape has to, or the keyboard would have no way out of typing.
  input.startTyping({0, 0, 10, 10});
  frame({key(SDLK_z, true)});
  frame({key(SDLK_z, false)});
  EXPECT_FALSE(ic->backReleased()) << "Z types";
  frame({key(SDLK_LSHIFT, true)});
  frame({key(SDLK_LSHIFT, false)});
  EXPECT_FALSE(ic->backReleased()) << "Shift types";
  frame({key(SDLK_ESCAPE, true)});
  frame({key(SDLK_ESCAPE, false)});
  EXPECT_TRUE(ic->backReleased()) << "Escape still goes back";
}

}  // namespace
}  // namespace zmk
