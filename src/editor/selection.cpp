// What the edit scene shows around the selected event: box, outline, rotation arrow, target
// marks, the switch between stacked events and the link lines.
#include "editor/editMapController.h"

namespace zmk {

void editMapController::selectSet() {}
void editMapController::selectOff() {}
void editMapController::hideSelectBox() {}
void editMapController::setOutLine(const localEvent&) {}
void editMapController::removeOutLine(eventRef) {}
void editMapController::setOutLineChild(engine::Object&) {}
void editMapController::removeOutLineChild(engine::Object&) {}
void editMapController::showRotationArrow() {}
void editMapController::hideRotationArrow() {}
void editMapController::DrawTarget(int, int, bool) {}
void editMapController::DrawTarget(bool) {}
void editMapController::allResetTarget() {}
void editMapController::showSelectLayer() {}
void editMapController::hideSelectLayer() {}
void editMapController::checkDrawLine() {}
editMapController::intPoint editMapController::checkDrawLine(const localEvent&, const localEvent*) { return {}; }
void editMapController::DrawLinkLine(const localEvent&, const localEvent&, int) {}
void editMapController::DrawLinkLine(glm::vec2, const localEvent&, int) {}
float editMapController::point2angle(glm::vec2, glm::vec2) { return 0.f; }
void editMapController::DeleteLinkLine() {}

}  // namespace zmk
