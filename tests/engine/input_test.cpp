/*
 * Feeds Input one simulated frame at a time, mostly with hand-built SDL events, and checks the
 * actions, touches, mouse events and stored bindings that come out. The builders below turn a few
 * arguments into zeroed SDL_Event values, and the fixture loads one fixed action table and passes
 * events in order after opening a frame. What a test reads after frame() describes that frame,
 * while keys, buttons and fingers left down carry over into the next call, so the steps of a test
 * cannot be reordered freely. The pad test attaches virtual joysticks instead and drains SDL's own
 * queue.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "engine/system/preferences.h"

namespace engine {
namespace {

// Only the keycode is filled in; scancode and modifiers stay zero. The tests therefore rely on
// Input telling keys apart by keysym.sym.
SDL_Event keyEvent(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// Leaves button.which at zero, so the event does not carry SDL_TOUCH_MOUSEID and counts as coming
// from a real mouse.
SDL_Event mouseButton(int button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = uint8_t(button);
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The motion's button mask stays zero, so Input has to know from earlier button events whether a
// drag is under way.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse builders, which take
// window coordinates.
SDL_Event finger(uint32_t type, int64_t id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Tests compare against rows 0, 2 and 3 by index, so new rows belong at the end. UP stands in both
// categories with different keys, and Escape serves PAUSE in one and CANCEL in the other, which is
// what the category test needs.
std::vector<ActionMap> gameMaps() {
  using E = InputElement;
  // A trailing false marks an action as fixed: rebind() refuses it, stored bindings do not change
  // it and bindingRows() leaves it out.
  return {
      {"Default", "ATTACK", {E::key("Space"), E::key("X"), E::pad("a")}},
      {"Default", "UP", {E::key("Up"), E::key("W"), E::pad("dpup"), E::pad("lefty-")}},
      {"Default", "PAUSE", {E::key("Escape"), E::pad("start")}, false},
      {"MENU", "UP", {E::key("Up"), E::pad("dpup")}},
      {"MENU", "CANCEL", {E::key("Escape"), E::key("Z"), E::pad("b")}},
      {"Default", "LHORIZON", {E::pad("leftx")}, false},
      {"Default", "DEFENCE", {E::key("C"), E::mouse("right")}},
      {"Default", "MOUSEWHEEL", {E::mouse("wheel")}, false},
      {"Default", "NEXT ITEM", {E::key("E"), E::mouse("wheel-")}},
  };
}

class InputTest : public testing::Test {
protected:
  void SetUp() override { input.setMaps(gameMaps()); }
  // beginFrame() must come before the events, because it ends the one-frame states of the previous
  // call. An empty list lets a frame pass in which nothing arrives.
  void frame(std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
  }
  Input input;
};

TEST_F(InputTest, ActionsArePressedHeldAndReleasedFrameByFrame) {
  frame({keyEvent(SDLK_SPACE, true)});
  EXPECT_TRUE(input.pressed("ATTACK"));
  EXPECT_TRUE(input.held("ATTACK"));
  EXPECT_FALSE(input.released("ATTACK"));
  EXPECT_EQ(input.source("ATTACK"), InputSource::keyboard);

  frame({keyEvent(SDLK_SPACE, true, true)});  // a key repeat is no new press
  EXPECT_FALSE(input.pressed("ATTACK"));
  EXPECT_TRUE(input.held("ATTACK"));

  // Two keys of one action: letting go of one of them releases nothing.
  frame({keyEvent(SDLK_x, true), keyEvent(SDLK_SPACE, false)});
  // X goes down before Space comes up, so one of the action's keys is down at every moment of this
  // frame.
  EXPECT_FALSE(input.released("ATTACK"));
  frame({keyEvent(SDLK_x, false)});
  EXPECT_TRUE(input.released("ATTACK"));
  EXPECT_FALSE(input.held("ATTACK"));
  // A release is reported for one frame, and this empty frame ends it.
  frame({});
  EXPECT_FALSE(input.released("ATTACK"));

  // A tap inside one frame is pressed, held and released in it.
  frame({keyEvent(SDLK_x, true), keyEvent(SDLK_x, false)});
  EXPECT_TRUE(input.pressed("ATTACK"));
  // The key is already up again here. Held and value still report the tap for this frame, so code
  // that polls once a frame does not miss it.
  EXPECT_TRUE(input.held("ATTACK"));
  EXPECT_TRUE(input.released("ATTACK"));
  EXPECT_EQ(input.value("ATTACK"), 1.f);
}

TEST_F(InputTest, OnlyEnabledCategoriesAct) {
  input.enableCategory("MENU", false);
  // Escape belongs to an action in each category; only the one whose category is enabled answers.
  frame({keyEvent(SDLK_ESCAPE, true)});
  EXPECT_TRUE(input.pressed("PAUSE"));
  EXPECT_FALSE(input.pressed("CANCEL"));

  // Escape is still down while the categories change over.
  input.enableCategory("Default", false);
  input.enableCategory("MENU", true);
  frame({keyEvent(SDLK_ESCAPE, false), keyEvent(SDLK_z, true), keyEvent(SDLK_w, true)});
  EXPECT_TRUE(input.pressed("CANCEL"));
  EXPECT_FALSE(input.pressed("UP"));  // W is bound to UP in play only
  // The key that had pressed PAUSE comes up in this frame, but its category is off by now, so no
  // release is reported.
  EXPECT_FALSE(input.released("PAUSE"));
  frame({keyEvent(SDLK_UP, true)});
  EXPECT_TRUE(input.pressed("UP"));
}

TEST_F(InputTest, WhileTypingLetterAndShiftKeysOnlyType) {
  // X and W are letters and are kept from their actions; the Up arrow types nothing and goes on
  // working.
  input.startTyping({0, 0, 100, 20});
  frame({keyEvent(SDLK_x, true), keyEvent(SDLK_w, true)});
  EXPECT_FALSE(input.pressed("ATTACK"));
  EXPECT_FALSE(input.pressed("UP"));
  EXPECT_TRUE(input.keyPressed("X"));  // the key itself still reaches the text field
  frame({keyEvent(SDLK_UP, true)});
  EXPECT_TRUE(input.pressed("UP"));
  input.stopTyping();
  // X has been down since the typing frame, yet it does not count as already holding ATTACK, so
  // Space gives a fresh press.
  frame({keyEvent(SDLK_SPACE, true)});
  EXPECT_TRUE(input.pressed("ATTACK"));
}

TEST_F(InputTest, RebindingIsStoredAndComesBackAfterARestart) {
  std::string folder = std::string(ZMK_BINARY_DIR) + "/test-data/input-rebinding";
  // Clears what an earlier run stored; otherwise old bindings could make the test pass or fail by
  // themselves.
  files::removeTree(folder);
  files::makeDirectories(folder);
  {
    // This store goes out of scope before the second one opens the same path, so the restart can
    // only learn the bindings from the file.
    Preferences store(folder + "/prefs.json");
    input.usePreferences(&store);
    EXPECT_TRUE(input.rebind("Default", "ATTACK", {InputElement::key("Return"), InputElement::pad("rightshoulder")}));
    EXPECT_FALSE(input.rebind("Default", "PAUSE", {InputElement::key("P")}));      // fixed
    EXPECT_FALSE(input.rebind("Default", "JUMP", {InputElement::key("J")}));       // unknown
    EXPECT_FALSE(input.rebind("MENU", "UP", {InputElement::key("No Such Key")}));  // not a key
    ASSERT_TRUE(store.flush());
    // Input holds on to the pointer it was given, so it is detached before the store is destroyed.
    input.usePreferences(nullptr);
  }
  Input restarted;
  Preferences store(folder + "/prefs.json");
  // Here the preferences come before the maps, while in the fixture the maps come first. Stored
  // bindings have to take effect in either order.
  restarted.usePreferences(&store);
  restarted.setMaps(gameMaps());
  EXPECT_EQ(restarted.map("Default", "ATTACK")->elements,
            (std::vector<InputElement>{InputElement::key("Return"), InputElement::pad("rightshoulder")}));
  // The refused rebind left the default in place and nothing in the store.
  EXPECT_EQ(restarted.map("MENU", "UP")->elements, gameMaps()[3].elements);
  restarted.beginFrame();
  // The stored list replaces the default one and does not add to it: Space has lost the action
  // that Return now has.
  restarted.handle(keyEvent(SDLK_SPACE, true));
  EXPECT_FALSE(restarted.pressed("ATTACK"));
  restarted.handle(keyEvent(SDLK_RETURN, true));
  EXPECT_TRUE(restarted.pressed("ATTACK"));

  restarted.resetBindings();
  // Resetting also removes the stored entry, so the old choice does not return at the next start.
  EXPECT_FALSE(store.has("inputBindings"));
  EXPECT_EQ(restarted.map("Default", "ATTACK")->elements, gameMaps()[0].elements);
  // The store is declared after restarted and so is destroyed first; detaching keeps Input from
  // holding a dangling pointer.
  restarted.usePreferences(nullptr);
}

TEST_F(InputTest, StoredBindingsThatNoLongerFitArePassedOver) {
  Preferences store;
  // Each entry is judged by itself. ATTACK keeps only key:Q, since the others are an unknown key,
  // an unknown mouse element and a number. PAUSE is fixed, Gone/ACTION matches no row, and the
  // value of MENU/UP is a string instead of a list, so that action keeps its default.
  store.setString("inputBindings",
                  R"({"Default/ATTACK": ["key:Q", "key:Nonsense", "mouse:1", 7], "Default/PAUSE": ["key:P"],
                      "Gone/ACTION": ["key:A"], "MENU/UP": "key:U"})");
  input.usePreferences(&store);
  EXPECT_EQ(input.map("Default", "ATTACK")->elements, std::vector<InputElement>{InputElement::key("Q")});
  EXPECT_EQ(input.map("Default", "PAUSE")->elements, gameMaps()[2].elements);
  EXPECT_EQ(input.map("MENU", "UP")->elements, gameMaps()[3].elements);
  store.setString("inputBindings", "not json");
  input.usePreferences(&store);
  // Q was bound a moment ago. Unreadable text brings back the defaults, so each call starts from
  // them and not from the bindings in force.
  EXPECT_EQ(input.map("Default", "ATTACK")->elements, gameMaps()[0].elements);
  input.usePreferences(nullptr);
}

TEST_F(InputTest, ABindingViewReadsRowsByTheNamesPlayersKnow) {
  // Default has seven actions, and leaving out the three fixed ones gives four rows. Each row
  // sorts its elements into keys, pad and mouse.
  std::vector<BindingRow> rows = input.bindingRows("Default");
  ASSERT_EQ(rows.size(), 4u);  // PAUSE, LHORIZON and MOUSEWHEEL are fixed
  EXPECT_EQ(rows[0].action, "ATTACK");
  EXPECT_EQ(rows[0].keys, (std::vector<std::string>{"Space", "X"}));
  EXPECT_EQ(rows[0].pad, std::vector<std::string>{"A"});
  EXPECT_EQ(rows[1].keys, (std::vector<std::string>{"Up Arrow", "W"}));
  EXPECT_EQ(rows[1].pad, (std::vector<std::string>{"D-Pad Up", "Left Stick Up"}));
  // Fixed rows take up no index, so DEFENCE comes straight after UP.
  EXPECT_EQ(rows[2].action, "DEFENCE");
  EXPECT_EQ(rows[2].mouse, std::vector<std::string>{"Right Mouse Button"});
}

TEST_F(InputTest, ARebindingScreenSeesTheFirstElementPressed) {
  // The repeat of A comes first but is passed over. Otherwise a key still held from before the
  // screen opened would be taken as the player's choice.
  frame({keyEvent(SDLK_a, true, true), keyEvent(SDLK_LSHIFT, true)});
  ASSERT_TRUE(input.firstPressed());
  EXPECT_EQ(*input.firstPressed(), InputElement::key("Left Shift"));
  frame({});
  EXPECT_FALSE(input.firstPressed());
}

TEST(InputElementTest, TextFormsAndDisplayNames) {
  // Each case holds the text form, whether it parses, and the display name. A kind prefix is
  // required, and the name after it must be complete: pad:left is only the beginning of real
  // names. A sign after an axis picks one half of it. The left mouse button is refused, as it acts
  // as a touch.
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"key:Space", true, "Space"},
      {"key:Up", true, "Up Arrow"},
      {"key:Left Shift", true, "Left Shift"},
      {"pad:a", true, "A"},
      {"pad:dpright", true, "D-Pad Right"},
      {"pad:leftshoulder", true, "Left Shoulder"},
      {"pad:back", true, "Back"},
      {"mouse:wheel-", true, "Wheel Down"},
      {"mouse:right", true, "Right Mouse Button"},
      {"mouse:left", false, ""},
      {"pad:lefty-", true, "Left Stick Up"},
      {"pad:righttrigger+", true, "Right Trigger"},
      {"pad:leftx", true, "Left Stick X"},
      {"key:", false, ""},
      {"pad:left", false, ""},
      {"pad:nonsense", false, ""},
      {"Space", false, ""},
  };
  for (auto [text, ok, display] : cases) {
    auto e = InputElement::parse(text);
    ASSERT_EQ(e.has_value(), ok) << text;
    if (!e) continue;
    // The text has to survive the round trip unchanged, because this is the form in which bindings
    // are stored.
    EXPECT_EQ(e->text(), text);
    EXPECT_EQ(e->displayName(), display);
  }
}

TEST_F(InputTest, TheLeftMouseButtonIsTouchZero) {
  input.setViewport({10.f, 0.f}, 2.f, {300.f, 480.f});  // a letterbox 10 points wide, 2 pixels a point
  frame({mouseButton(SDL_BUTTON_LEFT, true, 60, 40)});
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[0].phase, TouchEvent::Phase::began);
  // The letterbox offset comes off before scaling: (60 - 10) * 2 = 100 across and 40 * 2 = 80
  // down.
  EXPECT_EQ(input.touches()[0].position, glm::vec2(100.f, 80.f));
  ASSERT_EQ(input.events().size(), 1u);
  EXPECT_EQ(std::get<TouchEvent>(input.events()[0]).phase, TouchEvent::Phase::began);

  // A touch that does not move stays listed as stationary but sends no event.
  frame({});
  EXPECT_EQ(input.touches()[0].phase, TouchEvent::Phase::stationary);
  EXPECT_TRUE(input.events().empty());

  // Two motions in one frame stay two events, while the touch shows only the last place: (80 - 10)
  // * 2 = 140 and 50 * 2 = 100.
  frame({mouseMotion(70, 40), mouseMotion(80, 50)});
  EXPECT_EQ(input.touches()[0].phase, TouchEvent::Phase::moved);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(140.f, 100.f));
  EXPECT_EQ(input.events().size(), 2u);

  frame({mouseButton(SDL_BUTTON_LEFT, false, 80, 50)});
  // An ended touch stays in the list for this one frame, so that polling code can see it end.
  EXPECT_EQ(input.touches()[0].phase, TouchEvent::Phase::ended);
  frame({});
  EXPECT_TRUE(input.touches().empty());
  // Motion without the button is no touch.
  frame({mouseMotion(20, 20)});
  EXPECT_TRUE(input.events().empty());
  // The pointer follows the mouse even with no button down: (20 - 10) * 2 = 20 and 20 * 2 = 40.
  EXPECT_EQ(input.pointer(), glm::vec2(20.f, 40.f));
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdsBesideTheMouse) {
  input.setViewport({0.f, 0.f}, 1.f, {200.f, 100.f});
  // SDL's finger ids 77 and 78 become 0 and 1 in order of arrival. Half of the 200 by 100 viewport
  // is the point (100, 50).
  frame({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.25f, 0.f)});
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[0].position, glm::vec2(100.f, 50.f));
  EXPECT_EQ(input.touches()[1].id, 1);
  // Id 0 becomes free once this finger has lifted; finger 78 keeps its id 1 and is not renumbered.
  frame({finger(SDL_FINGERUP, 77, 0.5f, 0.5f)});
  frame({mouseButton(SDL_BUTTON_LEFT, true, 5, 5), finger(SDL_FINGERMOTION, 78, 0.5f, 0.f)});
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);  // the mouse took the free id 0
  EXPECT_EQ(input.touches()[0].phase, TouchEvent::Phase::began);
  EXPECT_EQ(input.touches()[1].phase, TouchEvent::Phase::moved);
  // The mouse events SDL makes from fingers are not counted twice.
  SDL_Event fromTouch = mouseButton(SDL_BUTTON_LEFT, true, 1, 1);
  // SDL puts this id on mouse events it derives from touches, which is how Input can tell them
  // from a real mouse.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  frame({fromTouch});
  EXPECT_TRUE(input.events().empty());
}

TEST_F(InputTest, LosingTheFocusCancelsWhatIsHeld) {
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  frame({mouseButton(SDL_BUTTON_LEFT, true, 5, 5), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f),
         mouseButton(SDL_BUTTON_RIGHT, true, 5, 5)});
  frame({focusLost});
  ASSERT_EQ(input.touches().size(), 2u);
  for (const TouchEvent& t : input.touches()) EXPECT_EQ(t.phase, TouchEvent::Phase::canceled);
  // Two touch events for the mouse and the finger, then the release of the right button, which is
  // reported as an ordinary up.
  ASSERT_EQ(input.events().size(), 3u);
  EXPECT_EQ(std::get<MouseEvent>(input.events()[2]).kind, MouseEvent::Kind::otherUp);
  // The button's late release changes nothing; the next press is a new touch 0.
  frame({mouseButton(SDL_BUTTON_LEFT, false, 5, 5), finger(SDL_FINGERUP, 9, 0.5f, 0.5f)});
  EXPECT_TRUE(input.touches().empty());
  EXPECT_TRUE(input.events().empty());
  frame({mouseButton(SDL_BUTTON_LEFT, true, 6, 6)});
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].id, 0);
}

TEST_F(InputTest, RightAndMiddleDragsAndTheWheelAreMouseEvents) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // With the flipped direction SDL reports the turn with its sign reversed, so -1.5 has to come
  // out as 1.5.
  wheel.wheel.preciseY = -1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  frame({mouseButton(SDL_BUTTON_RIGHT, true, 3, 4), mouseMotion(5, 6), mouseButton(SDL_BUTTON_RIGHT, false, 5, 6),
         mouseButton(SDL_BUTTON_MIDDLE, true, 1, 1), wheel});
  ASSERT_EQ(input.events().size(), 5u);
  // Returns the whole event. std::get throws if the event is of another type, which fails the
  // test.
  auto kind = [&](size_t i) { return std::get<MouseEvent>(input.events()[i]); };
  EXPECT_EQ(kind(0).kind, MouseEvent::Kind::otherDown);
  // The numbers are SDL's own: 2 is the middle button and 3 the right one.
  EXPECT_EQ(kind(0).button, 3);
  // The motion is reported as a drag because the right button is down at that point in the event
  // order.
  EXPECT_EQ(kind(1).kind, MouseEvent::Kind::otherMove);
  EXPECT_EQ(kind(1).position, glm::vec2(5.f, 6.f));
  EXPECT_EQ(kind(2).kind, MouseEvent::Kind::otherUp);
  EXPECT_EQ(kind(3).button, 2);
  EXPECT_EQ(kind(4).kind, MouseEvent::Kind::wheel);
  EXPECT_EQ(kind(4).wheel, 1.5f);
  EXPECT_TRUE(input.touches().empty());
}

// The right button works its action; a turn of the wheel is an axis and a press of its direction.
TEST_F(InputTest, MouseButtonsAndTheWheelWorkActions) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.f;
  frame({mouseButton(SDL_BUTTON_RIGHT, true, 5, 6), wheel});
  EXPECT_TRUE(input.pressed("DEFENCE"));
  EXPECT_EQ(input.source("DEFENCE"), InputSource::mouse);
  // The wheel turned by 2, but the axis stops at 1.
  EXPECT_EQ(input.axis("MOUSEWHEEL"), 1.f);
  EXPECT_FALSE(input.pressed("NEXT ITEM"));
  // The wheel has no rest position to report, so its axis falls to zero by itself in the next
  // frame, while the button stays held until its up event.
  frame({});
  EXPECT_TRUE(input.held("DEFENCE"));
  EXPECT_EQ(input.axis("MOUSEWHEEL"), 0.f);
  wheel.wheel.preciseY = -0.25f;
  frame({wheel, mouseButton(SDL_BUTTON_RIGHT, false, 5, 6)});
  // A quarter turn is enough for a press. No event ever says that the wheel was let go, so press
  // and release fall in the same frame.
  EXPECT_TRUE(input.pressed("NEXT ITEM"));
  EXPECT_TRUE(input.released("NEXT ITEM"));
  EXPECT_EQ(input.axis("MOUSEWHEEL"), -0.25f);
  EXPECT_TRUE(input.released("DEFENCE"));
  frame({});
  EXPECT_FALSE(input.held("NEXT ITEM"));
  EXPECT_FALSE(input.held("DEFENCE"));
}

// A virtual pad arrives, works actions by button and by stick, and leaves.
TEST(InputPadTest, PadsArriveWorkActionsAndLeave) {
  // Without this hint SDL drops joystick events while the program has no focused window, and this
  // test opens none.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Input input;
  input.setMaps(gameMaps());
  // One frame with real events: the update makes SDL queue what changed on the virtual stick, and
  // the loop then passes on everything queued.
  auto pump = [&] {
    input.beginFrame();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle(e);
  };
  pump();
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_TRUE(stick);
  // Read after the pad is attached but before the next pump. Input learns of the pad only from the
  // queued event, so the count has not moved yet.
  uint64_t changes = input.padChanges();
  pump();
  ASSERT_EQ(input.padNames().size(), 1u);
  EXPECT_EQ(input.padChanges(), changes + 1);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  pump();
  EXPECT_TRUE(input.pressed("ATTACK"));
  EXPECT_EQ(input.source("ATTACK"), InputSource::pad);
  bool sawEvent = false;
  for (const InputEvent& e : input.events())
    if (auto* p = std::get_if<PadEvent>(&e)) sawEvent = p->button == "a" && p->down && p->pad == 0;
  EXPECT_TRUE(sawEvent);

  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -30000);  // stick up, past half
  pump();
  EXPECT_TRUE(input.pressed("UP"));
  // SDL's vertical axis is negative upwards. Bound to the lower half, the action reads the
  // deflection as a positive value, about 0.916.
  EXPECT_NEAR(input.value("UP"), 30000.f / 32767.f, 1e-3f);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -14000);  // between the two thresholds
  pump();
  // 14000 / 32767 is about 0.43: too little for a new press, but enough to keep a held action
  // going. The gap stops a stick resting near the threshold from flickering.
  EXPECT_TRUE(input.held("UP"));
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -16384);
  pump();
  EXPECT_TRUE(input.released("UP"));
  EXPECT_NEAR(input.axis("LHORIZON"), -0.5f, 1e-3f);  // a whole axis keeps its sign
  EXPECT_NEAR(input.value("LHORIZON"), 0.5f, 1e-3f);
  EXPECT_EQ(input.axis("UP"), 0.f);

  // Leaving while a button is held lets it go.
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
  pump();
  EXPECT_TRUE(input.held("PAUSE"));
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_TRUE(input.padNames().empty());
  // Arrival and departure each count as one change.
  EXPECT_EQ(input.padChanges(), changes + 2);
  EXPECT_TRUE(input.released("PAUSE") || !input.held("PAUSE"));
  EXPECT_FALSE(input.held("PAUSE"));

  // A pad of a known kind is named for it, as the binding view expects.
  SDL_VirtualJoystickDesc ps4{};
  // SDL refuses a description whose version does not match its own.
  ps4.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  ps4.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  ps4.naxes = SDL_CONTROLLER_AXIS_MAX;
  ps4.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  ps4.vendor_id = 0x054c;   // Sony
  ps4.product_id = 0x09cc;  // DualShock 4
  ps4.name = "Wireless Controller";
  int second = SDL_JoystickAttachVirtualEx(&ps4);
  ASSERT_GE(second, 0) << SDL_GetError();
  pump();
  // The given name is a generic one, so the expected name must come from the vendor and product
  // ids. The list holds just this pad, as the first has gone.
  EXPECT_EQ(input.padNames(), std::vector<std::string>{"Sony DualShock 4"});
  SDL_JoystickDetachVirtual(second);
  // Input receives the removal while the subsystem is still running.
  pump();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine
