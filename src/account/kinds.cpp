#include "account/kinds.h"

#include "account/config.h"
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
}

}  // namespace zmk
