#include "editor/kinds.h"

#include "editor/barZoom.h"
#include "editor/editMapController.h"
#include "editor/partsColorWin.h"

namespace zmk {

void registerEditorKinds(engine::content::Kinds& kinds) {
  kinds.component<editMapController>("editMapController");
  kinds.component<barZoom>("barZoom");
  kinds.component<partsColorWin>("partsColorWin");
  kinds.component<partsColorBtn>("partsColorBtn");
}

}  // namespace zmk
