#include "browse/title_kinds.h"

#include "browse/title.h"

namespace zmk {

void registerTitleKinds(engine::content::Kinds& kinds) {
  kinds.add("topPanel", [](engine::content::Element& e) -> engine::content::Build {
    for (const char* t :
         {"screens/title/mineSpark", "screens/title/mineDebris", "screens/title/goldChip", "screens/title/goldRise"})
      e.requireTemplate(t);
    return [](engine::Object& o) { o.add<topPanel>(); };
  });
}

}  // namespace zmk
