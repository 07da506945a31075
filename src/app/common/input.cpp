/*
 * Moves keyboard and pad focus over the menus and switches the key categories between menu and
 * play. moveScene records the current screen and picks the button its focus starts from; update
 * then reads the direction and OK actions each frame, step chooses the next button and showCursor
 * draws the ring around it. The selection is kept in handles, so selected() tests it again before
 * use. init must come first, since without an input update does nothing. A separate component
 * polls for pads.
 */
#include "app/common/input.h"

#include "engine/content/kinds.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/system/desktop.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"

namespace zmk {

// The override hides the base class's start that takes a routine, so the call has to be qualified.
void gamePadChecker::start() { Component::start(poll()); }

engine::Routine gamePadChecker::poll() {
  for (;;) {
    bool any = input_ && !input_->padNames().empty();
    // keepAwake is called only on a change; connected begins false, so starting without a pad
    // makes no call.
    if (any != connected) {
      connected = any;
      engine::desktop::keepAwake(any);
    }
    co_await engine::seconds(1.f);
  }
}

void registerInputKinds(engine::content::Kinds& kinds) { kinds.component<controllerButton>("controllerButton"); }

engine::Object* inputController::frontCanvas() const { return object().parent(); }

void inputController::init(engine::Input* input) {
  input_ = input;
  savedPoint.fill({});
  if (engine::Object* canvas = frontCanvas())
    if (engine::Object* start = canvas->find(hubStart)) savedPoint[screen::playHub] = start;
  cotrollerMode = false;
  CursorActive = false;
  hideCursor();
}

void inputController::serve() {
  // The callbacks stay in services after this component is gone, so they hold a handle and look it
  // up on each call instead of keeping this.
  engine::Handle<inputController> self(this);
  services::currentScene = [self] {
    const inputController* c = self.get();
    return c ? c->scene : 0;
  };
  services::moveScene = [self](int number) {
    if (inputController* c = self.get()) c->moveScene(number);
  };
  services::moveLastScene = [self] {
    if (inputController* c = self.get()) c->moveLastScene();
  };
}

void inputController::moveScene(int number) {
  // Animating is a lock and not a screen: scene, lastScene and the key categories stay as they are
  // until the next call with another number unlocks.
  if (number == screen::animating) {
    hideCursor();
    locked_ = true;
    return;
  }
  locked_ = false;
  // The dialog and the speech window give the keys back by themselves and are no screen to
  // go back to: the last screen is the one before the screen they stood over, also when that
  // screen changed under them (a panel that finished sliding in while one was up).
  if (number != screen::dialog && number != screen::speech && number != underOverlays_) {
    // From the hub (1) to the shop (9) lastScene becomes 1. A dialog over the shop changes neither
    // value, and the return to 9 equals underOverlays_, so lastScene is still 1 and not 9.
    lastScene = underOverlays_;
    underOverlays_ = number;
  }
  scene = number;
  gameMode = number == screen::playing;
  if (gameMode) {
    CursorActive = false;
  } else {
    CursorActive = cotrollerMode;
    if (number == screen::title) {
      nowSelectedBtn = savedPoint[screen::title];
      if (!nowSelectedBtn.get())
        if (engine::Object* canvas = frontCanvas())
          if (engine::Object* b = canvas->find(titleStart)) nowSelectedBtn = b;
    } else if (number != screen::dungeonList && number >= 0 && number < screen::menuScreens) {
      // The range check keeps the index inside savedPoint. A screen with nothing remembered gets
      // an empty selection, and the first direction then starts at the top left; dungeonList keeps
      // the selection it finds.
      nowSelectedBtn = savedPoint[number];
    }
  }
  if (input_) {
    // Exactly one of the two categories is on, so a key bound in both, such as Up, acts for play
    // or for the menus but not for both.
    input_->enableCategory("Default", gameMode);
    input_->enableCategory("MENU", !gameMode);
  }
  moveCursor();
}

void inputController::hideCursor() {
  CursorActive = false;
  if (engine::Object* c = CursorObj.get()) c->setActive(false);
}

bool inputController::typing() const {
  engine::ui::Ui* ui = engine::ui::Ui::of(object().scene());
  return (ui && ui->typing()) || (input_ && input_->typing());
}

bool inputController::keyReleased(std::string_view key) const {
  if (!input_ || !input_->keyReleased(key)) return false;
  // Keys with one-character names, Shift and Space enter text, so their release is ignored while a
  // field has the focus. Escape still counts then.
  bool types = key.size() == 1 || key == "Left Shift" || key == "Right Shift" || key == "Space";
  return !(types && typing());
}

bool inputController::backReleased() const {
  if (!input_) return false;
  for (std::string_view key : {"Escape", "Z", "Right Shift", "Left Shift"})
    if (keyReleased(key)) return true;
  for (const engine::InputEvent& e : input_->events())
    if (auto* m = std::get_if<engine::MouseEvent>(&e);
        m && m->kind == engine::MouseEvent::Kind::otherUp && m->button == 3)
      return true;
  return input_->released("DEFENCE") || input_->released("CANCEL");
}

// Focus.

namespace {

constexpr float repeatDelay = 0.4f, repeatEvery = 0.12f;
constexpr float ringMargin = 10.f;
constexpr engine::Color ringColour{1.f, 0.f, 0.43f, 1.f};  // the palette's pink stands out on blue, white and yellow

glm::vec2 centre(engine::Object& o) {
  auto* rect = o.get<engine::ui::RectTransform>();
  return rect ? rect->canvasRect().center() : glm::vec2(0.f);
}

// Scrolls every scroll view the element lies in so that it shows; false when it lies in none.
bool reveal(engine::Object& element) {
  auto* rect = element.get<engine::ui::RectTransform>();
  bool any = false;
  for (engine::Object* p = element.parent(); p && rect; p = p->parent())
    if (auto* scroll = p->get<engine::ui::ScrollView>()) {
      scroll->reveal(*rect);
      any = true;
    }
  return any;
}

// The screens whose own keys answer OK and the directions.
bool ownKeys(int scene) { return scene == screen::dialog || scene == screen::speech || scene == screen::playing; }
// The screens whose windows stand over the screen cover: the cover does not hold their keys.
bool overCover(int scene) { return scene == screen::presents || scene == screen::transferSent; }

}  // namespace

// Null when the remembered button is destroyed, hidden, disabled or covered, so callers need no
// check of their own.
engine::Object* inputController::selected() const {
  engine::Object* o = nowSelectedBtn.get();
  return o && shown(*o) ? o : nullptr;
}

bool inputController::shown(engine::Object& button) const {
  engine::ui::Ui* ui = engine::ui::Ui::of(object().scene());
  if (!ui || !button.activeInHierarchy()) return false;
  auto* p = button.get<engine::ui::Pressable>();
  // A missing Pressable or controllerButton does not rule the object out; only one that is present
  // and switched off does.
  if (p && !p->interactable) return false;
  if (auto* c = button.get<controllerButton>(); c && !c->active) return false;
  return ui->tapPoint(button).has_value();
}

// Every shown, uncovered control: what lies under the topmost overlay is covered.
std::vector<engine::Object*> inputController::candidates() const {
  std::vector<engine::Object*> found;
  for (engine::Object* root : object().scene().roots())
    for (auto* p : root->getAllInChildren<engine::ui::Pressable>())
      if (shown(p->object())) found.push_back(&p->object());
  return found;
}

engine::Object* inputController::nearest(engine::Object* from, glm::vec2 direction) const {
  glm::vec2 c = from ? centre(*from) : glm::vec2(0.f, 1e6f);
  engine::Object* best = nullptr;
  float bestScore = 0.f;
  for (engine::Object* o : candidates()) {
    if (o == from) continue;
    glm::vec2 d = centre(*o) - c;
    float along = glm::dot(d, direction);
    float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Keeps what lies ahead within a cone. Going right, a button 40 ahead and 90 aside is dropped,
    // as 90 > 80.
    if (from && (along <= 0.f || across > along * 2.f)) continue;
    // The lowest score wins, and distance aside counts double: 100 straight ahead scores 100 and
    // beats 60 ahead with 30 aside, which scores 120. Without a start height counts four times:
    // (300, 1000) scores -3700 and beats (0, 900) with -3600.
    float score = from ? along + across * 2.f : -centre(*o).y * 4.f + centre(*o).x;  // no start: the top left
    if (!best || score < bestScore) best = o, bestScore = score;
  }
  return best;
}

void inputController::step(glm::vec2 direction) {
  engine::Object* from = selected();
  engine::Object* next = nullptr;
  // While the cursor is off, the first press only brings it up on the remembered button; moving
  // begins with the next press.
  if (!from || !CursorActive) {
    next = from ? from : nearest(nullptr, direction);
  } else {
    if (auto* links = from->get<controllerButton>()) {
      engine::Handle<engine::Object> link = direction.y > 0.f   ? links->up
                                            : direction.y < 0.f ? links->down
                                            : direction.x < 0.f ? links->left
                                                                : links->right;
      // A linked button scrolled out of its view is brought back into it first.
      if (engine::Object* l = link.get(); l && (shown(*l) || (reveal(*l) && shown(*l)))) next = l;
    }
    if (!next) next = nearest(from, direction);
    // With nothing further that way the focus stays, but the button is still scrolled into view
    // and the ring redrawn.
    if (!next) next = from;
  }
  if (!next) return;
  nowSelectedBtn = next;
  if (scene >= 0 && scene < screen::menuScreens) savedPoint[scene] = next;
  // Scrolling moves the button, so it comes before showCursor, which places the ring from the
  // button's box. The loop goes on to the root to cover nested scroll views.
  for (engine::Object* p = next->parent(); p; p = p->parent())
    if (auto* scroll = p->get<engine::ui::ScrollView>())
      if (auto* rect = next->get<engine::ui::RectTransform>()) scroll->reveal(*rect);
  showCursor();
}

void inputController::showCursor() {
  cotrollerMode = true;
  CursorActive = true;
  engine::Object* canvas = frontCanvas();
  if (!canvas) return;
  engine::Object* ring = CursorObj.get();
  if (!ring) {
    ring = &object().scene().create("focusCursor", canvas);
    auto& rect = ring->add<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.f);
    auto& image = ring->add<engine::ui::Image>();
    // The ring is drawn over the button and must not take the pointer from it.
    image.takesPointer = false;
    image.border = 8.f;
    image.radius = 56.f;
    image.setColor(engine::Color(0.f));
    image.borderColor = ringColour;
    CursorObj = ring;
  }
  ring->setParent(canvas);  // last, so it is drawn over everything
  ring->setActive(true);
  placeCursor();
}

void inputController::placeCursor() {
  engine::Object* ring = CursorObj.get();
  engine::Object* button = nowSelectedBtn.get();
  if (!ring || !button) return;
  auto* target = button->get<engine::ui::RectTransform>();
  auto* rect = ring->get<engine::ui::RectTransform>();
  if (!target || !rect) return;
  engine::ui::Box box = target->canvasRect();
  // Anchors and pivot are zero, so the ring's position is its lower corner: a button at (100, 40)
  // sized 200 by 60 gets a ring at (90, 30) sized 220 by 80.
  rect->setAnchoredPosition(box.min - glm::vec2(ringMargin));
  rect->size = box.size() + glm::vec2(2.f * ringMargin);
}

void inputController::update() {
  if (!input_ || gameMode) return;
  for (const engine::TouchEvent& t : input_->touches())
    if (t.phase == engine::TouchEvent::Phase::began) {
      // Touch ends cursor mode altogether, so moveScene leaves the cursor off until a direction is
      // pressed again.
      cotrollerMode = false;
      hideCursor();
      return;
    }
  if (locked_ || ownKeys(scene) || (GM::blackScreenON && !overCover(scene)) || typing()) {
    // Typing or the screen cover only pauses the focus and leaves the ring; a lock or a screen
    // with its own keys also hides it.
    if (CursorActive && (locked_ || ownKeys(scene))) hideCursor();
    return;
  }
  if (CursorActive && !selected()) hideCursor();  // its button went away
  static constexpr std::pair<std::string_view, glm::vec2> directions[] = {
      {"UP", {0.f, 1.f}}, {"DOWN", {0.f, -1.f}}, {"LEFT", {-1.f, 0.f}}, {"RIGHT", {1.f, 0.f}}};
  for (auto& [name, direction] : directions) {
    if (input_->pressed(name)) {
      // A held direction steps at once, after 0.4 s and then about every 0.12 s. Unscaled time
      // keeps this going while game time stands still. The first direction found ends the frame's
      // work, so there is one step per frame at most.
      repeatIn_ = repeatDelay;
      step(direction);
      return;
    }
    if (input_->held(name) && CursorActive) {
      repeatIn_ -= object().scene().time().unscaledDelta;
      if (repeatIn_ <= 0.f) {
        repeatIn_ = repeatEvery;
        step(direction);
      }
      return;
    }
  }
  if (!CursorActive) return;
  placeCursor();  // the button may have moved (a scroll, a slide)
  if (input_->released("OK"))
    if (engine::Object* b = selected()) {
      if (auto* button = b->get<engine::ui::Button>())
        button->click();
      else if (auto* toggle = b->get<engine::ui::Toggle>())
        toggle->setOn(!toggle->isOn());
      else if (auto* drop = b->get<engine::ui::Dropdown>())
        drop->isOpen() ? drop->close() : drop->open();
    }
}

// The cursor is drawn over the button while cursor mode is on.
void inputController::moveCursor() {
  if (cotrollerMode && CursorActive && selected()) placeCursor();
}

void inputController::moveCursor(controllerButton* button) {
  // The selection changes even while the cursor is off, so the next direction press starts from
  // this button; null keeps the old one.
  if (button) nowSelectedBtn = &button->object();
  moveCursor();
}

void inputController::playingInput(bool on, std::string_view action) {
  // Only a pad action hides the pointer; the keyboard leaves it visible.
  if (on && input_ && input_->source(action) == engine::InputSource::pad) input_->showPointer(false);
  contollerGaming = on;
}

}  // namespace zmk
