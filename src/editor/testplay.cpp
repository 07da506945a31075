// Test play, capture window and thumbnail.
#include "editor/editMapController.h"

namespace zmk {

void editMapController::clickPlay() {}
void editMapController::returnFromPreview(bool) {}
void editMapController::clickCapture() {}
void editMapController::clickShare() {}
void editMapController::clickThumb() {}
void editMapController::clickShareClose() {}
void editMapController::flashEnd() {}
std::string editMapController::makeThumbKey(const std::vector<uint8_t>&) { return {}; }

}  // namespace zmk
