// Modes, tools, the palette and the help line.
#include "editor/editMapController.h"

namespace zmk {

void editMapController::changeMode(int mode) { changeMode(mode, true); }
void editMapController::changeMode(int mode, bool) { editMode = mode; }
void editMapController::changeTool(int tool) { changeTool(tool, true, false); }
void editMapController::changeTool(int tool, bool, bool) { changeTool(tool, true); }
void editMapController::changeTool(int tool, bool) { selectedTool = tool; }
void editMapController::setTab(int tab) { currentTab = tab; }
void editMapController::clickSetTab(int tab) { setTab(tab); }
void editMapController::changeCurrentParts(int id) { setPartsToView(id); }
void editMapController::clickchangeCurrentParts(int id) { changeCurrentParts(id); }
void editMapController::setPartsToView(int id) { currentParts = partById(id); }
void editMapController::setPartsToView() {}
void editMapController::setSelectPartsBar() {}
void editMapController::removeSetSelectPartsBar() {}
void editMapController::viewPartHelp() {}
void editMapController::showEventCount() {}
void editMapController::setHelpText(int) {}
void editMapController::setHelpText(const std::string&) {}
void editMapController::setHelpText(const std::string&, float) {}
engine::Routine editMapController::deleteText(float) { co_return; }
void editMapController::clickTab(bool) {}
void editMapController::setViewRatio() {}

}  // namespace zmk
