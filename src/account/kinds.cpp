/*
 * Ties the kind names that content uses to the component classes of the settings side. Components
 * that declare no template are registered by type alone. Those that build rows while running are
 * registered with a function that first declares their templates on the content element and then
 * hands back a second function, which adds the component to an object.
 */
#include "account/kinds.h"

#include "account/config.h"
#include "account/equipPanel.h"
#include "account/guildPanel.h"
#include "account/keyPanel.h"
#include "account/languageWin.h"
#include "account/loginMenu.h"
#include "account/presentWin.h"
#include "account/remap.h"
#include "account/shopPanel.h"
#include "account/staffroll.h"

namespace zmk {

void registerAccountKinds(engine::content::Kinds& kinds) {
  kinds.component<config>("config");
  kinds.add("remap", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("screens/account/keyRow");
    return [](engine::Object& o) { o.add<remap>(); };
  });
  kinds.component<staffroll>("staffroll");
  kinds.component<loginMenu>("loginMenu");
  kinds.add("keyPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/keyBindRow");
    e.requireTemplate("account/keybtn");
    return [](engine::Object& o) { o.add<keyPanel>(); };
  });
  kinds.add("languageWin", [](engine::content::Element& e) -> engine::content::Build {
    // The same path as rowTemplate in languageWin.cpp, so both strings change together: makeList
    // leaves a row out when instantiate gives it no object.
    e.requireTemplate("account/langBtn");
    return [](engine::Object& o) { o.add<languageWin>(); };
  });
  kinds.add("guildPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/salesList");
    e.requireTemplate("account/salesListTitle");
    e.requireTemplate("account/diverReward");
    return [](engine::Object& o) { o.add<guildPanel>(); };
  });
  kinds.add("shopPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/shopParts");
    e.requireTemplate("account/shopPartsBody");
    e.requireTemplate("account/heroview");
    return [](engine::Object& o) { o.add<shopPanel>(); };
  });
  kinds.component<shopBtn>("shopBtn");
  kinds.add("equipPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("account/eqitem");
    e.requireTemplate("account/eqitemBody");
    e.requireTemplate("account/heroview");
    return [](engine::Object& o) { o.add<equipPanel>(); };
  });
  kinds.component<equipBtn>("equipBtn");
  kinds.add("presentWin", [](engine::content::Element& e) -> engine::content::Build {
    // presentWin::makeList makes one of these for each fresh present, so the path has to match the
    // one it passes to instantiate.
    e.requireTemplate("account/present");
    return [](engine::Object& o) { o.add<presentWin>(); };
  });
}

}  // namespace zmk
