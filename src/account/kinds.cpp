#include "account/kinds.h"

#include "account/config.h"
#include "account/guildPanel.h"
#include "account/keyPanel.h"
#include "account/languageWin.h"
#include "account/loginMenu.h"
#include "account/presentWin.h"
#include "account/remap.h"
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
    e.requireTemplate("account/langBtn");
    return [](engine::Object& o) { o.add<languageWin>(); };
  });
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
