/*
 * Lets the player choose 1 to 5 stars for one dungeon, saves the choice in the local database and
 * hands it to the dungeon list. showStart reads the stored value and lights its stars, clickStar
 * changes only the lights and the pending choice, and clickOKBtn alone writes. Closing any other
 * way leaves the stored value as it was.
 */
#include "browse/playWinSetStar.h"

#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "browse/browse_parts.h"
#include "browse/playDungeonList.h"

namespace zmk {

using namespace browseUi;

void playWinSetStar::awake() {
  sceneID = screen::starRating;
  bindClick(object(), "infobox/OK", [this] { clickOKBtn(); });
  bindClick(object(), "infobox/close", [this] { hideStart(); });
  // The dungeon list sits three levels above this window; if a level is missing, list stays null
  // and OK only saves locally.
  if (engine::Object* o = object().parent())
    if (engine::Object* l = o->parent())
      if (engine::Object* panel = l->parent()) list = panel->get<playDungeonList>();
}

// Lights the first n stars: 3 lights s0, s1 and s2 and darkens s3 and s4.
void playWinSetStar::light(int n) {
  for (int i = 0; i < 5; ++i) setActive(object(), "infobox/s" + std::to_string(i) + "/on", i < n);
}

void playWinSetStar::showStart(int64_t dungeonId) {
  id = dungeonId;
  services::toScene(screen::animating);
  setText(object(), "infobox/OK/Text", GM::text(msg::ok));
  setText(object(), "infobox/close/Text", GM::text(msg::cancel));
  connectDB played;
  DBstar = played.getStar(id);
  played.close();
  light(getStar());
  // The old rating is lit but does not count as a choice, so OK without a click writes nothing.
  star = 0;
  show();
}

void playWinSetStar::showDone() {
  _WINbase::showDone();
  sceneID = screen::starRating;
  services::toScene(screen::starRating);
  select(scene(), object().find("infobox/OK"));
}

void playWinSetStar::clickStar(int n) {
  if (n < 1 || n > 5) return;
  light(n);
  star = n;
  select(scene(), object().find("infobox/s" + std::to_string(n - 1)));
}

void playWinSetStar::clickOKBtn() {
  if (star != 0) {
    connectDB played;
    // Only the star bits change: a stored 0x13 with 5 chosen becomes 0x15, keeping the report
    // mark.
    played.setStar(id, star | (DBstar & reportMark));
    played.close();
    if (list) list->sendStar(star);
  }
  hide();
}

void playWinSetStar::hideStart() {
  services::toScene(screen::animating);
  hide();
}

void playWinSetStar::hideDone() {
  _WINbase::hideDone();
  services::toScene(screen::cardDetail);
}

bool playWinSetStar::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playWinSetStar> table{
      {"clickStar", &playWinSetStar::clickStar},
      {"hideStart", &playWinSetStar::hideStart},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
