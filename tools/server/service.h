// The local test server: every endpoint and static file the game uses, answered from
// stored state. It listens on the loopback address only.
#pragma once
#include <mutex>
#include <optional>
#include <string>

#include <httplib.h>

#include "data/cipher.h"
#include "data/dungeon.h"
#include "server/reply.h"
#include "failing.h"
#include "frame.h"
#include "store.h"

namespace zmkserver {

struct Options {
  std::string dataFolder;      // database, dungeon files, transfers, news and presents
  std::string officialFolder;  // dungeon folders published as official ones on first start
  zmk::cipherKeys keys;
  std::string tokenPrefix, tokenSuffix;
};

class Service {
public:
  bool open(Options options, std::string& error);
  // With failures, a share of the requests fails on purpose (a test of the game).
  void mount(httplib::Server& server, Failures* failures = nullptr);

  // One request on its way through a handler.
  struct Call {
    const httplib::Request& request;
    httplib::Response& response;
    Form form;
    std::string user;  // the caller's user id; empty for a device without one
    const std::string* text(std::string_view name) const { return form.text(name); }
  };

  // How much of a caller an endpoint needs.
  enum class Access { anyone, account };

private:
  using Handler = void (Service::*)(Call&);
  void route(httplib::Server& server, const char* method, const char* path, Access access, Handler handler);
  // The caller's user id, "" for a device without one, nothing for a wrong token.
  std::optional<std::string> authenticate(const httplib::Request& request);
  std::string tokenOf(const std::string& serverToken) const;

  // Accounts and the bank (accounts.cpp).
  void getUserIdAndToken(Call& c);
  void saveUserName(Call& c);
  void getDepositGold(Call& c);
  void getDepositList(Call& c);
  void withdrawAllKey(Call& c);
  void withdrawAll(Call& c);
  std::string displayName(const std::string& user);

  // Dungeons (dungeons.cpp).
  void publish(Call& c);
  void publishOfficial(Call& c);
  void modify(Call& c);
  void terminate(Call& c);
  void load(Call& c);
  void getList(Call& c);
  void deleted(Call& c);
  void officialIds(Call& c);
  void sendReport(Call& c);
  void recommendTags(Call& c);
  void mapFile(const httplib::Request& request, httplib::Response& response);
  // Stores a dungeon from its four files; the new id, or nothing with the reply set.
  std::optional<int64_t> store(const std::string& owner, const Form& files, bool official, httplib::Response& res);
  // The card as served: the uploaded card with the server's id, author and counts.
  std::optional<zmk::dungeonCard> card(int64_t id);
  zmk::extendCard extension(int64_t id);
  void publishOfficialFolders();
  std::string dungeonFolder(int64_t id) const;

  // Plays and the community (play.cpp).
  void result(Call& c);
  void star(Call& c);
  void firsters(Call& c);
  void postGrave(Call& c);
  void getGraves(Call& c);
  void ranking(Call& c);
  void newsList(Call& c);
  void presents(Call& c);

  // Device transfer (transfer.cpp).
  void uploadFiles(Call& c);
  void transferKey(Call& c);
  void downloadList(Call& c);
  void finishTransfer(Call& c);
  void transferFile(const httplib::Request& request, httplib::Response& response);

  // Replies.
  template <class T>
  void record(Call& c, const T& value) {
    c.response.set_content(zmk::encodeReply(value, options_.keys.key, options_.keys.iv), "application/octet-stream");
  }
  static void text(Call& c, std::string body) { c.response.set_content(body, "text/plain"); }
  static void refuse(Call& c, int status) {
    c.response.status = status;
    c.response.set_content("", "text/plain");
  }
  // The number in a text field, or nothing.
  static std::optional<int64_t> numberField(const Call& c, std::string_view name);

  Options options_;
  Store db_;
  std::mutex mutex_;  // one request at a time reaches the database and the files
};

}  // namespace zmkserver
