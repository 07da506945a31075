/*
 * Ties the kind names used in content to the components of the browsing screens. A kind whose
 * component needs templates is added with a two-step function: the outer step names the templates
 * on the element, and the Build it returns adds the component to the object. Kinds without such
 * needs go through the shorter component call.
 */
#include "browse/browse_kinds.h"

#include "browse/favoritPanel.h"
#include "browse/map2dview.h"
#include "browse/playDungeonList.h"
#include "browse/playListPanel.h"
#include "browse/playWinCardDetail.h"
#include "browse/playWinSearchHistory.h"
#include "browse/playWinSetStar.h"
#include "browse/rankingPanel.h"

namespace zmk {

void registerBrowseKinds(engine::content::Kinds& kinds) {
  // The returned Build captures nothing, so it does not depend on the element still existing when
  // it runs. The template names must therefore be given here, in the outer step.
  kinds.add("playListPanel", [](engine::content::Element& e) -> engine::content::Build {
    for (const char* t : {"UIparts/tag", "effects2D/goldChip"}) e.requireTemplate(t);
    return [](engine::Object& o) { o.add<playListPanel>(); };
  });
  kinds.add("playDungeonList", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("maker/dungeonFileWorld");
    return [](engine::Object& o) { o.add<playDungeonList>(); };
  });
  // No template is required for this kind, so the plain registration is enough.
  kinds.component<playDungeonListScr>("playDungeonListScr");
  kinds.add("playWinCardDetail", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("UIparts/tagmini");
    e.requireTemplate("UIparts/rankfast");
    return [](engine::Object& o) { o.add<playWinCardDetail>(); };
  });
  kinds.component<playWinSetStar>("playWinSetStar");
  kinds.add("playWinSearchHistory", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("UIparts/word");
    return [](engine::Object& o) { o.add<playWinSearchHistory>(); };
  });
  kinds.add("map2dview", [](engine::content::Element& e) -> engine::content::Build {
    // A template that map2dview comes to need belongs in this list, as the Build below has no
    // element to ask.
    for (const char* t : {"browse/stepStage", "browse/goldPack", "event/treasure0", "effects2D/2ditem"})
      e.requireTemplate(t);
    return [](engine::Object& o) { o.add<map2dview>(); };
  });
  kinds.add("rankingPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("UIparts/rankbar");
    return [](engine::Object& o) { o.add<rankingPanel>(); };
  });
  kinds.add("favoritPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("maker/favoritBuilder");
    e.requireTemplate("maker/favoritDungeon");
    return [](engine::Object& o) { o.add<favoritPanel>(); };
  });
}

}  // namespace zmk
