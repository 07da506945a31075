#include "app/common/services.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

bool typesText(std::string_view key) {
  return key.size() == 1 || key == "Space" || key == "Left Shift" || key == "Right Shift";
}

// What the open overlays stand over, whichever of them saved it.
struct beneath {
  bool nowPlaying = false, dialogueON = false;
  bool endDelay = false;  // asked for by an overlay that closed while another held the gate
  float timeScale = 1.f;
  int screen = 0;
};
beneath under;
unsigned screenStamps = 0;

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

int services::scene() { return currentScene ? currentScene() : 0; }

void services::toScene(int number) {
  if (moveScene) moveScene(number);
}

void services::toLastScene() {
  if (moveLastScene) moveLastScene();
}

float services::dpi() {
  if (dotsPerInch > 0.f) return dotsPerInch;
  float diagonal = 0.f;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0.f)
    return dotsPerInch = diagonal;
  return 96.f;
}

playGate* services::gate(engine::Scene& scene) {
  engine::Object* o = scene.find("gameController");
  if (!o) return nullptr;
  for (const auto& c : o->components())
    if (auto* g = dynamic_cast<playGate*>(c.get()); g && c->alive()) return g;
  return nullptr;
}

overlayHold::~overlayHold() { release(); }

// Never destroyed: an overlay may outlive the statics of this file at the program's end.
std::vector<overlayHold*>& overlayHold::opened() {
  static auto* holds = new std::vector<overlayHold*>;
  return *holds;
}

void overlayHold::enlist() {
  std::vector<overlayHold*>& holds = opened();
  if (std::find(holds.begin(), holds.end(), this) == holds.end()) holds.push_back(this);
}

template <class Test>
bool overlayHold::othersAre(Test test) const {
  const std::vector<overlayHold*>& holds = opened();
  return std::any_of(holds.begin(), holds.end(), [&](const overlayHold* h) { return h != this && test(*h); });
}

void overlayHold::takeGate(playGate* gate) {
  if (!gate) return;
  if (!gateHeld) {
    // The first to hold saves the gate; a later one too when a play opened it in between,
    // since the play's open gate is then what lies beneath.
    const bool first = !othersAre([](const overlayHold& h) { return h.gateHeld; });
    if (first || gate->nowPlaying || !gate->dialogueON) {
      under.nowPlaying = gate->nowPlaying;
      under.dialogueON = gate->dialogueON;
    }
    if (first) under.endDelay = false;
    gateHeld = true;
    enlist();
  }
  gate->nowPlaying = false;
  gate->dialogueON = true;
}

void overlayHold::takeTime(engine::Scene& scene, bool freeze) {
  if (!timeHeld) {
    if (!othersAre([](const overlayHold& h) { return h.timeHeld; })) under.timeScale = scene.time().timeScale;
    timeHeld = true;
    enlist();
  }
  freezes = freeze;
  if (freeze) scene.time().timeScale = 0.f;
}

// Going back to the input context's last screen would land on the overlay's own number after
// a replacement, or on the speech window's after it stood over the dialog.
void overlayHold::takeScreen(int own) {
  if (!othersAre([](const overlayHold& h) { return h.screenHeld; }) && services::scene() != own)
    under.screen = services::scene();
  screenHeld = true;
  ownScreen = own;
  screenStamp = ++screenStamps;
  enlist();
  services::toScene(own);
}

void overlayHold::giveTime(engine::Scene& scene) {
  if (!timeHeld) return;
  timeHeld = freezes = false;
  if (othersAre([](const overlayHold& h) { return h.timeHeld && h.freezes; }))
    scene.time().timeScale = 0.f;
  else
    scene.time().timeScale = under.timeScale;
}

void overlayHold::giveGate(playGate* gate, bool endDelay) {
  if (!gate || !gateHeld) return;
  gateHeld = false;
  under.endDelay = under.endDelay || endDelay;
  if (othersAre([](const overlayHold& h) { return h.gateHeld; })) return;
  if (under.endDelay) gate->dialogueEndDelay();
  under.endDelay = false;
  // A play that started while the gate was held opened it itself: what was saved before it
  // is the menu's closed gate, and giving that back would leave the play deaf to every key.
  if (!gate->nowPlaying && gate->dialogueON) {
    gate->nowPlaying = under.nowPlaying;
    gate->dialogueON = under.dialogueON;
  }
  gate->clearPlayerMotion();
}

// A screen below that took the keys while the overlay was up keeps them: a panel that ended
// its slide under a speech window opened during the slide, whose number the window had taken
// for the screen it stood over.
void overlayHold::giveScreen() {
  screenHeld = false;
  const overlayHold* above = nullptr;
  for (const overlayHold* h : opened())
    if (h != this && h->screenHeld && (!above || h->screenStamp > above->screenStamp)) above = h;
  int now = services::scene();
  if (now != ownScreen && !(above && now == above->ownScreen)) return;
  services::toScene(above ? above->ownScreen : under.screen);
}

void overlayHold::release() {
  gateHeld = timeHeld = screenHeld = freezes = false;
  std::vector<overlayHold*>& holds = opened();
  holds.erase(std::remove(holds.begin(), holds.end(), this), holds.end());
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
