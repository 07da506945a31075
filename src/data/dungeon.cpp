/*
 * Makes a dungeon's records, stores them on disk and answers look-ups in the editor map. The card
 * comes first, since both maps copy its dateMake and prefix, and these two name the folder that
 * holds the files. A save stamps the record, packs it, enciphers the bytes and replaces the file;
 * a load goes back as far as the deciphered bytes and leaves the unpacking to loadRecord.
 */
#include "data/dungeon.h"

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/timeUtil.h"

namespace zmk {

std::string _localIO::getName() const { return dateMake == 0 ? prefix : prefix + std::to_string(dateMake); }

std::string _localIO::getPrefix(std::mt19937_64& random) {
  std::uniform_int_distribution<int> letter(0, 25), upperOrLower(0, 1);
  std::string p;
  for (int i = 0; i < 5; ++i) {
    int a = letter(random);
    int b = upperOrLower(random);
    // Capitals start at 65 and small letters lie 32 higher: a = 2 with b = 1 gives 99, "c", and
    // with b = 0 gives 67, "C".
    p += static_cast<char>(65 + a + 32 * b);
  }
  return p;
}

std::string _localIO::getPrefix() {
  // Seeded once, at the first call; later calls go on with the same sequence instead of starting
  // it again.
  static std::mt19937_64 random{std::random_device{}()};
  return getPrefix(random);
}

dungeonCard dungeonCard::make(std::string name, std::string comment, int32_t width, int32_t height) {
  return make(std::move(name), std::move(comment), width, height, GM::VERSION, GM::LANGUAGE);
}

dungeonCard dungeonCard::make(std::string name, std::string comment, int32_t width, int32_t height, bool permit,
                              std::string originalUserName, std::string originalUserID) {
  return make(std::move(name), std::move(comment), width, height, permit, std::move(originalUserName),
              std::move(originalUserID), GM::VERSION, GM::LANGUAGE);
}

dungeonCard dungeonCard::make(std::string name, std::string comment, int32_t width, int32_t height, int32_t version,
                              std::string language) {
  return make(std::move(name), std::move(comment), width, height, false, "", "", version, std::move(language));
}

dungeonCard dungeonCard::make(std::string name, std::string comment, int32_t width, int32_t height, bool permit,
                              std::string originalUserName, std::string originalUserID, int32_t version,
                              std::string language) {
  dungeonCard c;
  c.name = std::move(name);
  c.comment = std::move(comment);
  c.mapSizeX = width;
  c.mapSizeY = height;
  // Must come before permit and the original user's fields are set, because it clears them. Name,
  // comment and map size are left alone by it and can be set earlier.
  c.initDungeonCard(version, std::move(language));
  c.permit = permit;
  c.originalUserName = std::move(originalUserName);
  c.originalUserID = std::move(originalUserID);
  return c;
}

// Resets a card to an unpublished one. A card that was already saved gets a new dateMake and
// prefix here, and so another folder name; its old files stay where they were.
void dungeonCard::initDungeonCard(int32_t appVersion, std::string appLanguage) {
  dateMake = timeUtil::getUnixTime(timeUtil::now());
  id = -1;
  active = permit = false;
  playCount = clearCount = avaragePlayTime = firstPlayTime = favoriteCount = 0;
  star = 0;
  datePublished = 0;
  version = appVersion;
  language = std::move(appLanguage);
  userID.clear();
  userName.reset();
  originalUserName.clear();
  originalUserID.clear();
  graveMessage = editable = false;
  cardColor = 0;
  dateLastPlay = 0;
  price = newPrice;
  thumbKey.reset();
  filename = "card";
  setPrefix();
}

localEvent localEvent::make(int32_t id, int32_t x, int32_t y, int32_t rotation, int32_t color, int32_t mapid,
                            int32_t dualput, int32_t originalID, bool link, bool linkhole, int32_t raftput) {
  localEvent e;
  e.id = id;
  e.x = x;
  e.y = y;
  e.rotation = rotation;
  e.color = color;
  e.mapid = mapid;
  e.dualput = dualput;
  e.originalID = originalID;
  e.link = link;
  e.linkhole = linkhole;
  e.raftput = raftput;
  // Cell 0 is a real coordinate, so "no target" has to be -1 and not the fields' default of 0.
  e.targetx = e.targety = noTarget;
  e.message = e.messageE = e.message2 = "";
  return e;
}

namespace {

// A map of the card's size in the card's folder, under its own file name.
template <class Map>
Map mapFor(const dungeonCard& card, const char* file) {
  Map m;
  m.filename = file;
  // The sizes are cut to 16 bits, so the card's must lie in 0 to 65535; 65537 would become 1.
  m.xsize = static_cast<uint16_t>(card.mapSizeX);
  m.ysize = static_cast<uint16_t>(card.mapSizeY);
  m.dateMake = card.dateMake;
  m.prefix = card.prefix;
  return m;
}

}  // namespace

mapDataLocal mapDataLocal::make(const dungeonCard& card) {
  mapDataLocal m = mapFor<mapDataLocal>(card, "map");
  m.initialize();
  return m;
}

void mapDataLocal::initialize() {
  eventData = List<localEvent>();
  // The cast makes the product a size_t; two uint16_t values would be multiplied as int, which
  // 65535 * 65535 overflows.
  mapchip.assign(static_cast<size_t>(xsize) * ysize, 0);
}

mapData mapData::make(const dungeonCard& card) {
  mapData m = mapFor<mapData>(card, "mapData");
  m.dateModify = card.dateModify;
  size_t n = m.cells();
  m.mapchip.assign(n, 0);
  m.events.assign(n, 0);
  m.rotate.assign(n, 0);
  m.rotateEv.assign(n, 0);
  m.water.assign(n, 0);
  m.ball.assign(n, false);
  return m;
}

void mapData::initialize() {
  // Cells added by a resize start as false or 0. In a map fresh from make(), water and ball
  // already have this size and do not change.
  size_t n = cells();
  walkable.resize(n);
  pitfall.resize(n);
  ice.resize(n);
  monserWalkable.resize(n);
  monsterXY.resize(n);
  water.resize(n);
  ball.resize(n);
}

extendCard extendCard::make(int64_t lastPlayTime) {
  extendCard e;
  e.dateModify = lastPlayTime;
  return e;
}

}  // namespace zmk

// Folders and files.

namespace zmk {

std::optional<std::string> _localIO::folderPath(const std::string& baseFolder) const {
  std::string name = getName();
  if (!engine::files::isPlainName(name)) return std::nullopt;
  return baseFolder + name;
}

std::optional<std::string> _localIO::filePath(const std::string& baseFolder) const {
  auto folder = folderPath(baseFolder);
  // For the base folder "u/", prefix "aBcDe", dateMake 7 and filename "card" the path is
  // "u/aBcDe7/card.bin".
  if (!folder || !engine::files::isPlainName(filename)) return std::nullopt;
  return *folder + "/" + filename + ".bin";
}

std::optional<bytes> _localIO::load(const std::string& baseFolder) const {
  auto path = filePath(baseFolder);
  if (!path) return std::nullopt;
  auto enciphered = engine::files::read(*path, maxFileBytes);
  if (!enciphered) return std::nullopt;
  return Crypt::AES::DecryptAESLocal(*enciphered);
}

bool _localIO::deleteFolder(const std::string& baseFolder) const {
  auto folder = folderPath(baseFolder);
  if (!folder || !engine::files::isDirectory(*folder)) return false;
  bool ok = true;
  for (const auto& name : engine::files::list(*folder)) {
    std::string path = *folder + "/" + name;
    // A sub-folder makes the result false, but the loop goes on, so the plain files beside it are
    // still deleted.
    if (engine::files::isDirectory(path))
      ok = false;
    else
      ok = engine::files::remove(path) && ok;
  }
  // The folder itself is removed only after every entry in it was.
  return ok && engine::files::remove(*folder);
}

std::optional<bytes> _localIO::load() const { return load(GM::getPath()); }
std::optional<bytes> _localIO::loadFromCash() const { return load(GM::getCashPath()); }
bool _localIO::deleteFolder() const { return deleteFolder(GM::getPath()); }
bool _localIO::deleteCache() const { return deleteFolder(GM::getCashPath()); }

bool writeRecordFile(const _localIO& record, const bytes& packed, const std::string& baseFolder) {
  auto folder = record.folderPath(baseFolder);
  auto path = record.filePath(baseFolder);
  if (!folder || !path) return false;
  // The bytes are enciphered before the folders are made, so a failure here leaves no empty folder
  // behind.
  auto enciphered = sealRecordFile(packed);
  if (!enciphered || !engine::files::makeDirectories(*folder)) return false;
  return engine::files::replace(*path, *enciphered);
}

std::optional<bytes> sealRecordFile(const bytes& packed) { return Crypt::AES::EncryptAESLocal(packed); }

bool dungeonCard::save(const std::string& baseFolder) { return saveRecord(*this, baseFolder); }

bool dungeonCard::save() { return save(GM::getPath()); }
bool dungeonCard::saveCache() { return save(GM::getCashPath()); }
bool dungeonCard::saveLastPlaytime() { return saveLastPlaytime(GM::getCashPath()); }

bool dungeonCard::saveLastPlaytime(const std::string& cacheFolder) {
  // Set before the save so that the stored card holds it. When the save fails, the new time stays
  // in memory.
  dateLastPlay = timeUtil::getUnixTime(timeUtil::now());
  return save(cacheFolder);
}

bool mapData::save(const std::string& baseFolder) { return saveRecord(*this, baseFolder); }
bool mapData::save() { return save(GM::getPath()); }
bool mapData::saveCache() { return save(GM::getCashPath()); }

bool extendCard::save(const std::string& baseFolder) { return saveRecord(*this, baseFolder); }

bool extendCard::saveExtend(const dungeonCard& card) { return saveExtend(card, GM::getCashPath()); }

bool extendCard::saveExtend(const dungeonCard& card, const std::string& cacheFolder) {
  filename = "cardEx";
  prefix = card.prefix;
  dateModify = card.dateLastPlay;
  return save(cacheFolder);
}

// The editor map.

bool mapDataLocal::save(const std::string& baseFolder) { return saveRecord(*this, baseFolder); }

bool mapDataLocal::saveMapData() { return saveMapData(GM::getPath()); }

bool mapDataLocal::saveMapData(const std::string& userFolder) {
  cutLinks();
  return save(userFolder);
}

void mapDataLocal::cutLinks() {
  for (auto& e : eventData) {
    if (!e.linkTarget) continue;
    // The stub starts as a blank event and so has no link of its own: when A links to B and B to
    // C, A keeps just B's id and mapid. Cutting a link that is already a stub gives the same stub
    // again.
    localEvent stub;
    stub.id = e.linkTarget->id;
    stub.mapid = e.linkTarget->mapid;
    e.linkTarget = stub;
  }
}

bool saveDungeon(dungeonCard& card, mapDataLocal& map, const std::string& userFolder) {
  // Links are cut before the map is packed, and they stay cut even when the save fails; only the
  // stamps are put back.
  map.cutLinks();
  auto cardPath = card.filePath(userFolder), mapPath = map.filePath(userFolder);
  if (!cardPath || !mapPath) return false;
  // A save that fails keeps the old stamps, so that the card in memory shows the date of the
  // last change that was stored.
  int64_t cardStamp = card.dateModify, mapStamp = map.dateModify;
  auto cardBytes = stampedFileBytes(card);
  auto mapBytes = stampedFileBytes(map);
  // The order matters: both byte strings must exist before any folder is made, and both folders
  // before the files are replaced. Each folderPath can be dereferenced because filePath, which
  // builds on it, has succeeded above.
  bool saved = cardBytes && mapBytes && engine::files::makeDirectories(*card.folderPath(userFolder)) &&
               engine::files::makeDirectories(*map.folderPath(userFolder)) &&
               engine::files::replaceAll({{*cardPath, *cardBytes}, {*mapPath, *mapBytes}});
  if (!saved) {
    card.dateModify = cardStamp;
    map.dateModify = mapStamp;
  }
  return saved;
}

localEvent* mapDataLocal::linkedEvent(const localEvent& source) {
  if (!source.linkTarget) return nullptr;
  localEvent* found = nullptr;
  // The loop runs to the end without a break, so a later match replaces an earlier one. Both
  // values are compared because events can share a cell: at xsize 20 everything at (3, 2) has
  // mapid 43. A target whose mapid has changed since the link was cut is no longer found.
  for (auto& e : eventData)
    if (e.mapid == source.linkTarget->mapid && e.id == source.linkTarget->id) found = &e;
  return found;
}

localEvent* mapDataLocal::isEventExist(int32_t x, int32_t y) {
  for (auto& e : eventData)
    if (e.x == x && e.y == y) return &e;
  return nullptr;
}

localEvent* mapDataLocal::isEventExistLinkHole(int32_t x, int32_t y) {
  for (auto& e : eventData)
    if (e.x == x && e.y == y && e.linkhole) return &e;
  return nullptr;
}

localEvent* mapDataLocal::isEventExist(const localEvent& like) { return isEventExist(like.x, like.y, like.id); }

localEvent* mapDataLocal::isEventExist(int32_t x, int32_t y, int32_t id) {
  for (auto& e : eventData)
    if (e.x == x && e.y == y && e.id == id) return &e;
  return nullptr;
}

// Gives all events of a cell, in list order, where the other look-ups stop at the first; the
// vector is empty for a free cell.
std::vector<localEvent*> mapDataLocal::isEventExists(int32_t x, int32_t y) {
  std::vector<localEvent*> found;
  for (auto& e : eventData)
    if (e.x == x && e.y == y) found.push_back(&e);
  return found;
}

bool mapDataLocal::mayShare(int32_t dualputA, int32_t raftputA, int32_t dualputB, int32_t raftputB) {
  auto pair = [](int32_t a, int32_t b) {
    return (a == stackClass::lower && b == stackClass::upper) || (a == stackClass::upper && b == stackClass::lower);
  };
  // One fitting stacking is enough, whatever the other holds. Dualput 1 and 2 may share, but 1 and
  // 1 or 0 and 0 may not, nor may a dualput of 1 with a raftput of 2, since the two kinds are not
  // mixed.
  return pair(dualputA, dualputB) || pair(raftputA, raftputB);
}

// Passing the event being moved or changed as self keeps it from clashing with itself; with null
// every event in the cell is tested. In a cell that holds dualput 1 and 2, a further part of class
// 1 fits the 2 but is stopped by the 1.
localEvent* mapDataLocal::isEventExist(int32_t x, int32_t y, int32_t dualput, int32_t raftput, const localEvent* self) {
  for (auto& e : eventData)
    if (&e != self && e.x == x && e.y == y && !mayShare(dualput, raftput, e.dualput, e.raftput)) return &e;
  return nullptr;
}

// Built-in resources.

std::optional<bytes> localData::load(std::string_view path) {
  if (path.empty() || path.front() == '/') return std::nullopt;
  size_t start = 0;
  // Each part between slashes is checked by itself. The "<=" lets the empty part after a closing
  // slash be checked too: for "a/" the second round starts at 2, the path's size.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (!engine::files::isPlainName(path.substr(start, end - start))) return std::nullopt;
    start = end + 1;
  }
  // The slash is added here, so root is given without one, unlike the base folders of the records.
  return engine::files::read(root + "/" + std::string(path));
}

}  // namespace zmk
