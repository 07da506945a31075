// The event panel, the colour window and the texts of an event.
#include "editor/editMapController.h"
#include "editor/partsColorWin.h"

namespace zmk {

void editMapController::viewBottomPanelEventSelect() {}
void editMapController::hidebottomPanel() {}
void editMapController::showBottomTool(const std::string&, bool) {}
int editMapController::setOptionPosition(const std::string&, int count) { return count + 1; }
void editMapController::changeContentImage() {}
void editMapController::clickContent() {}
void editMapController::changeButton(bool) {}
void editMapController::clickInitPos(bool) {}
void editMapController::changeColor() {}
void editMapController::changeColorDone(int) {}
void editMapController::clickMessage() {}
void editMapController::clickMessage2() {}

void partsColorWin::showStart(const localEvent&, const parts&) {}
void partsColorWin::makeList() {}
void partsColorWin::clearList() {}
void partsColorWin::selectColor() {}
void partsColorWin::clickParts(int) {}
void partsColorWin::hideDone() {}

void partsColorBtn::initialize(int id) { myid = id; }
void partsColorBtn::clickParts() {}

}  // namespace zmk
