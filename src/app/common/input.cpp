#include "app/common/input.h"

#include "engine/input/input.h"

namespace zmk {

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

void inputController::moveScene(int number) {
  if (number == screen::animating) {
    hideCursor();
    return;
  }
  lastScene = scene;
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
      nowSelectedBtn = savedPoint[number];
    }
  }
  if (input_) {
    input_->enableCategory("Default", gameMode);
    input_->enableCategory("MENU", !gameMode);
  }
  moveCursor();
}

void inputController::hideCursor() {
  CursorActive = false;
  if (engine::Object* c = CursorObj.get()) c->setActive(false);
}

void inputController::moveCursor() {}

void inputController::moveCursor(controllerButton* button) {
  if (button) nowSelectedBtn = &button->object();
  moveCursor();
}

void inputController::playingInput(bool on, std::string_view action) {
  if (on && input_ && input_->source(action) == engine::InputSource::pad) input_->showPointer(false);
  contollerGaming = on;
}

}  // namespace zmk
