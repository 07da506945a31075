/*
 * Registers two component kinds; for each, the first function declares the templates its window
 * requires, and the function it returns adds the component to the object being built.
 */
#include "account/accountKinds.h"

#include "account/guildPanel.h"
#include "account/presentWin.h"

namespace zmk {

void registerAccountKinds(engine::content::Kinds& kinds) {
  kinds.add("guildPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/salesList");
    e.requireTemplate("account/salesListTitle");
    e.requireTemplate("account/diverReward");
    return [](engine::Object& o) { o.add<guildPanel>(); };
  });
  kinds.add("presentWin", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/present");
    return [](engine::Object& o) { o.add<presentWin>(); };
  });
}

}  // namespace zmk
