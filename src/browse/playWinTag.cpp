/*
 * Offers the tags of playListPanel::tagList as rows and delivers the picked one to the place named
 * by makeMode. showStart notes the mode and the current screen, clickWord stores the pick and
 * closes, and hideDone hands it over after the window is gone. The wordBtn defined here also
 * serves the search history window, and it reaches its window only by message.
 */
#include "browse/playWinTag.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/services.h"
#include "maker/makeWinDetail.h"
#include "maker/makeWinPublished.h"
#include "maker/screenParts.h"
#include "browse/playListPanel.h"

namespace zmk {
namespace {

constexpr const char* rows = "infobox/scroll/history";
constexpr float rowHeight = 120.f, listWidth = 800.f;
constexpr int ownerLevels = 4;

}  // namespace

// The row must already hang under its list, since the owner is found by climbing: history, scroll,
// infobox, then the window. The clicks hold a handle, not a pointer, so a click after the window
// is gone does nothing. They also hold n by value, so a changed list needs new rows.
void wordBtn::initialize(int n) {
  myid = n;
  engine::Object* owner = &object();
  for (int i = 0; i < ownerLevels && owner; ++i) owner = owner->parent();
  engine::Handle<engine::Object> to(owner);
  if (auto* b = object().get<engine::ui::Button>())
    b->onClick = [to, n] {
      if (engine::Object* o = to.get()) o->send("clickWord", n);
    };
  if (engine::Object* del = object().child("del"))
    if (auto* b = del->get<engine::ui::Button>())
      b->onClick = [to, n] {
        if (engine::Object* o = to.get()) o->send("clickDelWord", n);
      };
}

void playWinTag::awake() {
  makerUi::bindClick(object(), "close", [this] { hideStart(); });
}

void playWinTag::showStart(int mode) {
  playListPanelRef = engine::Handle<engine::Object>(makerUi::named(scene(), "playListPanel"));
  makeMode = mode;
  // clickWord takes a pick only while this is empty, and hideDone reads an empty value as nothing
  // picked.
  search.clear();
  // The picker keeps the screen it opens over, and answers that screen's back inputs by
  // closing with nothing picked.
  sceneID = services::scene();
  // Rows from an opening that never reached hideDone would otherwise stay beside the new ones.
  deleteList();
  engine::Object* list = object().find(rows);
  for (size_t n = 0; list && n < playListPanel::tagList.size(); ++n) {
    engine::Object* row = scene().instantiate("UIparts/word", list);
    if (!row) break;
    row->setName(std::to_string(n));
    makerUi::setText(*row, "tx", playListPanel::tagList[n]);
    // Tags cannot be deleted here, and this window's message table has no "clickDelWord".
    if (engine::Object* del = row->child("del")) del->destroy();
    row->add<wordBtn>().initialize(static_cast<int>(n));
  }
  // Two tags share a line, and an odd one still needs a full line: 5 tags give ceil(2.5) = 3
  // lines, 360 high. Dividing as integers would cut off the last line.
  if (auto* r = list ? list->get<engine::ui::RectTransform>() : nullptr)
    r->size = {listWidth, std::ceil(float(playListPanel::tagList.size()) / 2.f) * rowHeight};
  makerUi::setText(object(), "infobox/title", GM::text(msg::tagsTitle));
  makerUi::setText(object(), "infobox/none", playListPanel::tagList.empty() ? GM::text(msg::noTags) : "");
  show();
}

void playWinTag::clickWord(int n) {
  // Refuses a second click during closing, and checks the number against the list as it is now.
  if (!search.empty() || n < 0 || n >= static_cast<int>(playListPanel::tagList.size())) return;
  search = playListPanel::tagList[static_cast<size_t>(n)];
  hide();
}

void playWinTag::hideDone() {
  _WINbase::hideDone();
  deleteList();
  // The closing locked the keys and the pad; the screen below has them again, before a pick
  // opens the next one.
  if (services::scene() == sceneID) services::toScene(sceneID);
  if (search.empty()) return;
  // The server gives tags without their mark: the search and the comment get it back, so a
  // picked tag is searched and written as a tag.
  std::string tag = search.starts_with('#') ? search : "#" + search;
  // The handles are resolved only now, as a target may have gone while the picker was open; a pick
  // for a missing target is dropped.
  auto* hub = playListPanelRef.get() ? playListPanelRef->get<playListPanel>() : nullptr;
  auto* detail = makeWinDetailRef.get() ? makeWinDetailRef->get<makeWinDetail>() : nullptr;
  auto* published = makeWinPublishedRef.get() ? makeWinPublishedRef->get<makeWinPublished>() : nullptr;
  switch (makeMode) {
    case tagMode::search:
      if (hub) hub->serachStart(tag);
      break;
    case tagMode::localWindow:
      if (detail) detail->addTag(tag);
      break;
    case tagMode::publishedWindow:
      if (published) published->addTag(tag);
      break;
    default:
      break;
  }
}

void playWinTag::deleteList() {
  if (engine::Object* list = object().find(rows))
    for (engine::Object* row : list->children()) row->destroy();
}

bool playWinTag::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playWinTag> table{{"clickWord", &playWinTag::clickWord},
                                                  {"hideStart", &playWinTag::hideStart}};
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
