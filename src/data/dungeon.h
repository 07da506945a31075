// The stored records of a dungeon: its card, its editor map, its play map and the extension
// of a downloaded card. Each lies as one enciphered file in the dungeon's folder.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/eventData.h"
#include "data/record.h"
#include "data/timeUtil.h"

namespace zmk {

// The base of every dungeon file record: its file name, times and folder. Its fields are
// written after those of the record built on it.
struct _localIO {
  std::string filename;    // "card", "map", "mapData" or "cardEx"
  int64_t dateMake = 0;    // creation time, local seconds; part of the folder name
  int64_t dateModify = 0;  // time of the last save
  std::string prefix;      // five letters A-Z, a-z; first part of the folder name

  // The folder name: prefix and dateMake in decimal, or the prefix alone when dateMake is 0.
  std::string getName() const;
  // A new random prefix; setPrefix() gives the record one.
  static std::string getPrefix();
  static std::string getPrefix(std::mt19937_64& random);
  void setPrefix() { prefix = getPrefix(); }

  // The record's folder and file under a base folder (which ends with "/"). Nothing when
  // the folder name or the file name is not one plain name, so that a record from outside
  // can never point at a path beyond its own folder.
  std::optional<std::string> folderPath(const std::string& baseFolder) const;
  std::optional<std::string> filePath(const std::string& baseFolder) const;

  // The deciphered bytes of the record's file; nothing when it cannot be read, is too
  // large for a dungeon file or is not whole cipher blocks.
  std::optional<bytes> load(const std::string& baseFolder) const;
  std::optional<bytes> load() const;          // the user folder
  std::optional<bytes> loadFromCash() const;  // the cache folder
  // Deletes every file in the record's folder, then the folder. False, leaving what could
  // not be deleted, on any failure; a folder holding a sub-folder is not deleted.
  bool deleteFolder(const std::string& baseFolder) const;
  bool deleteFolder() const;
  bool deleteCache() const;

  static constexpr size_t maxFileBytes = 4u << 20;

  static constexpr auto ioFields() {
    return std::tuple{field("filename", &_localIO::filename), field("dateMake", &_localIO::dateMake),
                      field("dateModify", &_localIO::dateModify), field("prefix", &_localIO::prefix)};
  }
};

// A dungeon's card: what lists, searches and the server know of it.
struct dungeonCard : _localIO {
  static constexpr int32_t newPrice = 10;

  int64_t id = 0;  // server id; -1 while never published
  bool active = false;
  bool permit = false;  // a test play of this version was cleared
  std::string name;
  std::string comment;
  int32_t playCount = 0;
  int32_t clearCount = 0;
  int32_t avaragePlayTime = 0;  // hundredths of a second
  int32_t firstPlayTime = 0;
  float star = 0;
  int64_t datePublished = 0;
  int32_t favoriteCount = 0;
  int32_t version = 0;
  int32_t mapSizeX = 0, mapSizeY = 0;
  std::string language;
  std::string userID;
  optionalText userName;
  std::string originalUserName;
  std::string originalUserID;
  bool graveMessage = false;
  bool editable = false;
  int32_t cardColor = 0;
  int64_t dateLastPlay = 0;
  int32_t price = 0;
  optionalText thumbKey;

  // A new card made now: id -1, price 10, a new prefix. version and language are the app's
  // at creation.
  static dungeonCard make(std::string name, std::string comment, int32_t width, int32_t height, int32_t version,
                          std::string language);
  // A new card for a copy of another player's dungeon.
  static dungeonCard make(std::string name, std::string comment, int32_t width, int32_t height, bool permit,
                          std::string originalUserName, std::string originalUserID, int32_t version,
                          std::string language);
  // The same with the app's version and display language.
  static dungeonCard make(std::string name, std::string comment, int32_t width, int32_t height);
  static dungeonCard make(std::string name, std::string comment, int32_t width, int32_t height, bool permit,
                          std::string originalUserName, std::string originalUserID);
  void initDungeonCard(int32_t version, std::string language);
  bool save(const std::string& baseFolder);
  bool save();
  bool saveCache();
  // Stamps the last play now and saves the card in the cache folder.
  bool saveLastPlaytime(const std::string& cacheFolder);
  bool saveLastPlaytime();

  static constexpr auto fields() {
    return std::tuple_cat(std::tuple{field("id", &dungeonCard::id),
                                     field("active", &dungeonCard::active),
                                     field("permit", &dungeonCard::permit),
                                     field("name", &dungeonCard::name),
                                     field("comment", &dungeonCard::comment),
                                     field("playCount", &dungeonCard::playCount),
                                     field("clearCount", &dungeonCard::clearCount),
                                     field("avaragePlayTime", &dungeonCard::avaragePlayTime),
                                     field("firstPlayTime", &dungeonCard::firstPlayTime),
                                     field("star", &dungeonCard::star),
                                     field("datePublished", &dungeonCard::datePublished),
                                     field("favoriteCount", &dungeonCard::favoriteCount),
                                     field("version", &dungeonCard::version),
                                     field("mapSizeX", &dungeonCard::mapSizeX),
                                     field("mapSizeY", &dungeonCard::mapSizeY),
                                     field("language", &dungeonCard::language),
                                     field("userID", &dungeonCard::userID),
                                     field("userName", &dungeonCard::userName),
                                     field("originalUserName", &dungeonCard::originalUserName),
                                     field("originalUserID", &dungeonCard::originalUserID),
                                     field("graveMessage", &dungeonCard::graveMessage),
                                     field("editable", &dungeonCard::editable),
                                     field("cardColor", &dungeonCard::cardColor),
                                     field("dateLastPlay", &dungeonCard::dateLastPlay),
                                     field("price", &dungeonCard::price),
                                     field("thumbKey", &dungeonCard::thumbKey)},
                          ioFields());
  }
};

// The stacking classes of dualput and raftput: two events share a cell when they are the
// lower and the upper of one kind.
namespace stackClass {
enum : int32_t { none = 0, lower = 1, upper = 2 };
}  // namespace stackClass

// One placed event of the editor map.
struct localEvent {
  static constexpr int32_t noTarget = -1;

  int32_t id = 0;  // part id
  int32_t x = 0, y = 0;
  int32_t rotation = 0;             // quarter turns; 4 = random
  int32_t color = 0;                // colour variant
  nullable<localEvent> linkTarget;  // stored as a stub holding only the target's id and mapid
  int32_t targetx = 0, targety = 0;
  int32_t mapid = 0;  // x + y * xsize
  bool initposition = false;
  int32_t dualput = 0, raftput = 0;  // stacking classes
  int32_t content = 0;
  int32_t originalID = 0;  // saved id: the action code
  bool link = false;
  bool linkhole = false;
  optionalText message, messageE, message2;

  // A new placed event: not in its initial state, no content or target, empty texts.
  static localEvent make(int32_t id, int32_t x, int32_t y, int32_t rotation, int32_t color, int32_t mapid,
                         int32_t dualput, int32_t originalID, bool link, bool linkhole, int32_t raftput);

  static constexpr auto fields() {
    return std::tuple{field("id", &localEvent::id),
                      field("x", &localEvent::x),
                      field("y", &localEvent::y),
                      field("rotation", &localEvent::rotation),
                      field("color", &localEvent::color),
                      field("linkTarget", &localEvent::linkTarget),
                      field("targetx", &localEvent::targetx),
                      field("targety", &localEvent::targety),
                      field("mapid", &localEvent::mapid),
                      field("initposition", &localEvent::initposition),
                      field("dualput", &localEvent::dualput),
                      field("raftput", &localEvent::raftput),
                      field("content", &localEvent::content),
                      field("originalID", &localEvent::originalID),
                      field("link", &localEvent::link),
                      field("linkhole", &localEvent::linkhole),
                      field("message", &localEvent::message),
                      field("messageE", &localEvent::messageE),
                      field("message2", &localEvent::message2)};
  }
};

// The editor form of a dungeon's map.
struct mapDataLocal : _localIO {
  int64_t id = 0;
  uint16_t xsize = 0, ysize = 0;
  std::vector<uint16_t> mapchip;  // terrain saved id per cell, x + y * xsize; 0 = none
  List<localEvent> eventData;     // placed events, in placing order

  // A new empty editor map for the card: its size, dateMake and prefix.
  static mapDataLocal make(const dungeonCard& card);
  void initialize();

  // Saves with every link cut to a stub of its target's id and mapid. Links stay stubs in
  // memory too; linkedEvent() finds the live target.
  bool saveMapData(const std::string& userFolder);
  bool saveMapData();
  void cutLinks();
  bool save(const std::string& baseFolder);
  // The live event a linking event points at: the last event whose mapid and id equal
  // those of its link target. Null when it links nowhere.
  localEvent* linkedEvent(const localEvent& source);

  // Look-ups in list order; each gives the first match or null.
  localEvent* isEventExist(int32_t x, int32_t y);
  localEvent* isEventExistLinkHole(int32_t x, int32_t y);
  localEvent* isEventExist(const localEvent& like);
  localEvent* isEventExist(int32_t x, int32_t y, int32_t id);
  std::vector<localEvent*> isEventExists(int32_t x, int32_t y);
  // The first event at (x, y), other than self, that may not share the cell with a part of
  // these stacking classes.
  localEvent* isEventExist(int32_t x, int32_t y, int32_t dualput, int32_t raftput, const localEvent* self);
  // Two events may share a cell when their classes are 1 and 2 in either stacking.
  static bool mayShare(int32_t dualputA, int32_t raftputA, int32_t dualputB, int32_t raftputB);

  static constexpr auto fields() {
    return std::tuple_cat(std::tuple{field("id", &mapDataLocal::id), field("xsize", &mapDataLocal::xsize),
                                     field("ysize", &mapDataLocal::ysize), field("mapchip", &mapDataLocal::mapchip),
                                     field("eventData", &mapDataLocal::eventData)},
                          ioFields());
  }
};

// The play form of a dungeon's map, written by the compiler. Grids are indexed x + y * xsize.
struct mapData : _localIO {
  uint16_t xsize = 0, ysize = 0;
  std::vector<uint16_t> mapchip;
  std::vector<uint16_t> events;   // 1-based table number per cell; 0 = none
  std::vector<uint8_t> rotate;    // terrain rotation; always 0
  std::vector<uint8_t> rotateEv;  // rotation of the cell's event
  std::vector<bool> walkable;
  std::vector<bool> ball;
  std::vector<bool> pitfall, ice, monserWalkable;
  std::vector<uint8_t> water;
  List<eventTable> eventTableData;
  std::vector<int32_t> monsterXY;
  int32_t goalXY = 0;

  // A new play map for the card: the stored grids sized and zero, the run-time ones empty.
  static mapData make(const dungeonCard& card);
  // Sizes the run-time grids to the map, keeping what they hold.
  void initialize();
  bool save(const std::string& baseFolder);
  bool save();
  bool saveCache();
  size_t cells() const { return static_cast<size_t>(xsize) * ysize; }

  static constexpr auto fields() {
    return std::tuple_cat(std::tuple{field("xsize", &mapData::xsize), field("ysize", &mapData::ysize),
                                     field("mapchip", &mapData::mapchip), field("events", &mapData::events),
                                     field("rotate", &mapData::rotate), field("rotateEv", &mapData::rotateEv),
                                     field("walkable", &mapData::walkable), field("ball", &mapData::ball),
                                     field("pitfall", &mapData::pitfall), field("ice", &mapData::ice),
                                     field("monserWalkable", &mapData::monserWalkable), field("water", &mapData::water),
                                     field("eventTableData", &mapData::eventTableData),
                                     field("monsterXY", &mapData::monsterXY), field("goalXY", &mapData::goalXY)},
                          ioFields());
  }
};

// The extra data the server sends beside a downloaded card.
struct extendCard : _localIO {
  int64_t id = 0;
  List<std::string> stringData;  // first clearer's name and user id; empty when nobody cleared it
  List<int32_t> intData;
  List<int64_t> longData;
  List<bool> boolData;

  static extendCard make(int64_t lastPlayTime);
  bool save(const std::string& baseFolder);
  // Files the extension beside the card in the cache folder.
  bool saveExtend(const dungeonCard& card, const std::string& cacheFolder);
  bool saveExtend(const dungeonCard& card);

  static constexpr auto fields() {
    return std::tuple_cat(std::tuple{field("id", &extendCard::id), field("stringData", &extendCard::stringData),
                                     field("intData", &extendCard::intData), field("longData", &extendCard::longData),
                                     field("boolData", &extendCard::boolData)},
                          ioFields());
  }
};

// Reads a dungeon file record of the expected kind from its folder: the bytes of the file
// named by where's folder and filename, deciphered and unpacked. Nothing on any failure.
template <class R>
std::optional<R> loadRecord(const _localIO& where, const std::string& baseFolder) {
  auto plain = where.load(baseFolder);
  if (!plain) return std::nullopt;
  return unpack<R>(*plain);
}

// Enciphers the packed record and replaces its file, creating the folders: a crash leaves
// the old file or the new one. False on any failure.
bool writeRecordFile(const _localIO& record, const bytes& packed, const std::string& baseFolder);

// Stamps dateModify with now, then writes the record.
template <class R>
bool saveRecord(R& record, const std::string& baseFolder) {
  record.dateModify = timeUtil::getUnixTime(timeUtil::now());
  return writeRecordFile(record, pack(record), baseFolder);
}

// A packed record enciphered as its file holds it; nothing when it cannot be.
std::optional<bytes> sealRecordFile(const bytes& packed);

// The bytes that saveRecord writes, dateModify stamped with now, for a record written as one
// with other files (engine::files::replaceAll). Nothing when they cannot be made.
template <class R>
std::optional<bytes> stampedFileBytes(R& record) {
  record.dateModify = timeUtil::getUnixTime(timeUtil::now());
  return sealRecordFile(pack(record));
}

// Saves a dungeon's card and its editor map (links cut, as saveMapData does) as one pair:
// both files are replaced, or, when either cannot be written, both stay as they were, so a
// disk that fills between them never leaves a new card beside an old map. False then, with
// both records' dateModify as they were.
bool saveDungeon(dungeonCard& card, mapDataLocal& map, const std::string& userFolder);

// The built-in resources that ship with the game, each an enciphered record under a folder
// set at start-up.
struct localData {
  static inline std::string root;
  // The resource's bytes as stored; nothing when it is missing or the path leaves the root.
  static std::optional<bytes> load(std::string_view path);
};

}  // namespace zmk
