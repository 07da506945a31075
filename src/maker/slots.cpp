// The slot arrays of the save record and the dungeon folders on disk: reading a slot's card,
// the start-up scan and repair, moving and sorting within a box.
#include <algorithm>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/savedata.h"
#include "maker/makeListPanel.h"

namespace zmk {
namespace {

constexpr const char* cardFile = "card.bin";
constexpr const char* mapFile = "map.bin";

// A record locator for a folder of the user dungeon folder, by its name.
_localIO folderNamed(const std::string& fn, const char* file) {
  _localIO where;
  where.prefix = fn;
  where.filename = std::string(file).substr(0, std::string(file).find('.'));
  return where;
}

enum class readResult { ok, ioError, broken };

// Reads one record file of a folder: an input/output error (the bytes could not be read)
// differs from a broken file (read, but not deciphered or not a record of the kind).
template <class R>
readResult readFolderFile(const std::string& folder, const char* file, std::optional<R>& out) {
  auto enciphered = engine::files::read(folder + "/" + file, _localIO::maxFileBytes);
  if (!enciphered) return readResult::ioError;
  auto plain = Crypt::AES::DecryptAESLocal(*enciphered);
  if (!plain) return readResult::broken;
  out = unpack<R>(*plain);
  return out ? readResult::ok : readResult::broken;
}

bool namedBySlot(const std::string& name) { return !name.empty() && makeListPanel::checkExsistCard(name); }

// Moves a folder out of the dungeon folder, under a name not yet taken there.
void moveAside(const std::string& folder, const std::string& name) {
  std::string aside = makeListPanel::asideFolder();
  if (!engine::files::makeDirectories(aside)) return;
  std::string target = aside + name;
  for (int n = 1; engine::files::exists(target); ++n) target = aside + name + "_" + std::to_string(n);
  engine::files::rename(folder, target);
}

// A broken folder that no slot names: a folder that holds an editor map may hold work that
// another key setting could still read, so it is moved aside; any other is deleted.
void repairBroken(const std::string& folder, const std::string& name) {
  if (namedBySlot(name)) return;
  if (engine::files::exists(folder + "/" + mapFile))
    moveAside(folder, name);
  else
    makeListPanel::deleteFolder(folder);
}

}  // namespace

std::vector<std::string>& makeListPanel::boxOf(int tab) {
  return tab == boxTab::published ? MyData.publishedBox : MyData.myBox;
}

int makeListPanel::boxMax(int tab) {
  return tab == boxTab::published ? savedata::getPublishedBoxMax() : savedata::getBoxMax();
}

std::string makeListPanel::asideFolder() { return GM::dataFolder + "/zmkdata_unreadable/"; }

std::optional<dungeonCard> makeListPanel::loadLocalFile(const std::string& fn) {
  if (!engine::files::isPlainName(fn)) return std::nullopt;
  return loadRecord<dungeonCard>(folderNamed(fn, cardFile), GM::getPath());
}

bool makeListPanel::deleteFolder(const std::string& path) {
  if (!engine::files::isDirectory(path)) return false;
  bool ok = true;
  for (const std::string& name : engine::files::list(path)) {
    std::string file = path + "/" + name;
    ok = !engine::files::isDirectory(file) && engine::files::remove(file) && ok;
  }
  return ok && engine::files::remove(path) && !engine::files::exists(path);
}

bool makeListPanel::clearCard(dungeonCard& card) {
  card.active = false;
  card.id = 0;
  card.playCount = card.clearCount = card.avaragePlayTime = 0;
  card.permit = false;
  card.graveMessage = false;
  card.star = 0;
  card.datePublished = 0;
  card.favoriteCount = 0;
  card.editable = false;
  return card.save();
}

bool makeListPanel::checkExsistCard(const std::string& dname) {
  for (int tab : {boxTab::local, boxTab::published}) {
    auto& slots = boxOf(tab);
    int n = std::min<int>(boxMax(tab), static_cast<int>(slots.size()));
    for (int i = 0; i < n; ++i)
      if (slots[i] == dname) return true;
  }
  return false;
}

namespace {
bool putInFirstEmpty(std::vector<std::string>& slots, int max, const std::string& dname) {
  int n = std::min<int>(max, static_cast<int>(slots.size()));
  for (int i = 0; i < n; ++i)
    if (slots[i].empty()) {
      slots[i] = dname;
      return true;
    }
  return false;
}
}  // namespace

bool makeListPanel::setCardEmptyArea(const std::string& dname) {
  return putInFirstEmpty(MyData.myBox, savedata::getBoxMax(), dname);
}

bool makeListPanel::setCardEmptyAreapublishedBox(const std::string& dname) {
  return putInFirstEmpty(MyData.publishedBox, savedata::getPublishedBoxMax(), dname);
}

void makeListPanel::checkLocalFolderAndAdd() {
  const std::string root = GM::getPath();
  // 1. Local slots whose folder is gone are emptied.
  int n = std::min<int>(savedata::getBoxMax(), static_cast<int>(MyData.myBox.size()));
  for (int i = 0; i < n; ++i)
    if (!MyData.myBox[i].empty() &&
        (!engine::files::isPlainName(MyData.myBox[i]) || !engine::files::isDirectory(root + MyData.myBox[i])))
      MyData.myBox[i].clear();

  // 2. Every folder is examined.
  std::vector<dungeonCard> kept;
  for (const std::string& name : engine::files::list(root)) {
    std::string folder = root + name;
    if (!engine::files::isDirectory(folder)) continue;
    bool haveCard = engine::files::exists(folder + "/" + cardFile);
    bool haveMap = engine::files::exists(folder + "/" + mapFile);
    if (!haveCard || !haveMap) {
      repairBroken(folder, name);
      continue;
    }
    std::optional<dungeonCard> card;
    readResult cardRead = readFolderFile(folder, cardFile, card);
    if (cardRead == readResult::broken) {
      repairBroken(folder, name);
      continue;
    }
    if (cardRead == readResult::ioError) continue;
    std::optional<mapDataLocal> map;
    readResult mapRead = readFolderFile(folder, mapFile, map);
    if (mapRead == readResult::broken) {
      repairBroken(folder, name);
      continue;
    }
    kept.push_back(std::move(*card));
  }

  // 3-4. The newest unlisted dungeons fill the first empty local slots.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const dungeonCard& a, const dungeonCard& b) { return a.dateModify > b.dateModify; });
  for (const dungeonCard& card : kept) {
    std::string name = card.getName();
    if (!engine::files::isPlainName(name) || checkExsistCard(name)) continue;
    if (!engine::files::exists(root + name + "/" + cardFile) || !engine::files::exists(root + name + "/" + mapFile))
      continue;
    if (!setCardEmptyArea(name)) break;
  }
}

bool makeListPanel::moveSlot(int tab, int from, int to) {
  auto& slots = boxOf(tab);
  int max = std::min<int>(boxMax(tab), static_cast<int>(slots.size()));
  if (from == to || from < 0 || to < 0 || from >= max || to >= max) return false;
  if (slots[from].empty() || !slots[to].empty()) return false;
  slots[to] = std::move(slots[from]);
  slots[from].clear();
  return true;
}

bool makeListPanel::sortBox(int tab) {
  struct sortListCard {
    int64_t time;
    std::string name;
  };
  auto& slots = boxOf(tab);
  int max = std::min<int>(boxMax(tab), static_cast<int>(slots.size()));
  std::vector<sortListCard> entries;
  for (int i = 0; i < max; ++i) {
    if (slots[i].empty()) continue;
    auto card = loadLocalFile(slots[i]);
    if (!card) return false;
    entries.push_back({card->dateModify, slots[i]});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const sortListCard& a, const sortListCard& b) { return a.time > b.time; });
  for (int i = 0; i < max; ++i) slots[i] = i < static_cast<int>(entries.size()) ? entries[i].name : std::string();
  return true;
}

}  // namespace zmk
