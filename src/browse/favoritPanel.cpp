/*
 * Shows the favourites of one tab as a grid of entries that can be opened or removed. setTab picks
 * the kind and calls reload, which starts makeList; that reads dataTable, creates one entry per
 * row and ends in setController, which links the entries for the cursor and shows the grid. An
 * entry's name is its row index in dataTable, so rows and names must change together, as
 * removeFavorit does. sceneID is set to animating during a build or a question, and entry clicks
 * and page keys are dropped while it differs from the current screen.
 */
#include "browse/favoritPanel.h"

#include <memory>

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "server/apiController.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "browse/browse_parts.h"
#include "browse/playDungeonList.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr int kindAuthor = 0, kindDungeon = 1;
constexpr float entryWidth = 460.f, entryHeight = 150.f, entryGap = 20.f;
constexpr float chrome = 320.f;
constexpr int entriesPerFrame = 8;
constexpr glm::vec4 tabIdle{0.f, 0.f, 0.f, 1.f};  // the tab not shown, as the ranking's
constexpr float linkWait = 0.01f;

// Gives an empty string when the column is missing or holds something other than text, so a caller
// can show the result without a test.
std::string textOf(const sqlRow& row, std::string_view column) {
  auto at = row.find(column);
  if (at == row.end()) return {};
  if (auto* s = std::get_if<std::string>(&at->second)) return *s;
  return {};
}

// The id may be stored as a 32-bit integer or as a double. Anything else gives 0, which makeList
// takes as having no picture to fetch.
int64_t idOf(const sqlRow& row) {
  auto at = row.find("id");
  if (at == row.end()) return 0;
  if (auto* i = std::get_if<int32_t>(&at->second)) return *i;
  if (auto* d = std::get_if<double>(&at->second)) return static_cast<int64_t>(*d);
  return 0;
}

sqlRows readFavourites(int kind) {
  auto fav = std::make_unique<connectFavDB>();
  return fav->getFavorit(kind);
}

// Removes one favourite and reads the kind again.
sqlRows removeAndRead(int64_t id, int kind) {
  auto fav = std::make_unique<connectFavDB>();
  fav->removeFavorit(id, kind);
  return fav->getFavorit(kind);
}

}  // namespace

void favoritPanel::awake() {
  sceneID = screen::favourites;
  engine::Object& o = object();
  if (engine::Object* side = o.parent()) {
    playListPanel = side->child("playListPanel");
    dungeonList = side->child("playDungeonList");
  }
  // A press is ignored unless this panel's screen is the current one, so hiding cannot start twice
  // or during a build.
  bindClick(o, "header/back", [this] {
    if (sceneID == services::scene()) hideStart();
  });
  bindClick(o, "tablist/GridGroup/btn0", [this] { setTab(kindAuthor, true); });
  bindClick(o, "tablist/GridGroup/btn1", [this] { setTab(kindDungeon, true); });
  if (engine::Object* box = o.child("filebox"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* g = grid()) scroll->content = g->get<engine::ui::RectTransform>();
}

playDungeonList* favoritPanel::list() const {
  return dungeonList.get() ? dungeonList->get<playDungeonList>() : nullptr;
}

// A width of 1000 gives 960 / 460, so 2 columns. The minimum of 1 keeps the divisions by this
// value valid on a narrow screen.
int favoritPanel::columns() const { return std::max(1, static_cast<int>((GM::ScreenWidth - 40.f) / entryWidth)); }

void favoritPanel::showStart() {
  // No tab has this number, so the setTab in showDone gets past its "same tab" test and loads the
  // list on each opening.
  nowTab = -1;
  backfrom = false;
  services::toScene(screen::animating);
  show();
  setText(object(), "tablist/GridGroup/btn0/Text", GM::text(msg::makersTab));
  setText(object(), "tablist/GridGroup/btn1/Text", GM::text(msg::dungeonsTab));
  setText(object(), "header/title", GM::text(msg::favourites));
  setSize(object(), "filebox", {GM::ScreenWidth, GM::ScreenHeight - chrome});
  deleteID = -1;
}

void favoritPanel::showDone() {
  services::toScene(screen::favourites);
  // The dungeon list hangs under this panel while it is open; hideDone gives it back to
  // playListPanel.
  if (auto* l = list()) l->setParent(&object());
  setTab(kindAuthor, false);
}

void favoritPanel::setTab(int tab, bool se) {
  if (se) services::se(se::toggle);
  hideCursor(scene());
  // The sound and the cursor come before this test, so pressing the shown tab still answers but
  // does not reload.
  if (tab == nowTab) return;
  deleteList();
  tint(object(), "tablist/GridGroup/btn0", tab == kindAuthor ? GM::CARDCOLOR[1] : tabIdle);
  tint(object(), "tablist/GridGroup/btn1", tab == kindDungeon ? GM::CARDCOLOR[1] : tabIdle);
  if (auto* scroll = object().child("filebox") ? object().child("filebox")->get<engine::ui::ScrollView>() : nullptr)
    scroll->setScrollOffset(0.f);
  nowTab = tab;
  reload(false);
}

void favoritPanel::reload(bool fromList) {
  // The grid stays hidden while it is filled; setController shows it once the links are set.
  if (engine::Object* g = grid()) g->setActive(false);
  backfrom = fromList;
  if (fromList) services::toScene(screen::favourites);
  // Two builds at once would put their entries into the same grid, so the old one is stopped
  // first.
  listCoroutine_.stop();
  listCoroutine_ = start(makeList());
}

engine::Routine favoritPanel::makeList() {
  sceneID = screen::animating;
  deleteList();
  co_await engine::nextFrame();  // the destroyed entries leave the grid
  dataTable = readFavourites(nowTab);
  engine::Object* g = grid();
  const char* shape = nowTab == kindAuthor ? "maker/favoritBuilder" : "maker/favoritDungeon";
  for (size_t i = 0; g && i < dataTable.size(); ++i) {
    engine::Object* entry = scene().instantiate(shape, g);
    if (!entry) break;
    entry->local().scale = engine::Vec3(1.f);
    const sqlRow& row = dataTable[i];
    setText(*entry, "name", nowTab == kindAuthor ? textOf(row, "bname") : textOf(row, "dname"));
    if (nowTab == kindDungeon) {
      setText(*entry, "bname", textOf(row, "bname"));
      int64_t id = idOf(row);
      // The picture may arrive after the entry was destroyed, for instance on a change of tab; the
      // handle then gives null and the picture is dropped.
      engine::Handle<engine::Object> hold(entry);
      auto showFile = [this, hold](const std::string& path) {
        if (engine::Object* e = hold.get()) showPicture(*e, "Image", loadPicture(scene(), path));
      };
      // A downloaded dungeon has its picture on disk already, so the server is asked just for the
      // others.
      std::string cached = GM::getCashPath() + std::to_string(id) + "/thumb.png";
      if (id > 0 && engine::files::exists(cached))
        showFile(cached);
      else if (apiController* client = api(scene()); client && id > 0)
        start(client->getThumbnail(id, hold,
                                   [showFile](const std::optional<std::string>& path, engine::Handle<engine::Object>) {
                                     if (path) showFile(*path);
                                   }));
    }
    bindEntry(*entry, static_cast<int>(i));
    // A frame passes after the 7th entry, the 15th, the 23rd…
    if ((i + 1) % entriesPerFrame == entriesPerFrame - 1) co_await engine::nextFrame();
  }
  int c = columns();
  // Rounds up: 5 entries in 2 columns need 3 rows, which makes the grid 900 wide and 450 high.
  int rows = static_cast<int>((dataTable.size() + c - 1) / c);
  setSize(object(), "filebox/GridGroup", {c * entryWidth - entryGap, rows * entryHeight});
  setActive(object(), "empty", dataTable.empty());
  if (dataTable.empty()) setText(object(), "empty", GM::text(msg::noFavourites));
  co_await setController(static_cast<int>(dataTable.size()));
}

// Ties the entry to row i of dataTable through its name and both clicks. removeFavorit calls it
// again with the lower index for the entries that move up.
void favoritPanel::bindEntry(engine::Object& entry, int i) {
  entry.setName(std::to_string(i));
  bindClick(entry, "", [this, i] { linkFavorit(i); });
  bindClick(entry, "star", [this, i] { removeFavorit(i); });
}

engine::Routine favoritPanel::setController(int count) {
  // Gives entries destroyed by removeFavorit time to leave the grid before they are looked up by
  // name.
  co_await engine::seconds(linkWait);
  sceneID = screen::favourites;
  engine::Object* g = grid();
  if (!g) co_return;
  int c = columns();
  auto entry = [g](int i) { return g->child(std::to_string(i)); };
  int lastRow = (count + c - 1) / c - 1;
  for (int i = 0; i < count; ++i) {
    int row = i / c, col = i % c;
    engine::Object* down = nullptr;
    // Over a short last row the cursor goes to the last entry: with 5 entries in 2 columns, 3 has
    // no 5 below it and leads to 4.
    if (row < lastRow) down = entry(i + c) ? entry(i + c) : entry(count - 1);
    link(entry(i), row > 0 ? entry(i - c) : nullptr, down, col > 0 ? entry(i - 1) : nullptr,
         col < c - 1 && i + 1 < count ? entry(i + 1) : nullptr);
  }
  g->setActive(true);
  co_await engine::seconds(linkWait);
  // Picks the entry to select. Back from the dungeon list it is the one opened, or the last one if
  // the list has become shorter. After a removal it is the entry that moved into the gap, or the
  // one before it if the last was removed. Otherwise it is the first, and an empty list selects
  // nothing.
  engine::Object* at = nullptr;
  if (backfrom)
    at = entry(lastID) ? entry(lastID) : entry(std::min(lastID, count) - 1);
  else if (count > 0 && deleteID < 0)
    at = entry(0);
  else if (count > 0)
    at = entry(deleteID) ? entry(deleteID) : entry(deleteID - 1);
  deleteID = -1;
  select(scene(), at);
}

void favoritPanel::linkFavorit(int i) {
  if (sceneID != services::scene() || i < 0 || static_cast<size_t>(i) >= dataTable.size()) return;
  lastID = i;
  // The mark tells the search what the number is: author 42 becomes "@42", dungeon 42 becomes
  // "*42".
  std::string value = (nowTab == kindAuthor ? "@" : "*") + std::to_string(idOf(dataTable[static_cast<size_t>(i)]));
  if (auto* l = list()) l->showStartFromFav("search", value);
}

void favoritPanel::removeFavorit(int i) {
  if (sceneID != services::scene() || i < 0 || static_cast<size_t>(i) >= dataTable.size()) return;
  engine::Handle<engine::Object> self(&object());
  // Keeps entry clicks and page keys from acting while the question is open.
  sceneID = screen::animating;
  ask(scene(), GM::text(msg::removeEntryQuestion), [this, self, i](bool ok) {
    if (!self.get()) return;
    sceneID = screen::favourites;
    engine::Object* g = grid();
    if (!ok) {
      if (g) select(scene(), g->child(std::to_string(i)));
      return;
    }
    deleteID = i;
    // The rows after i have now moved down by one, so the entries behind the removed one are
    // renumbered below to match.
    dataTable = removeAndRead(idOf(dataTable[static_cast<size_t>(i)]), nowTab);
    if (!g) return;
    if (engine::Object* gone = g->child(std::to_string(i))) gone->destroy();
    // Goes upwards so that each new name is already free: removing 2 of 0 to 4 turns 3 into 2 and
    // 4 into 3, and the missing 5 ends the loop.
    for (int n = i + 1;; ++n) {
      engine::Object* later = g->child(std::to_string(n));
      if (!later) break;
      bindEntry(*later, n - 1);
    }
    setActive(object(), "empty", dataTable.empty());
    if (dataTable.empty()) setText(object(), "empty", GM::text(msg::noFavourites));
    start(setController(static_cast<int>(dataTable.size())));
  });
}

void favoritPanel::deleteList() {
  if (engine::Object* g = grid())
    for (engine::Object* c : g->children()) c->destroy();
}

void favoritPanel::MyUpdate() {
  if (GM::winbaseON || dialogueShown(scene()) || GM::blackScreenON || sceneID != services::scene()) return;
  if (services::actionReleased("pagenext") && nowTab <= kindAuthor)
    setTab(nowTab + 1 > kindDungeon ? kindDungeon : nowTab + 1, true);
  if (services::actionReleased("pageprev") && nowTab == kindDungeon) setTab(kindAuthor, true);
}

void favoritPanel::childShowEnd() { deleteList(); }

void favoritPanel::hideStart() {
  hide();
  services::toScene(screen::animating);
}

void favoritPanel::hideDone() {
  if (auto* l = list()) l->setParent(playListPanel.get());
  // Stopped before the entries are deleted, since a running build would go on adding new ones.
  listCoroutine_.stop();
  deleteList();
  dataTable.clear();
  engine::releaseUnusedResources(scene());
  services::toScene(screen::playHub);
}

bool favoritPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<favoritPanel> table{
      {"showStart", &favoritPanel::showStart},
      {"reload", &favoritPanel::reload},
      {"linkFavorit", &favoritPanel::linkFavorit},
      {"removeFavorit", &favoritPanel::removeFavorit},
  };
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
