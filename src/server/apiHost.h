// What the server client needs of the rest of the game: the player record, its storage,
// the folders and the build's settings. The launch implements it over GM and the save
// record; the tests implement it over a plain record in memory.
#pragma once
#include <cstdint>
#include <string>

namespace zmk {

struct apiSettings {
  std::string serverUrlProd, serverUrlDev, serverUrlLocal;  // scheme, host, port; no trailing "/"
  std::string tokenPrefix, tokenSuffix;                     // seven printable characters each
  bool debug = false, local = false;                        // GM.DEBUG, GM.LOCAL
  bool review = false;                                      // GM.CHINESEREVIEW
  int32_t version = 0;                                      // GM.VERSION
};

class apiHost {
public:
  virtual ~apiHost() = default;

  // The player record (GM.MyData), as far as the client reads it.
  virtual std::string userId() const = 0;
  virtual std::string apiToken() const = 0;
  virtual std::string userName() const = 0;
  virtual int32_t gold() const = 0;
  virtual uint64_t lastPresent() const = 0;  // counter slot 11

  // Stores a new user id and server token in the record and saves it (not forced).
  virtual void storeUserIdAndToken(const std::string& apiToken, const std::string& userId) = 0;
  // The bank balance, in memory only.
  virtual void setDepositGold(int32_t gold) = 0;

  // The display language (GM.LANGUAGE) and the list switches (GM.worlddata, GM.spData).
  virtual std::string language() const = 0;
  virtual bool worldLists() const = 0;
  virtual bool specialData() const = 0;
  // Seconds since 1970 on the local clock, as if it were UTC.
  virtual int64_t localNow() const = 0;

  // Folders, each without a trailing "/": the persistent data folder (databases), the
  // temporary cache folder, the own-dungeon folder (GM.getPath), the download cache
  // (GM.getCashPath) and the restore folder of a transfer (GM.getRestorePath).
  virtual std::string dataFolder() const = 0;
  virtual std::string cacheFolder() const = 0;
  virtual std::string dungeonFolder() const = 0;
  virtual std::string downloadCacheFolder() const = 0;
  virtual std::string restoreFolder() const = 0;

  // Device transfer. The stored text of the record after saving it with an immediate flush.
  virtual std::string savedRecordText() = 0;
  // True when a transferred record text can be read as a player record.
  virtual bool canReadRecord(const std::string& text) const = 0;
  // Makes the record read from the text the current one, keeping this device's server
  // token, and stores it at once; false (the record unchanged) when it cannot be read.
  virtual bool restoreRecord(const std::string& text) = 0;
  // Replaces the record by a new default one and stores it at once.
  virtual void resetRecord() = 0;

  // A diagnostic line. Callers never pass tokens, transfer keys or record texts.
  virtual void log(const std::string& line) = 0;
};

}  // namespace zmk
