#include "data/dungeon.h"

#include "data/timeUtil.h"

namespace zmk {

std::string _localIO::getName() const { return dateMake == 0 ? prefix : prefix + std::to_string(dateMake); }

std::string _localIO::getPrefix(std::mt19937_64& random) {
  std::uniform_int_distribution<int> letter(0, 25), upperOrLower(0, 1);
  std::string p;
  for (int i = 0; i < 5; ++i) {
    int a = letter(random);
    int b = upperOrLower(random);
    p += static_cast<char>(65 + a + 32 * b);
  }
  return p;
}

std::string _localIO::getPrefix() {
  static std::mt19937_64 random{std::random_device{}()};
  return getPrefix(random);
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
  c.initDungeonCard(version, std::move(language));
  c.permit = permit;
  c.originalUserName = std::move(originalUserName);
  c.originalUserID = std::move(originalUserID);
  return c;
}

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
  e.targetx = e.targety = noTarget;
  e.message = e.messageE = e.message2 = "";
  return e;
}

mapDataLocal mapDataLocal::make(const dungeonCard& card) {
  mapDataLocal m;
  m.filename = "map";
  m.xsize = static_cast<uint16_t>(card.mapSizeX);
  m.ysize = static_cast<uint16_t>(card.mapSizeY);
  m.dateMake = card.dateMake;
  m.prefix = card.prefix;
  m.initialize();
  return m;
}

void mapDataLocal::initialize() {
  eventData = List<localEvent>();
  mapchip.assign(static_cast<size_t>(xsize) * ysize, 0);
}

mapData mapData::make(const dungeonCard& card) {
  mapData m;
  m.filename = "mapData";
  m.xsize = static_cast<uint16_t>(card.mapSizeX);
  m.ysize = static_cast<uint16_t>(card.mapSizeY);
  m.dateMake = card.dateMake;
  m.dateModify = card.dateModify;
  m.prefix = card.prefix;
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
