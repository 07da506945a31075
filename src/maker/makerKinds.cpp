/*
 * Ties the element names used in content to the components they build. Two kinds also require a
 * template while the element is being read, before the returned builder adds the component to its
 * object.
 */
#include "maker/makerKinds.h"

#include "maker/dungeonCardBtn.h"
#include "maker/makeListPanel.h"
#include "maker/makeWinDetail.h"
#include "maker/makeWinNew.h"
#include "maker/makeWinPublished.h"
#include "maker/makeWinUser.h"
#include "browse/playWinTag.h"

namespace zmk {

void registerMakerKinds(engine::content::Kinds& kinds) {
  kinds.add("makeListPanel", [](engine::content::Element& e) -> engine::content::Build {
    e.requireTemplate("maker/dungeonFileCard");
    return [](engine::Object& o) { o.add<makeListPanel>(); };
  });
  kinds.component<makeWinDetail>("makeWinDetail");
  kinds.component<makeWinNew>("makeWinNew");
  kinds.component<makeWinPublished>("makeWinPublished");
  kinds.component<makeWinUser>("makeWinUser");
  kinds.add("playWinTag", [](engine::content::Element& e) -> engine::content::Build {
    // The requirement is stated outside the builder, so it is made even if the builder has not yet
    // run.
    e.requireTemplate("UIparts/word");
    return [](engine::Object& o) { o.add<playWinTag>(); };
  });
  kinds.component<dungeonCardBtn>("dungeonCardBtn");
}

}  // namespace zmk
