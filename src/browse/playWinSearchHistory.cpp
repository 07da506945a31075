/*
 * Shows the saved searches as a two-column grid and passes a picked one to the hub's search. An
 * opening runs through showStart, showDone, hideStart and hideDone: the rows are built once the
 * window is up and destroyed once it is down, and only then does the search begin. Rows report
 * clicks with an index into MyData.serachHistory, which runs opposite to the row names, so
 * whatever changes the history must call makeList again to keep the two in step.
 */
#include "browse/playWinSearchHistory.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "browse/browse_parts.h"
#include "browse/playListPanel.h"
#include "browse/playWinTag.h"

namespace zmk {
namespace {

using namespace browseUi;

// wordBtn climbs four levels from a row to reach this window, so the depth of this path must not
// change on its own.
constexpr const char* rows = "infobox/scroll/history";
constexpr float rowHeight = 120.f, listWidth = 800.f, linkWait = 0.01f;

}  // namespace

void playWinSearchHistory::awake() {
  sceneID = screen::searchHistory;
  // The nearest ancestor with a playListPanel wins. Without one the pointer stays null and
  // hideDone starts no search.
  for (engine::Object* o = object().parent(); o && !playListPanelRef; o = o->parent())
    playListPanelRef = o->get<playListPanel>();
  bindClick(object(), "infobox/delHistory", [this] { reserHistory(); });
  bindClick(object(), "close", [this] { hideStart(); });
}

void playWinSearchHistory::showStart() {
  services::toScene(screen::animating);
  sceneID = screen::searchHistory;
  // A value left from the last opening would make clickWord refuse every pick, and hideDone would
  // search it again.
  search.clear();
  setText(object(), "infobox/delHistory/Text", GM::text(msg::clearHistory));
  show();
}

void playWinSearchHistory::showDone() {
  _WINbase::showDone();
  makeList();
  services::toScene(screen::searchHistory);
}

void playWinSearchHistory::makeList() {
  deleteList();
  engine::Object* list = object().find(rows);
  const auto& history = MyData.serachHistory;
  int count = static_cast<int>(history.size());
  for (int k = 0; list && k < count; ++k) {
    // With 5 entries, row "0" shows index 4 and row "4" shows index 0.
    int index = count - 1 - k;  // the newest first
    engine::Object* row = scene().instantiate("UIparts/word", list);
    if (!row) break;
    row->local().scale = engine::Vec3(1.f);
    row->setName(std::to_string(k));
    setText(*row, "tx", history[static_cast<size_t>(index)]);
    row->add<wordBtn>().initialize(index);
  }
  setSize(object(), rows, {listWidth, count * rowHeight});
  // An earlier linking routine still holds the old count, so it is stopped before the new one
  // starts.
  links_.stop();
  links_ = start(linkRows(count));
}

// Links the rows for pad movement, two to a line. With 5 rows the last line is 2; row 3 has no row
// 5 below it, so its way down leads to row 4, while row 4 itself has none. An empty list links
// nothing and clears the selection.
engine::Routine playWinSearchHistory::linkRows(int count) {
  co_await engine::seconds(linkWait);
  engine::Object* list = object().find(rows);
  if (!list) co_return;
  auto row = [list](int k) { return list->child(std::to_string(k)); };
  int last = (count + 1) / 2 - 1;
  for (int k = 0; k < count; ++k) {
    int line = k / 2, column = k % 2;
    engine::Object* down = nullptr;
    if (line != last) down = row(k + 2) ? row(k + 2) : row(count - 1);
    link(row(k), line > 0 ? row(k - 2) : nullptr, down, column == 1 ? row(k - 1) : nullptr,
         column == 0 && k + 1 < count ? row(k + 1) : nullptr);
  }
  co_await engine::seconds(linkWait);
  select(scene(), count > 0 ? row(0) : nullptr);
}

// The first pick wins: search stays filled while the window closes, so further clicks are ignored.
void playWinSearchHistory::clickWord(int i) {
  const auto& history = MyData.serachHistory;
  if (!search.empty() || i < 0 || static_cast<size_t>(i) >= history.size()) return;
  search = history[static_cast<size_t>(i)];
  hideStart();
}

void playWinSearchHistory::clickDelWord(int i) {
  if (i < 0 || static_cast<size_t>(i) >= MyData.serachHistory.size()) return;
  hideCursor(scene());
  engine::Handle<engine::Object> self(&object());
  // The value is copied because the entry is looked up again by value when the answer comes, not
  // by its old index.
  std::string value = MyData.serachHistory[static_cast<size_t>(i)];
  ask(scene(), GM::text(msg::removeEntryQuestion), [this, self, value, i](bool ok) {
    if (!self.get()) return;
    auto& history = MyData.serachHistory;
    if (!ok) {
      int count = static_cast<int>(history.size());
      // Turns the index back into a row name, the reverse of makeList: with 5 entries, index 4
      // selects row "0" again.
      select(scene(), object().find(std::string(rows) + "/" + std::to_string(count - i - 1)));
      return;
    }
    for (size_t n = 0; n < history.size(); ++n)
      if (history[n] == value) {
        history.removeAt(n);
        break;
      }
    MyData.save(false);
    // The remaining rows carry indices from before the removal, so all are rebuilt.
    makeList();
  });
}

void playWinSearchHistory::reserHistory() {
  engine::Handle<engine::Object> self(&object());
  ask(scene(), GM::text(msg::clearHistoryQuestion), [this, self](bool ok) {
    if (!ok || !self.get()) return;
    MyData.serachHistory.clear();
    MyData.save(false);
    makeList();
  });
}

void playWinSearchHistory::hideStart() {
  services::toScene(screen::animating);
  hide();
}

void playWinSearchHistory::hideDone() {
  _WINbase::hideDone();
  deleteList();
  if (!search.empty() && playListPanelRef) playListPanelRef->serachStart(search);
  services::toScene(screen::playHub);
}

void playWinSearchHistory::deleteList() {
  if (engine::Object* list = object().find(rows))
    for (engine::Object* r : list->children()) r->destroy();
  engine::releaseUnusedResources(scene());
}

bool playWinSearchHistory::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playWinSearchHistory> table{
      {"clickWord", &playWinSearchHistory::clickWord},
      {"clickDelWord", &playWinSearchHistory::clickDelWord},
      {"hideStart", &playWinSearchHistory::hideStart},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
