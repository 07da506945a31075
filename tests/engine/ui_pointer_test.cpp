#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"

namespace engine::ui {
namespace {

// A 540x960 canvas on a screen of the same size, so screen pixels are canvas units with y
// flipped. Elements are placed by centre and size, in screen pixels.
class UiPointer : public ::testing::Test {
protected:
  UiPointer() {
    ui.layout({540.f, 960.f});
    ui.textInput = nullptr;
    canvas = &makeCanvas("canvas", 0);
  }

  Object& makeCanvas(std::string name, int order) {
    Object& c = scene.create(std::move(name));
    c.add<RectTransform>();
    c.add<Canvas>().sortOrder = order;
    return c;
  }

  // A box at a screen centre and size, with a picture that takes the pointer.
  Object& box(std::string name, Object* parent, glm::vec2 centre, glm::vec2 size, bool picture = true) {
    Object& o = scene.create(std::move(name), parent ? parent : canvas);
    auto& rt = o.add<RectTransform>();
    Box parentBox = parent && parent->get<RectTransform>() ? parent->get<RectTransform>()->canvasRect()
                                                           : Box{{0.f, 0.f}, {540.f, 960.f}};
    rt.anchorMin = rt.anchorMax = {0.f, 0.f};
    rt.size = size;
    rt.setAnchoredPosition(glm::vec2(centre.x, 960.f - centre.y) - parentBox.min);
    if (picture) o.add<Image>();
    ui.layout({540.f, 960.f});
    hitAll();
    return o;
  }
  void hitAll() { ui.hit({-1.f, -1.f}); }

  // Records what an element got.
  std::string& record(Object& o) {
    auto& e = o.add<PointerEvents>();
    std::string* log = &logs[o.name()];
    auto add = [log](const char* what) { return [log, what](const PointerEvent&) { *log += what; }; };
    e.down = add("d");
    e.up = add("u");
    e.click = add("c");
    e.beginDrag = add("[");
    e.drag = add("~");
    e.endDrag = add("]");
    e.longPress = add("L");
    return *log;
  }

  void touch(TouchEvent::Phase phase, glm::vec2 p, int id = 0) { ui.handle(TouchEvent{id, phase, p}); }
  void tap(glm::vec2 p) {
    touch(TouchEvent::Phase::began, p);
    touch(TouchEvent::Phase::ended, p);
  }
  void drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
    touch(TouchEvent::Phase::began, from);
    for (int i = 1; i <= steps; ++i) {
      ui.update(1.f / 60.f);
      touch(TouchEvent::Phase::moved, from + (to - from) * (float(i) / float(steps)));
    }
    touch(TouchEvent::Phase::ended, to);
  }

  Scene scene;
  Ui ui{scene};
  Object* canvas = nullptr;
  std::map<std::string, std::string> logs;
};

TEST_F(UiPointer, TheTopmostElementTakesThePressAndCoveredOnesGetNothing) {
  Object& under = box("under", nullptr, {200.f, 200.f}, {200.f, 200.f});
  Object& over = box("over", nullptr, {260.f, 260.f}, {200.f, 200.f});  // later sibling, on top
  std::string& u = record(under);
  std::string& o = record(over);
  tap({270.f, 270.f});  // where both lie
  EXPECT_EQ(o, "duc");
  EXPECT_EQ(u, "");
  tap({120.f, 120.f});  // only the one below
  EXPECT_EQ(u, "duc");

  // A text label (no pointer) on top does not block; a child of the covered box is hit there.
  Object& label = box("label", nullptr, {120.f, 120.f}, {60.f, 60.f}, false);
  label.add<Text>().text = "label";
  Object& child = box("child", &under, {130.f, 130.f}, {30.f, 30.f});
  EXPECT_EQ(ui.hit({130.f, 130.f}), &child);
  tap({130.f, 130.f});
  EXPECT_EQ(u, "ducduc");  // the child has no handler: its parent takes it

  // An overlay canvas over everything takes all presses; hidden, it takes none.
  Object& overlay = makeCanvas("overlay", 10);
  Object& sheet = box("sheet", &overlay, {270.f, 480.f}, {540.f, 960.f});
  std::string& s = record(sheet);
  tap({270.f, 270.f});
  EXPECT_EQ(s, "duc");
  EXPECT_EQ(o, "duc");
  EXPECT_FALSE(ui.tapPoint(over));
  overlay.setActive(false);
  tap({270.f, 270.f});
  EXPECT_EQ(o, "ducduc");
  ASSERT_TRUE(ui.tapPoint(over));

  // A group that lets the pointer through hides nothing; one that does not take input still blocks.
  overlay.setActive(true);
  Group& g = sheet.add<Group>();
  g.blocksPointer = false;
  EXPECT_EQ(ui.hit({270.f, 270.f}), &over);
  g.blocksPointer = true;
  g.interactable = false;
  tap({270.f, 270.f});
  EXPECT_EQ(s, "duc");
  EXPECT_EQ(o, "ducduc");
  overlay.destroy();
  scene.frame(0.f);

  // A partly covered element is still reachable where it shows.
  auto p = ui.tapPoint(under);
  ASSERT_TRUE(p);
  EXPECT_EQ(ui.hit(*p), &under);
}

TEST_F(UiPointer, MasksClipHitsAndScaleMovesThem) {
  Object& mask = box("mask", nullptr, {270.f, 300.f}, {200.f, 100.f});
  mask.add<Mask>();
  Object& inside = box("inside", &mask, {270.f, 300.f}, {400.f, 400.f});  // larger than its mask
  EXPECT_EQ(ui.hit({270.f, 300.f}), &inside);
  EXPECT_EQ(ui.hit({270.f, 450.f}), nullptr);  // drawn outside the mask: clipped away
  EXPECT_EQ(ui.hit({400.f, 300.f}), nullptr);

  // Scaling the mask about its centre shrinks where the child can be hit.
  mask.local().scale = Vec3(0.5f);
  EXPECT_EQ(ui.hit({330.f, 300.f}), nullptr);
  EXPECT_EQ(ui.hit({310.f, 300.f}), &inside);
  mask.local().scale = Vec3(0.f);  // a window before it pops open is hit nowhere
  EXPECT_EQ(ui.hit({270.f, 300.f}), nullptr);
}

TEST_F(UiPointer, AnchorsFollowTheCanvasOnEveryScreen) {
  // A corner button anchored top-right, 20 units in, on three screens.
  Object& corner = scene.create("corner", canvas);
  auto& rt = corner.add<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {1.f, 1.f};
  rt.setAnchoredPosition({-20.f, -20.f});
  rt.size = {80.f, 80.f};
  corner.add<Image>();
  canvas->get<Canvas>()->match = 0.5f;
  for (glm::vec2 screen : {glm::vec2(540.f, 960.f), glm::vec2(1280.f, 720.f), glm::vec2(1024.f, 768.f)}) {
    ui.layout(screen);
    hitAll();
    float scale = canvas->get<Canvas>()->scale();
    auto p = ui.tapPoint(corner);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, screen.x - 60.f * scale, 1.f);
    EXPECT_NEAR(p->y, 60.f * scale, 1.f);
    EXPECT_EQ(ui.hit({screen.x - 21.f * scale, 21.f * scale}), &corner);
    EXPECT_EQ(ui.hit({screen.x - 19.f * scale, 19.f * scale}), nullptr);
  }
}

TEST_F(UiPointer, DragsAndLongPressesEndThePressWithoutAClick) {
  Object& card = box("card", nullptr, {270.f, 480.f}, {200.f, 200.f});
  std::string& c = record(card);
  ui.dragThreshold = 10.f;
  drag({270.f, 480.f}, {330.f, 480.f});
  EXPECT_EQ(c, "d[~~~~~]u");  // never a click
  c.clear();
  drag({270.f, 480.f}, {275.f, 480.f});  // within the threshold: a tap
  EXPECT_EQ(c, "duc");
  c.clear();

  touch(TouchEvent::Phase::began, {270.f, 480.f});
  ui.update(0.3f);
  EXPECT_EQ(c, "d");
  ui.update(0.3f);
  EXPECT_EQ(c, "dL");
  touch(TouchEvent::Phase::ended, {270.f, 480.f});
  EXPECT_EQ(c, "dLu");  // the long press took it: no click
  c.clear();

  // A drag that leaves the element still ends on it; a release elsewhere is no click.
  touch(TouchEvent::Phase::began, {270.f, 480.f});
  touch(TouchEvent::Phase::ended, {20.f, 20.f});
  EXPECT_EQ(c, "du");
  c.clear();

  // A piece on the card takes the drag only once a long press picked it up; until then the
  // drag goes on to the card.
  Object& piece = box("piece", &card, {270.f, 480.f}, {50.f, 50.f});
  std::string& p = record(piece);
  bool picked = false;
  auto& events = *piece.get<PointerEvents>();
  events.acceptDrag = [&](const PointerEvent&) { return picked; };
  events.longPress = [&](const PointerEvent&) { picked = true, p += "L"; };
  drag({270.f, 480.f}, {270.f, 400.f});
  EXPECT_EQ(p, "du");
  EXPECT_EQ(c, "[~~~~~]");
  c.clear();
  p.clear();
  touch(TouchEvent::Phase::began, {270.f, 480.f});
  ui.update(0.6f);
  for (int i = 1; i <= 4; ++i) touch(TouchEvent::Phase::moved, {270.f, 480.f - 20.f * float(i)});
  touch(TouchEvent::Phase::ended, {270.f, 400.f});
  EXPECT_EQ(p, "dL[~~~]u");
  EXPECT_EQ(c, "");
  // Moving away before the long press is due cancels it.
  picked = false;
  p.clear();
  touch(TouchEvent::Phase::began, {270.f, 480.f});
  touch(TouchEvent::Phase::moved, {270.f, 430.f});
  ui.update(0.6f);
  touch(TouchEvent::Phase::ended, {270.f, 430.f});
  EXPECT_EQ(p, "du");
}

TEST_F(UiPointer, AButtonInAScrollViewGivesTheDragToTheScrollView) {
  Object& view = box("view", nullptr, {270.f, 480.f}, {300.f, 400.f});
  view.add<Mask>();
  ScrollView& scroll = view.add<ScrollView>();
  Object& content = scene.create("content", &view);
  auto& crt = content.add<RectTransform>();
  crt.anchorMin = {0.f, 1.f};
  crt.anchorMax = {1.f, 1.f};
  crt.pivot = {0.5f, 1.f};
  crt.size = {0.f, 1200.f};
  Object& item = scene.create("item", &content);
  auto& irt = item.add<RectTransform>();
  irt.anchorMin = irt.anchorMax = {0.5f, 1.f};
  irt.pivot = {0.5f, 1.f};
  irt.size = {200.f, 100.f};
  item.add<Image>();
  int clicks = 0;
  Button& button = item.add<Button>();
  button.onClick = [&] { ++clicks; };
  ui.layout({540.f, 960.f});
  hitAll();

  tap({270.f, 330.f});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scroll.scrollOffset(), 0.f);

  drag({270.f, 330.f}, {270.f, 130.f}, 8);  // finger up: the content follows
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());
  EXPECT_NEAR(scroll.scrollOffset(), 200.f, 1.f);
  for (int i = 0; i < 600 && scroll.moving(); ++i) scroll.step(1.f / 60.f);
  EXPECT_FALSE(scroll.moving());
  EXPECT_GT(scroll.scrollOffset(), 200.f);  // it coasted on
  EXPECT_LE(scroll.scrollOffset(), scroll.scrollRange());
  EXPECT_NEAR(scroll.scrollRange(), 800.f, 1.f);

  // Revealing an item below the view scrolls just far enough to show it whole.
  scroll.setScrollOffset(0.f);
  irt.setAnchoredPosition({0.f, -700.f});
  ui.layout({540.f, 960.f});
  hitAll();
  scroll.reveal(irt);
  ui.layout({540.f, 960.f});
  hitAll();
  EXPECT_NEAR(scroll.scrollOffset(), 400.f, 1.f);  // its bottom, 800 down, at the view's 400
  EXPECT_TRUE(ui.tapPoint(item));
  irt.setAnchoredPosition({0.f, 0.f});

  // The wheel over the view scrolls it a step; towards the user is down the list.
  scroll.setScrollOffset(0.f);
  EXPECT_TRUE(ui.handle(MouseEvent{MouseEvent::Kind::wheel, 0, {270.f, 480.f}, -1.f}));
  EXPECT_NEAR(scroll.scrollOffset(), scroll.wheelStep, 0.5f);

  // Pulled past the top, it springs back to rest there.
  scroll.setScrollOffset(0.f);
  ui.layout({540.f, 960.f});
  drag({270.f, 300.f}, {270.f, 600.f}, 8);
  EXPECT_LT(scroll.scrollOffset(), 0.f);
  for (int i = 0; i < 600 && scroll.moving(); ++i) scroll.step(1.f / 60.f);
  EXPECT_EQ(scroll.scrollOffset(), 0.f);
}

TEST_F(UiPointer, AFocusedFieldTakesEveryKeyAndTextUntilAPressElsewhere) {
  Object& fieldObject = box("field", nullptr, {270.f, 300.f}, {400.f, 80.f});
  Object& textObject = scene.create("text", &fieldObject);
  textObject.add<RectTransform>().stretch();
  textObject.add<Text>();
  Field& field = fieldObject.add<Field>();
  field.setLimit(8);
  std::string changed, submitted;
  field.onChanged = [&](const std::string& t) { changed = t; };
  field.onSubmit = [&](const std::string& t) { submitted = t; };
  std::string clipboard;
  ui.readClipboard = [&] { return clipboard; };
  ui.writeClipboard = [&](const std::string& t) { clipboard = t; };
  Object& elsewhere = box("elsewhere", nullptr, {270.f, 700.f}, {200.f, 100.f});
  record(elsewhere);

  EXPECT_FALSE(ui.handle(KeyEvent{"A"}));  // nothing focused: the game gets keys
  tap({270.f, 300.f});
  ASSERT_TRUE(field.hasFocus());
  EXPECT_TRUE(ui.typing());
  EXPECT_TRUE(ui.handle(TextEvent{TextEvent::Kind::commit, "dungeon"}));
  EXPECT_TRUE(ui.handle(KeyEvent{"Z"}));  // a key bound to an action only types now
  EXPECT_TRUE(ui.handle(KeyEvent{"Backspace"}));
  EXPECT_EQ(changed, "dungeo");
  EXPECT_TRUE(ui.handle(TextEvent{TextEvent::Kind::composition, "にほ", 2}));
  EXPECT_EQ(textObject.get<Text>()->text, "dungeoにほ");
  EXPECT_EQ(field.text(), "dungeo");
  ui.handle(TextEvent{TextEvent::Kind::commit, "日本語"});
  EXPECT_EQ(field.text(), "dungeo日本");  // held to the limit of 8

  // Select all, copy, paste over the selection.
  ui.handle(KeyEvent{"Left Ctrl", true});
  ui.handle(KeyEvent{"A"});
  ui.handle(KeyEvent{"C"});
  ui.handle(KeyEvent{"Left Ctrl", false});
  EXPECT_EQ(clipboard, "dungeo日本");
  clipboard = "cave";
  ui.handle(KeyEvent{"Left Ctrl", true});
  ui.handle(KeyEvent{"V"});
  ui.handle(KeyEvent{"Left Ctrl", false});
  EXPECT_EQ(field.text(), "cave");

  // A masked field shows dots and copies nothing.
  field.masked = true;
  field.update();
  EXPECT_EQ(textObject.get<Text>()->text, "\u2022\u2022\u2022\u2022");
  clipboard.clear();
  ui.handle(KeyEvent{"Left Ctrl", true});
  ui.handle(KeyEvent{"A"});
  ui.handle(KeyEvent{"C"});
  ui.handle(KeyEvent{"Left Ctrl", false});
  EXPECT_EQ(clipboard, "");

  ui.handle(KeyEvent{"Return"});
  EXPECT_EQ(submitted, "cave");
  EXPECT_FALSE(field.hasFocus());
  tap({270.f, 300.f});
  EXPECT_TRUE(field.hasFocus());
  tap({270.f, 700.f});  // a press elsewhere takes the focus away
  EXPECT_FALSE(field.hasFocus());
  EXPECT_EQ(logs["elsewhere"], "duc");
  EXPECT_FALSE(ui.handle(KeyEvent{"Z"}));
}

TEST_F(UiPointer, ControlsAnswerPresses) {
  Object& b = box("button", nullptr, {100.f, 100.f}, {120.f, 60.f});
  Button& button = b.add<Button>();
  touch(TouchEvent::Phase::began, {100.f, 100.f});
  EXPECT_TRUE(button.pressed());
  scene.frame(1.f / 60.f);
  scene.frame(1.f / 60.f);
  EXPECT_LT(b.get<RectTransform>()->visualScale, 1.f);  // it shrinks under the finger
  EXPECT_NE(b.get<Image>()->tint, Color(1.f));
  touch(TouchEvent::Phase::moved, {400.f, 400.f});  // slid off: no longer pressed
  EXPECT_FALSE(button.pressed());
  touch(TouchEvent::Phase::ended, {400.f, 400.f});
  for (int i = 0; i < 30; ++i) scene.frame(1.f / 60.f);
  EXPECT_EQ(b.get<RectTransform>()->visualScale, 1.f);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  button.click();  // by key: the press shows for a moment too
  scene.frame(1.f / 60.f);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(b.get<RectTransform>()->visualScale, 1.f);
  for (int i = 0; i < 30; ++i) scene.frame(1.f / 60.f);
  EXPECT_EQ(b.get<RectTransform>()->visualScale, 1.f);
  button.interactable = false;
  button.click();
  EXPECT_EQ(clicks, 1);

  // Radio toggles: one on at a time.
  Object& t1 = box("t1", nullptr, {100.f, 300.f}, {60.f, 60.f});
  Object& t2 = box("t2", nullptr, {200.f, 300.f}, {60.f, 60.f});
  Object& check = scene.create("check", &t1);
  check.add<RectTransform>();
  Toggle& a = t1.add<Toggle>();
  Toggle& c = t2.add<Toggle>();
  a.radio = c.radio = true;
  a.setOn(true);
  EXPECT_TRUE(check.activeSelf());
  tap({200.f, 300.f});
  EXPECT_TRUE(c.isOn());
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(check.activeSelf());

  // A slider follows the finger along its track, and holds its range.
  Object& s = box("slider", nullptr, {270.f, 500.f}, {400.f, 40.f});
  Slider& slider = s.add<Slider>();
  slider.min = 0.f;
  slider.max = 10.f;
  slider.whole = true;
  float seen = -1.f;
  slider.onChanged = [&](float v) { seen = v; };
  drag({170.f, 500.f}, {370.f, 500.f});
  EXPECT_EQ(slider.value(), 8.f);
  EXPECT_EQ(seen, 8.f);
  slider.setValue(NAN);
  EXPECT_EQ(slider.value(), 0.f);

  // A drop-down opens its list on top; a choice closes it; a press outside only closes it.
  Object& d = box("drop", nullptr, {270.f, 700.f}, {300.f, 60.f});
  Dropdown& drop = d.add<Dropdown>();
  drop.options = {"English", "日本語", "한국어"};
  int chosen = -1;
  drop.onChanged = [&](int i) { chosen = i; };
  tap({270.f, 700.f});
  ASSERT_TRUE(drop.isOpen());
  ui.layout({540.f, 960.f});
  Object* second = canvas->find("dropdownBlocker/list/content/item1");
  ASSERT_NE(second, nullptr);
  auto p = ui.tapPoint(*second);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->y, 700.f + 30.f + 90.f, 2.f);  // the second row below the control
  tap(*p);
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(drop.isOpen());
  scene.frame(0.f);
  tap({270.f, 700.f});
  ASSERT_TRUE(drop.isOpen());
  tap({20.f, 20.f});
  EXPECT_FALSE(drop.isOpen());
  EXPECT_EQ(chosen, 1);
}

TEST_F(UiPointer, TheSignatureChangesOnlyWithWhatIsShown) {
  Object& b = box("button", nullptr, {100.f, 100.f}, {120.f, 60.f});
  b.add<Button>();
  Object& label = box("label", &b, {100.f, 100.f}, {120.f, 60.f}, false);
  Text& text = label.add<Text>();
  text.text = "Play";
  glm::vec2 screen{540.f, 960.f};
  uint64_t still = ui.signature(screen);
  scene.frame(1.f / 60.f);
  EXPECT_EQ(ui.signature(screen), still);
  text.text = "Make";
  EXPECT_NE(ui.signature(screen), still);
  text.text = "Play";
  EXPECT_EQ(ui.signature(screen), still);
  touch(TouchEvent::Phase::began, {100.f, 100.f});
  scene.frame(1.f / 60.f);
  EXPECT_NE(ui.signature(screen), still);  // the press shows
  touch(TouchEvent::Phase::ended, {100.f, 100.f});
  for (int i = 0; i < 30; ++i) scene.frame(1.f / 60.f);
  EXPECT_EQ(ui.signature(screen), still);
  b.add<Group>().setAlpha(0.f);
  EXPECT_NE(ui.signature(screen), still);  // hidden
}

TEST_F(UiPointer, TweensSlidePanelsFadeGroupsAndRecolourGraphics) {
  // A panel slides in from the right edge as a menu does, fading in, its picture turning blue.
  Object& panel = box("panel", nullptr, {270.f, 480.f}, {540.f, 960.f});
  panel.get<RectTransform>()->setAnchoredPosition({540.f + 270.f, 480.f});
  Group& group = panel.add<Group>();
  group.setAlpha(0.f);
  scene.tweens().moveLocal(panel, Vec3(270.f, 480.f, 0.f), 0.2f);
  scene.tweens().alpha(panel, 1.f, 0.2f);
  scene.tweens().color(panel, Color(0.f, 0.f, 1.f, 1.f), 0.2f);
  EXPECT_EQ(ui.hit({270.f, 480.f}), nullptr);  // still off the screen
  for (int i = 0; i < 15; ++i) scene.frame(1.f / 60.f);
  EXPECT_EQ(group.alpha(), 1.f);
  EXPECT_EQ(panel.get<Image>()->color(), Color(0.f, 0.f, 1.f, 1.f));
  EXPECT_EQ(ui.hit({270.f, 480.f}), &panel);
}

// The whole door: SDL's events through the game's input into the UI, as the frame passes them.
TEST(UiInput, EventsFromTheGamesInputReachTheUi) {
  Scene scene;
  Ui ui(scene);
  Input input;
  input.setMaps({{"Default", "ATTACK", {InputElement::key("X")}}});
  ui.useInput(input);
  Object& canvas = scene.create("canvas");
  canvas.add<RectTransform>();
  canvas.add<Canvas>();
  Object& f = scene.create("field", &canvas);
  auto& rt = f.add<RectTransform>();
  rt.size = {400.f, 80.f};
  f.add<Image>();
  Field& field = f.add<Field>();
  ui.layout({540.f, 960.f});

  auto frame = [&](std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    bool took = false;
    for (const InputEvent& e : input.events()) took = ui.handle(e) || took;
    ui.update(1.f / 60.f);
    return took;
  };
  auto button = [](bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    return e;
  };
  auto key = [](SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
  };
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::strcpy(typed.text.text, "x");

  EXPECT_FALSE(frame({button(true, 20, 20), button(false, 20, 20)}));  // a miss is the game's
  EXPECT_TRUE(frame({button(true, 270, 480)}));
  EXPECT_TRUE(frame({button(false, 270, 480)}));
  ASSERT_TRUE(field.hasFocus());
  EXPECT_TRUE(input.typing());
  EXPECT_TRUE(frame({key(SDLK_x, true), typed, key(SDLK_x, false)}));
  EXPECT_EQ(field.text(), "x");
  EXPECT_FALSE(input.pressed("ATTACK"));  // the letter typed and worked no action
  frame({key(SDLK_RETURN, true), key(SDLK_RETURN, false)});
  EXPECT_FALSE(field.hasFocus());
  EXPECT_FALSE(input.typing());
}

// Lists name their moving child for what it holds ("Grid", "history"); the view finds it.
TEST_F(UiPointer, AScrollViewMovesItsOnlyChildWhateverItsName) {
  Object& view = box("view", nullptr, {270.f, 480.f}, {300.f, 400.f});
  view.add<Mask>();
  ScrollView& scroll = view.add<ScrollView>();
  Object& grid = scene.create("Grid", &view);
  auto& grt = grid.add<RectTransform>();
  grt.anchorMin = {0.f, 1.f};
  grt.anchorMax = {1.f, 1.f};
  grt.pivot = {0.5f, 1.f};
  grt.size = {0.f, 1200.f};
  ui.layout({540.f, 960.f});
  hitAll();
  drag({270.f, 330.f}, {270.f, 130.f}, 8);
  EXPECT_NEAR(scroll.scrollOffset(), 200.f, 1.f);
  EXPECT_NEAR(scroll.scrollRange(), 800.f, 1.f);
}

}  // namespace
}  // namespace engine::ui
