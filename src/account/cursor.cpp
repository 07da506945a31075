/*
 * Writes the button into the input controller before calling moveCursor, and records it as a
 * starting point only when the number is a menu screen's.
 */
#include "account/cursor.h"

#include "app/common/input.h"
#include "app/common/menuParts.h"

namespace zmk {

void startCursorOn(engine::Scene& scene, engine::Object* button, int number) {
  auto* input = menuUi::component<inputController>(scene, "inputController");
  if (!input || !button) return;
  input->nowSelectedBtn = button;
  if (number >= 0 && number < screen::menuScreens) input->savedPoint[static_cast<size_t>(number)] = button;
  input->moveCursor();
}

}  // namespace zmk
