/*
 * Binds four kind names to the components they add to an object. Two kinds first require the
 * templates they depend on, then return the step that adds the component; the other two use the
 * plain component form.
 */
#include "editor/kinds.h"

#include "editor/barZoom.h"
#include "editor/editMapController.h"
#include "editor/editPartsBtn.h"
#include "editor/partsColorWin.h"

namespace zmk {

void registerEditorKinds(engine::content::Kinds& kinds) {
  kinds.add("editMapController", [](engine::content::Element& e) -> engine::content::Build {
    for (const char* t : {"maker/partsBtn", "maker/linkicon", "maker/linkarrow", "maker/linkarrowOff"})
      e.requireTemplate(t);
    return [](engine::Object& o) { o.add<editMapController>(); };
  });
  kinds.component<barZoom>("barZoom");
  kinds.component<editPartsBtn>("editPartsBtn");
  kinds.add("partsColorWin", [](engine::content::Element& e) -> engine::content::Build {
    // makeList instantiates this template for each colour button.
    e.requireTemplate("maker/partsBtnForWin");
    return [](engine::Object& o) { o.add<partsColorWin>(); };
  });
  kinds.component<partsColorBtn>("partsColorBtn");
}

}  // namespace zmk
