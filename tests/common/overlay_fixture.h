// A scene with the game's content, a UI and fed input, for the shared overlays.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/common/input.h"
#include "app/common/kinds.h"
#include "app/common/services.h"

namespace zmk::testing {

// A play controller's input gate, as the overlays see it.
class gateStub : public engine::Component, public playGate {
public:
  // Plain counters, so a test can prove a hook ran once and not merely that it ran: the dialog
  // tests expect endDelays to be 0 while one of two overlays is still up and 1 after the last
  // closes.
  int endDelays = 0, motionCleared = 0, covered = 0;
  void dialogueEndDelay() override { ++endDelays; }
  void clearPlayerMotion() override { ++motionCleared; }
  void screenCovered() override { ++covered; }
};

// Only one Stage may be alive at a time, because the constructor points global services at this
// object's members and the destructor clears them. Tests that loop over cases therefore build a
// new Stage inside the loop body.
class Stage {
public:
  Stage() {
    // These GM flags are static and outlive a test, so each Stage resets them; a lock left set by
    // one test would otherwise carry over into the next.
    GM::transitLock = GM::uibaseON = GM::winbaseON = GM::nowOpenWin = GM::blackScreenON = GM::cardDrag = false;
    GM::windowLock = false;
    GM::nowMode = 0;
    GM::ScreenWidth = 960.f, GM::ScreenHeight = 1706.f;
    // Ids 0 to 399 exist but are blank, except those filled below. The filler spells out its id,
    // so a test can tell which message was shown: 336 reads "msg336".
    GM::englishMessage.assign(400, "");
    for (int id : {23, 24, 336}) GM::englishMessage[id] = "msg" + std::to_string(id);
    for (int id = 308; id <= 327; ++id) GM::englishMessage[id] = "tip" + std::to_string(id);
    services::input = &input;
    services::playSE = [this](int n) { played.push_back(n); };
    inputController& menuKeys = scene.create("inputController").add<inputController>();
    menuKeys.init(&input);
    menuKeys.serve();
    services::dotsPerInch = 100.f;
    std::vector<engine::content::Problem> problems;
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    // The common kinds are registered before this load, which takes the finished set, and the
    // templates must be in place before add() can instantiate a path.
    scene.setTemplates(engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
    canvas = &scene.create("canvas");
    canvas->add<engine::ui::RectTransform>();
    auto& c = canvas->add<engine::ui::Canvas>();
    c.referenceResolution = {960.f, 1706.f};
    c.match = 0.f;
  }
  ~Stage() {
    // Both globals lead back into this object, the first by address and the second through the
    // captured this, so they are cleared before the members go.
    services::input = nullptr;
    services::playSE = nullptr;
    scene.time().timeScale = 1.f;
  }

  engine::Object* add(const std::string& path) { return scene.instantiate(path, canvas); }
  template <class T>
  T& screen(const std::string& path) {
    engine::Object* o = add(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get<T>();
  }
  // Creates another gameController on each call, so call it once per test and keep the reference.
  gateStub& gate() {
    engine::Object& o = scene.create("gameController");
    return o.add<gateStub>();
  }

  // One frame of 1/60 s, with the events given for it.
  void frame(std::vector<SDL_Event> events = {}) {
    // Events are fed in first, then the UI handles them, and the scene runs after that, so a press
    // takes effect within its own frame. Layout comes last and places whatever the frame changed.
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    for (const engine::InputEvent& e : input.events()) ui.handle(e);
    ui.update(frameSeconds);
    scene.frame(frameSeconds);
    ui.layout({540.f, 960.f});
  }
  void seconds(float s) {
    // The added half rounds to the nearest frame. 0.3 s is 18 frames, and a quotient just below 18
    // would otherwise be cut to 17.
    for (int i = 0; i < static_cast<int>(s / frameSeconds + 0.5f); ++i) frame();
  }
  // A key pressed in one frame and released in the next.
  void key(const std::string& name) {
    frame({keyEvent(name, true)});
    frame({keyEvent(name, false)});
  }
  static SDL_Event keyEvent(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    // Derived from the sym set just above, so the order of these two lines matters.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    return e;
  }
  static SDL_Event mouse(glm::vec2 p, Uint32 type, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // Motion is sent with the left button held, so it stands for a drag and not for a hover.
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = static_cast<int>(p.x), e.motion.y = static_cast<int>(p.y);
    } else {
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<int>(p.x), e.button.y = static_cast<int>(p.y);
    }
    return e;
  }
  // Taps an element through hit-testing; false when it is hidden or covered.
  bool tap(engine::Object* element) {
    // Runs a frame first so that an element shown or moved since the last one is laid out before
    // its tap point is asked for. With the press and the release, a successful tap takes three
    // frames.
    frame();
    auto p = element ? ui.tapPoint(*element) : std::nullopt;
    if (!p) return false;
    frame({mouse(*p, SDL_MOUSEBUTTONDOWN)});
    frame({mouse(*p, SDL_MOUSEBUTTONUP)});
    return true;
  }

  static constexpr float frameSeconds = 1.f / 60.f;
  // Declared before ui, which is built from it and, by reverse order of destruction, goes first.
  engine::Scene scene;
  engine::ui::Ui ui{scene};
  engine::Input input;
  engine::Object* canvas = nullptr;
  std::vector<int> played;
};

}  // namespace zmk::testing
