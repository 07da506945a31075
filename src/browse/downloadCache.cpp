// The dungeon list's download cache and its hand-over to a play: one folder per downloaded
// dungeon under the cache folder, named by the dungeon's id; the history list built from
// those folders; the play start and the return from it.
#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "browse/browse_parts.h"
#include "browse/playDungeonList.h"
#include "browse/playWinCardDetail.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr int foldersPerFrame = 8;
constexpr float coverFade = 0.3f, musicFade = 0.4f, keysBack = 0.03f;

// Where a cached dungeon's file lies: the folder named by the id alone.
_localIO cached(const std::string& folder, const char* file) {
  _localIO at;
  at.prefix = folder;
  at.filename = file;
  return at;
}

// The loops over the cache folder skip a name that fails this test, so such a folder is neither
// read nor deleted.
bool plainFolder(const std::string& name) { return engine::files::isPlainName(name); }

void deleteCacheFolder(const std::string& folder) { cached(folder, "card").deleteCache(); }

}  // namespace

// Works in two passes: the first deletes folders that are incomplete or do not load and notes the
// last play of the rest, the second trims the rest to the limit.
void playDungeonList::manageCacheFolder() {
  const std::string base = GM::getCashPath();
  struct kept {
    std::string folder;
    int64_t lastPlay;
  };
  std::vector<kept> counted;
  for (const std::string& folder : engine::files::list(base)) {
    std::string path = base + folder + "/";
    if (!plainFolder(folder) || !engine::files::isDirectory(base + folder)) continue;
    if (!engine::files::exists(path + "card.bin") || !engine::files::exists(path + "mapData.bin")) {
      deleteCacheFolder(folder);
      continue;
    }
    // The bytes serve just as a test. A file that cannot be read at all is passed over, while one
    // that reads but does not load as a card costs the folder its place.
    auto bytes = engine::files::read(path + "card.bin", _localIO::maxFileBytes);
    if (!bytes) continue;  // cannot be read now: checked again next time
    auto c = loadRecord<dungeonCard>(cached(folder, "card"), base);
    if (!c) {
      deleteCacheFolder(folder);
      continue;
    }
    // A missing map.bin counts against an editable card alone; thumb.png is needed for both kinds.
    if ((c->editable && !engine::files::exists(path + "map.bin")) || !engine::files::exists(path + "thumb.png")) {
      deleteCacheFolder(folder);
      continue;
    }
    // The same two steps as for the card: unreadable leaves the folder alone and outside the
    // count, readable but not loading deletes it.
    if (!engine::files::read(path + "mapData.bin", _localIO::maxFileBytes)) continue;
    if (!loadRecord<mapData>(cached(folder, "mapData"), base)) {
      deleteCacheFolder(folder);
      continue;
    }
    counted.push_back({folder, c->dateLastPlay});
  }
  // At most CACHEMAX stay, the most recently played; a size of 0 keeps none.
  size_t most = static_cast<size_t>(std::max(0, GM::CACHEMAX));
  if (counted.size() < most) return;
  std::stable_sort(counted.begin(), counted.end(),
                   [](const kept& a, const kept& b) { return a.lastPlay > b.lastPlay; });
  // With a limit of 20 and 23 folders counted, indexes 20 to 22 go, the ones played longest ago.
  for (size_t i = most; i < counted.size(); ++i) deleteCacheFolder(counted[i].folder);
}

// A folder whose card cannot be read counts as not cached, so that the play's download
// fetches the card again instead of starting from the list's copy.
bool playDungeonList::checkCache() const {
  const std::string base = GM::getCashPath();
  std::string folder = std::to_string(card.id);
  // An id of 0 or less stands for no cached dungeon, and a folder without map.bin does not count
  // either.
  if (card.id <= 0 || !engine::files::isDirectory(base + folder) || !engine::files::exists(base + folder + "/map.bin"))
    return false;
  return loadRecord<dungeonCard>(cached(folder, "card"), base).has_value();
}

void playDungeonList::deleteAllCacheFolder() {
  // The answer comes later, when the panel may be gone, so the callback checks this handle before
  // it touches any member.
  engine::Handle<engine::Object> self(&object());
  ask(scene(), GM::text(msg::clearDownloadsQuestion), [this, self](bool ok) {
    if (!ok || !self.get()) return;
    const std::string base = GM::getCashPath();
    for (const std::string& folder : engine::files::list(base))
      if (plainFolder(folder) && engine::files::isDirectory(base + folder)) deleteCacheFolder(folder);
    deleteAll();
    setActive(object(), "empty", true);
    setText(object(), "empty", GM::text(msg::noDungeonsFound));
  });
}

void playDungeonList::checkAndLoadCache() {
  sceneID = screen::animating;
  // A build still running is stopped first; otherwise both would hand their page to showPage.
  historyRoutine_.stop();
  historyRoutine_ = start(historyList());
}

// Builds the history as a page 1 of 1, so that showPage can take it like a page of a search. A
// folder whose card does not load is left out but not deleted here.
engine::Routine playDungeonList::historyList() {
  searchList page = searchList::make(1, 1, {});
  const std::string base = GM::getCashPath();
  int read = 0;
  for (const std::string& folder : engine::files::list(base)) {
    if (!plainFolder(folder) || !engine::files::isDirectory(base + folder)) continue;
    if (auto c = loadRecord<dungeonCard>(cached(folder, "card"), base)) {
      // This record, made from the card's last play, stays in use when cardEx.bin is missing or
      // does not load. One is added for each card, which keeps both lists in step for
      // sortHistoryPairs.
      extendCard ext = extendCard::make(c->dateLastPlay);
      if (engine::files::exists(base + folder + "/cardEx.bin"))
        if (auto e = loadRecord<extendCard>(cached(folder, "cardEx"), base)) ext = std::move(*e);
      page.cards.add(std::move(*c));
      page.extCards.add(std::move(ext));
    }
    // A frame passes after the 7th folder, the 15th and so on, so a large cache does not hold up
    // one frame. Skipped names are not counted.
    if (++read % foldersPerFrame == foldersPerFrame - 1) co_await engine::nextFrame();
  }
  sortHistoryPairs(page.cards, page.extCards);
  showPage(std::move(page), true);
}

// The play.

void playDungeonList::startDungeon() {
  services::toScene(screen::animating);
  if (auto* sound = component<soundService>(scene(), "gameController")) sound->fadeOutBGM(musicFade);
  std::string folder = std::to_string(card.id);
  const std::string base = GM::getCashPath();
  // The cached card replaces the list's copy; if it does not load, the play goes on with the copy
  // already in the member.
  if (auto c = loadRecord<dungeonCard>(cached(folder, "card"), base)) card = std::move(*c);
  // The cached folder is named by the id, whatever the card's own texts say.
  card.prefix = folder;
  card.dateMake = 0;
  card.filename = "card";
  // Called after prefix and filename are set, since the call itself is given just the base path.
  card.saveLastPlaytime(base);
  extendCard ext;
  // A negative nowid turns into a huge unsigned number and fails this test, leaving the empty
  // record.
  if (dungeonSearchList && static_cast<size_t>(nowid) < dungeonSearchList->extCards.size())
    ext = dungeonSearchList->extCards[static_cast<size_t>(nowid)];
  if (!ext.stringData.empty()) ext.saveExtend(card, base);
  extCard = ext;
  deleteList();
  auto* play = component<gameController>(scene(), "gameController");
  engine::Object* side = object().parent();
  if (!play) return;
  playCaller caller;
  // The play outlives this call, so its way back holds a handle and does nothing if the panel has
  // been destroyed.
  engine::Handle<playDungeonList> back(this);
  caller.backFromGame = [back](bool clear) {
    if (auto* b = back.get()) b->backFromGame(clear);
  };
  // The play gets copies, so the members stay as they are for backFromGame, which counts the play
  // under card.id.
  dungeonCard played = card;
  extendCard playedExt = extCard;
  if (side) side->setActive(false);
  play->startDungeon(played, playedExt, false, false, false, caller);
}

void playDungeonList::backFromGame(bool clear) {
  engine::Handle<engine::Object> self(&object());
  // The callback runs later than the lines below it: the list is already being rebuilt when the
  // detail gets its information and the keys.
  uncover(scene(), coverFade, [this, self] {
    if (!self.get()) return;
    if (auto* d = detail()) d->setInformation();
    start(keysToDetail());
  });
  if (engine::Object* side = object().parent()) side->setActive(true);
  setGold();
  if (auto* sound = component<soundService>(scene(), "gameController")) sound->playBGM(bgm::hub);
  // A cleared play is counted by addPlayClear, any other by addPlay, and the database is closed
  // before makeList runs.
  connectDB played;
  if (clear)
    played.addPlayClear(card.id);
  else
    played.addPlay(card.id);
  played.close();
  GM::deepLinkOK = true;
  makeList(false);
}

engine::Routine playDungeonList::keysToDetail() {
  co_await engine::seconds(keysBack);
  services::toScene(screen::cardDetail);
}

void playDungeonList::sendStar(int star) {
  apiController* client = api(scene());
  // 0 stars means nothing to send, and without a client the rating is dropped silently.
  if (star == 0 || !client) return;
  start(client->setStar(card.id, star, [] {}));
}

}  // namespace zmk
