/*
 * Takes the settings from the preference store up to the panel and the key rebinding. The store
 * tests write the global GM fields out and read them back, with a read from an empty store in
 * between to bring the defaults back. The panel fixture puts recorders in the place of the config
 * host's services, so a press can be judged both by the GM field it changes and by the calls it
 * makes. The rebinding tests work on an input of their own, and the pad test also lends it to
 * services::input while it runs. GM fields are shared by the whole run, so the fixture sets those
 * its tests rely on anew.
 */
#include "app/global/settings.h"

#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "account/config.h"
#include "account/keyPanel.h"
#include "account/remap.h"

namespace zmk {
namespace {

using engine::InputElement;

// Every GM field the preference store keeps, set away from its default.
void setAwayFromDefaults() {
  // A field left at its default would come back right even if it had never been stored, so a newly
  // kept field needs a different value here as well as a row in the table below.
  GM::shadow = false, GM::sound = false, GM::virtualPad = true, GM::tapMode = false;
  GM::gravestoneMSG = false, GM::bigVvirtualPad = true, GM::worlddata = true;
  GM::touchDistance = 41.f, GM::bgmVolume = 0.75f, GM::seVolume = 0.05f, GM::CACHEMAX = 10;
  GM::LandscapeTemp = 1, GM::LandscapeFlip = 1;
}

TEST(Settings, WhatIsWrittenIsReadBackAfterARestart) {
  std::string folder = std::string(ZMK_BINARY_DIR) + "/test-data/settings-restart";
  engine::files::removeTree(folder);
  engine::files::makeDirectories(folder);
  {
    engine::Preferences store(folder + "/prefs.json");
    setAwayFromDefaults();
    // The store goes out of scope right after this, so the one opened later on the same path can
    // only know what reached the file.
    ASSERT_TRUE(writeSettings(store));
  }
  // A fresh run starts from the defaults of an empty store, then reads the file.
  engine::Preferences empty;
  // Reading the empty store puts the GM fields back to their defaults. Without it they would still
  // hold the values set above, and the comparison after the second read would prove nothing.
  readSettings(empty);
  EXPECT_TRUE(GM::shadow && GM::sound && GM::tapMode && GM::gravestoneMSG && GM::viewRotMode);
  EXPECT_FALSE(GM::virtualPad || GM::bigVvirtualPad || GM::worlddata);
  EXPECT_EQ(GM::CACHEMAX, 24);

  engine::Preferences store(folder + "/prefs.json");
  readSettings(store);
  // Floats are compared exactly: 0.05 has no exact binary form and still must come back as the
  // same float. The two orientation values are read through readOrientation, not from GM.
  struct kept {
    const char* what;
    bool same;
  } cases[] = {
      {"shadow", !GM::shadow},
      {"sound", !GM::sound},
      {"virtualPad", GM::virtualPad},
      {"tapMode", !GM::tapMode},
      {"gravestoneMSG", !GM::gravestoneMSG},
      {"bigVvirtualPad", GM::bigVvirtualPad},
      {"worlddata", GM::worlddata},
      {"touchDistance", GM::touchDistance == 41.f},
      {"bgmVolume", GM::bgmVolume == 0.75f},
      {"seVolume", GM::seVolume == 0.05f},
      {"CACHEMAX", GM::CACHEMAX == 10},
      {"Landscape", readOrientation(store).landscape == 1},
      {"LandscapeFlip", readOrientation(store).flip == 1},
  };
  for (const kept& c : cases) EXPECT_TRUE(c.same) << c.what;
}

TEST(Settings, AFlagStoredAsAnythingButOneReadsOffAndIsWrittenBackAsZero) {
  engine::Preferences store;
  store.setInt("sound", 2);
  readSettings(store);
  EXPECT_FALSE(GM::sound);
  writeSettings(store);
  // The stored 2 reads as off, and writing replaces it with 0. The fallback of -1 would show a key
  // that is missing altogether.
  EXPECT_EQ(store.getInt("sound", -1), 0);
}

TEST(Settings, TheHistoryFieldKeepsToItsBounds) {
  struct row {
    int typed, editing, applied;
  } rows[] = {{1500, 999, 120}, {-5, 0, 0}, {24, 24, 24}, {120, 120, 120}, {121, 121, 120}, {0, 0, 0}};
  // The bounds apply in two steps: 0 to 999 while typing, 0 to 120 when applied. So 1500 shows as
  // 999 and becomes 120, while 121 may stand in the field and is cut to 120 only on applying.
  for (const row& r : rows) {
    EXPECT_EQ(historyWhileEditing(r.typed), r.editing) << r.typed;
    EXPECT_EQ(historyApplied(r.typed), r.applied) << r.typed;
  }
}

// The panel in a bare scene, its services recorded.
struct panel : ::testing::Test {
  engine::Scene scene;
  config* c = nullptr;
  std::vector<std::string> calls;
  void SetUp() override {
    // Tests may call SetUp again: it adds another panel to the same scene and points c at the new
    // one.
    c = &scene.create("configPanel").add<config>();
    c->host.applyVolumes = [this] { calls.push_back("volumes"); };
    c->host.setShadows = [this](bool on) { calls.push_back(on ? "shadows on" : "shadows off"); };
    c->host.reloadTexts = [this] { calls.push_back("texts " + GM::LANGUAGE); };
    c->host.applyPlayControls = [this] { calls.push_back("pad"); };
    // Sounds are swallowed and not recorded, so calls holds only the effects that the tests
    // compare.
    c->host.playSE = [](int) {};
    // The rows below count on these values; for example, touchDistance starts at 28 so that a
    // reset to 27 is seen as a change.
    GM::shadow = true, GM::sound = true, GM::bigVvirtualPad = false, GM::LANGUAGE = "English";
    GM::touchDistance = 28.f, GM::bgmVolume = 0.3f, GM::CACHEMAX = 24;
  }
};

TEST_F(panel, EachSwitchChangesItsFieldAndAppliesWhatItOwns) {
  struct row {
    std::function<void(config&)> press;
    std::function<bool()> changed;
    std::string applied;  // the first service call it makes, or empty
  } rows[] = {
      {[](config& p) { p.clickShadow(); }, [] { return !GM::shadow; }, "shadows off"},
      {[](config& p) { p.clickSound(); }, [] { return !GM::sound; }, "shadows on"},  // the whole set
      {[](config& p) { p.clickVpsize(); }, [] { return GM::bigVvirtualPad; }, "shadows on"},
      {[](config& p) { p.clickReset(); }, [] { return GM::touchDistance == 27.f; }, ""},
      {[](config& p) { p.BGMup(); }, [] { return GM::bgmVolume > 0.3f && GM::bgmVolume < 0.32f; }, ""},
      {[](config& p) { p.dragMusic(0.9f); }, [] { return GM::bgmVolume == 0.9f; }, "volumes"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    // The GM fields are put back for each row. Otherwise the shadow switch of the first row would
    // still be off, and the whole set applied by the sound switch would begin with "shadows off".
    SetUp();
    calls.clear();
    rows[i].press(*c);
    EXPECT_TRUE(rows[i].changed()) << "row " << i;
    if (rows[i].applied.empty())
      EXPECT_TRUE(calls.empty()) << "row " << i;
    else
      EXPECT_EQ(calls.empty() ? "" : calls.front(), rows[i].applied) << "row " << i;
  }
  // The table compares only the first call of a press. Here the volumes and the pad are looked for
  // anywhere in the list, since the whole set begins with the shadows.
  SetUp();
  calls.clear();
  c->clickSound();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "volumes"), calls.end());
  c->clickVpsize();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pad"), calls.end());
}

TEST_F(panel, ALanguageChangeReloadsTheTextsOnceAndTheSameOneNothing) {
  c->onChangeLanguage(config::getLanguageInt("English"));
  EXPECT_TRUE(calls.empty());
  c->onChangeLanguage(config::getLanguageInt("Korean"));
  EXPECT_EQ(GM::LANGUAGE, "Korean");
  // The recorder adds GM::LANGUAGE as it stands at the moment of the call, so this also shows that
  // the field changes before the texts are reloaded.
  EXPECT_EQ(calls, std::vector<std::string>{"texts Korean"});
  // An index outside the list changes nothing, while a name that isn't in the list gives index 0.
  c->onChangeLanguage(99);
  EXPECT_EQ(GM::LANGUAGE, "Korean");
  EXPECT_EQ(config::getLanguageInt("German"), 0);
  GM::LANGUAGE = "English";
}

TEST_F(panel, AnOrientationChoiceIsStoredForTheNextStart) {
  engine::Preferences store;
  c->host.store = &store;
  GM::Landscape = 0;
  struct row {
    // The choice reads as two bits, the upper one for landscape and the lower one for the flip: 2
    // gives 1 and 0, 1 gives 0 and 1, 3 gives both.
    int ls, temp, flip;
  } rows[] = {{2, 1, 0}, {1, 0, 1}, {3, 1, 1}, {0, 0, 0}};
  for (const row& r : rows) {
    c->clickLandScape(r.ls);
    EXPECT_EQ(GM::LandscapeTemp, r.temp) << r.ls;
    EXPECT_EQ(GM::LandscapeFlip, r.flip) << r.ls;
    EXPECT_EQ(store.getInt("Landscape", -1), r.temp) << r.ls;
    EXPECT_EQ(store.getInt("LandscapeFlip", -1), r.flip) << r.ls;
  }
  // 7 is out of range and ignored, so the zeros of the last row stay; taken bit by bit it would
  // have set landscape to 1.
  c->clickLandScape(7);
  EXPECT_EQ(GM::LandscapeTemp, 0);
  EXPECT_EQ(GM::Landscape, 0);  // the layout in use stays until the next start
}

TEST(Rebinding, ANewKeyTakesThePlaceOfTheKeysAndANewButtonOfTheButtons) {
  engine::Input input;
  input.setMaps(defaultInputMaps());
  struct row {
    const char* action;
    InputElement pressed;
    std::vector<InputElement> after;
  } rows[] = {
      {"ATTACK", InputElement::key("Q"), {InputElement::key("Q"), InputElement::pad("a")}},
      {"ATTACK", InputElement::pad("x"), {InputElement::pad("x"), InputElement::key("X"), InputElement::key("Space")}},
      {"UP", InputElement::key("I"), {InputElement::key("I"), InputElement::pad("dpup"), InputElement::pad("lefty-")}},
      {"ATTACK", InputElement::mouse("right"), {}},
      {"NO SUCH", InputElement::key("Q"), {}},
      {"MOUSEWHEEL", InputElement::key("Q"), {}},
  };
  // reboundElements only works out the new list and leaves the input alone: the second row still
  // finds X and Space after the first has put Q in their place. The pressed element comes first,
  // followed by those of the other device. An empty list means that nothing can be rebound, as for
  // a mouse button or an unknown action.
  for (const row& r : rows) EXPECT_EQ(reboundElements(input, r.action, r.pressed), r.after) << r.action;

  // Rebound, the new key works the action and the old one no longer does.
  ASSERT_TRUE(input.rebind("Default", "ATTACK", reboundElements(input, "ATTACK", InputElement::key("Q"))));
  std::vector<engine::BindingRow> shown = input.bindingRows("Default");
  auto attack = std::find_if(shown.begin(), shown.end(), [](const auto& b) { return b.action == "ATTACK"; });
  ASSERT_NE(attack, shown.end());
  EXPECT_EQ(attack->keys, std::vector<std::string>{"Q"});
}

// The rebinding screen names the pad as the key overlay does: a pad of an unknown kind says so
// beside its name, and without a pad the screen says there is none.
TEST(Rebinding, ThePadIsNamedAsTheKeyOverlayNamesIt) {
  // Without this hint SDL drops pad events while no window of the program has the focus, and the
  // test opens none.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  bool review = GM::CHINESEREVIEW;
  GM::CHINESEREVIEW = false;
  engine::Input input;
  // The destructor also runs when an ASSERT or the skip leaves the test early. It is declared
  // after the input and before the scene, so the scene goes first, then the service pointer is put
  // back, and only then does the input die.
  struct restore {
    engine::Input* input = services::input;
    bool review;
    ~restore() {
      services::input = input;
      GM::CHINESEREVIEW = review;
      SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
  } restored{services::input, review};
  services::input = &input;
  auto pump = [&] {
    // A pad that is attached or detached reaches the input only through these events, so pump must
    // run before setView can show the change.
    input.beginFrame();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle(e);
  };
  engine::Scene scene;
  engine::Object& keys = scene.create("keys");
  remap& view = keys.add<remap>();
  // The view gets its parts by name: a list with its content, and controllerTx, whose text the
  // test reads.
  scene.create("content", &scene.create("list", &keys));
  auto& shown = scene.create("controllerTx", &keys).add<engine::ui::Text>();
  pump();
  view.setView();
  EXPECT_FALSE(view.connectedController);
  EXPECT_EQ(shown.text, GM::text(msg::noPad));

  // With the controller type and the full number of axes and buttons SDL offers the device as a
  // game controller, though its name belongs to no known kind.
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = SDL_CONTROLLER_AXIS_MAX;
  pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  pad.name = "Workshop Pad";
  int device = SDL_JoystickAttachVirtualEx(&pad);
  // An SDL built without virtual joysticks can't go on from here; the case without a pad has been
  // checked by then.
  if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  pump();
  ASSERT_EQ(input.padNames().size(), 1u);
  view.setView();
  EXPECT_TRUE(view.connectedController);
  EXPECT_EQ(shown.text, padTitleFor(input.padNames().front()).shown);
  EXPECT_NE(shown.text.find("(" + GM::text(msg::padNotSupported) + ")"), std::string::npos) << shown.text;

  SDL_JoystickDetachVirtual(device);
  pump();
  view.setView();
  EXPECT_EQ(shown.text, GM::text(msg::noPad));
}

TEST(Rebinding, EveryShownActionHasALabel) {
  engine::Input input;
  input.setMaps(defaultInputMaps());
  for (const char* a : {"ATTACK", "DEFENCE", "DASH", "PAUSE", "UP", "DOWN", "LEFT", "RIGHT", "ARROW", "USE ITEM"})
    EXPECT_NE(actionMessage(a), 0) << a;
  // 0 stands for an action without a label.
  EXPECT_EQ(actionMessage("LHORIZON"), 0);
}

}  // namespace
}  // namespace zmk
