/*
 * Registers the title's two component kinds; topPanel first declares the five templates it
 * requires, then hands back a builder that adds the component to its object.
 */
#include "browse/title_kinds.h"

#include "browse/title.h"
#include "browse/title_diorama.h"

namespace zmk {

void registerTitleKinds(engine::content::Kinds& kinds) {
  kinds.add("topPanel", [](engine::content::Element& e) -> engine::content::Build {
    for (const char* t :
         {"screens/title/mineSpark", "screens/title/mineDebris", "screens/title/goldChip", "screens/title/goldRise"})
      e.requireTemplate(t);
    e.requireTemplate("screens/title/diorama");
    return [](engine::Object& o) { o.add<topPanel>(); };
  });
  kinds.component<titleDiorama>("titleDiorama");
}

}  // namespace zmk
