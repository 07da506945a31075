/*
 * Connects the names of the shared screens in content with the components they put on an object.
 * Most entries need only the component type; messageView and goldviewer have builders of their
 * own, one for a setting and one for a template.
 */
#include "app/common/kinds.h"

#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/goldviewer.h"
#include "app/common/helpView.h"
#include "app/common/indicators.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"

namespace zmk {

void registerCommonKinds(engine::content::Kinds& kinds) {
  kinds.component<dialog>("dialog");
  kinds.add("messageView", [](engine::content::Element& e) -> engine::content::Build {
    // The builder returned keeps its own copy of the address, so it no longer needs the element
    // when it runs.
    std::string address = e.text("notice", "");
    return [=](engine::Object& o) { o.add<messageView>().noticeAddress = address; };
  });
  kinds.component<blackScreen>("blackScreen");
  kinds.component<loadingPanel>("loadingPanel");
  kinds.component<helpView>("helpView");
  kinds.add("goldviewer", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("UIparts/goldadd");
    return [](engine::Object& o) { o.add<goldviewer>(); };
  });
  kinds.component<saving>("saving");
  kinds.component<loading>("loading");
  kinds.component<textRainbow>("textRainbow");
  kinds.component<PhysicalDragThreshold>("PhysicalDragThreshold");
}

}  // namespace zmk
