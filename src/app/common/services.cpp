#include "app/common/services.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

// The stand-in menu input context.
int standInScene = 0;
int standInLast = 0;

bool typesText(std::string_view key) {
  return key.size() == 1 || key == "Space" || key == "Left Shift" || key == "Right Shift";
}

bool rightButtonReleased() {
  for (const engine::InputEvent& e : services::input->events())
    if (auto* m = std::get_if<engine::MouseEvent>(&e);
        m && m->kind == engine::MouseEvent::Kind::otherUp && m->button == 3)
      return true;
  return false;
}

}  // namespace

void services::se(int number) {
  if (playSE) playSE(number);
}

int services::scene() { return currentScene ? currentScene() : standInScene; }

void services::toScene(int number) {
  if (moveScene) {
    moveScene(number);
    return;
  }
  if (number == screen::animating) return;  // the screens stay as they were
  standInLast = standInScene;
  standInScene = number;
}

void services::toLastScene() {
  if (moveLastScene) {
    moveLastScene();
    return;
  }
  toScene(standInLast);
}

float services::dpi() {
  if (dotsPerInch > 0.f) return dotsPerInch;
  float diagonal = 0.f;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.f)
    return dotsPerInch = diagonal;
  return 96.f;
}

void services::resetStandIns() { standInScene = standInLast = 0; }

playGate* services::gate(engine::Scene& scene) {
  engine::Object* o = scene.find("gameController");
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (auto* g = dynamic_cast<playGate*>(c.get()); g && c->alive()) return g;
  return nullptr;
}

void overlayHold::begin() {
  if (shown) return;
  shown = true;
  order = ++lastOrder;
}

void overlayHold::takeGate(playGate* gate) {
  begin();
  if (!gate) return;
  if (!gateHeld) {
    gateHeld = true;
    nowPlaying = gate->nowPlaying;
    dialogueON = gate->dialogueON;
  }
  gate->nowPlaying = false;
  gate->dialogueON = true;
}

void overlayHold::takeTime(engine::Scene& scene, bool freeze) {
  begin();
  if (!timeHeld) {
    timeHeld = true;
    timeScale = scene.time().timeScale;
  }
  freezes = freeze;
  if (freeze) scene.time().timeScale = 0.f;
}

// Going back to the input context's last screen would land on the overlay's own number after
// a replacement, or on the speech window's after it stood over the dialog.
void overlayHold::takeScreen(int own) {
  begin();
  if (services::scene() != own) screenBefore = services::scene();
  screenHeld = true;
  services::toScene(own);
}

// Under a later overlay that lets time run (a typed text) the scale comes back at once, and
// that one still gives back the real scale when it closes.
void overlayHold::giveTime(engine::Scene& scene, overlayHold* other) {
  if (!timeHeld) return;
  timeHeld = false;
  if (other && other->openedAfter(*this) && other->timeHeld) {
    other->timeScale = timeScale;
    if (other->freezes) return;
  }
  scene.time().timeScale = timeScale;
}

void overlayHold::giveGate(playGate* gate, bool endDelay, overlayHold* other) {
  if (!gate || !gateHeld) return;
  gateHeld = false;
  if (endDelay) gate->dialogueEndDelay();
  if (other && other->openedAfter(*this) && other->gateHeld) {
    other->nowPlaying = nowPlaying;
    other->dialogueON = dialogueON;
  } else {
    gate->nowPlaying = nowPlaying;
    gate->dialogueON = dialogueON;
  }
  gate->clearPlayerMotion();
}

void overlayHold::giveScreen(overlayHold* other) {
  screenHeld = false;
  if (other && other->openedAfter(*this) && other->screenHeld) {
    other->screenBefore = screenBefore;
    return;
  }
  services::toScene(screenBefore);
}

bool services::keyReleased(std::string_view key) {
  if (!input) return false;
  if (input->typing() && typesText(key)) return false;
  return input->keyReleased(key);
}

bool services::actionReleased(std::string_view action) { return input && input->released(action); }

bool services::backReleased() {
  if (!input) return false;
  return keyReleased("Escape") || keyReleased("Z") || keyReleased("Right Shift") || keyReleased("Left Shift") ||
         rightButtonReleased() || actionReleased("DEFENCE") || actionReleased("CANCEL");
}

bool services::okReleased() {
  return keyReleased("Return") || keyReleased("Keypad Enter") || keyReleased("X") || actionReleased("OK") ||
         actionReleased("ATTACK");
}

bool services::cancelReleased() {
  return keyReleased("Escape") || keyReleased("Z") || actionReleased("CANCEL") || actionReleased("DEFENCE");
}

}  // namespace zmk
