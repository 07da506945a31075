/*
 * Prepares the data folder and database, then registers the endpoints with the HTTP library and
 * puts one shared entry path in front of the handlers. A routed request first passes the
 * pre-routing hook, which moves its content type to another header; the wrapper made by route then
 * takes the lock, checks the token, parses a POST body and calls the handler. The two file
 * downloads at the end of mount take the same lock but have neither the token step nor the form
 * step. open has to succeed before requests arrive, because they read options_ and db_.
 */
#include "service.h"

#include <filesystem>

#include "engine/system/files.h"

namespace zmkserver {

namespace files = engine::files;

namespace {

// A header that is missing and one sent empty both come back as "", so authenticate treats the two
// alike.
std::string header(const httplib::Request& request, const char* name) {
  return request.has_header(name) ? request.get_header_value(name) : std::string();
}

// The request's local date as the client writes it into a token, for yesterday, today and
// tomorrow (the device's clock may run in any time zone).
std::vector<std::string> nearbyDates() {
  std::vector<std::string> out;
  for (int64_t day = -1; day <= 1; ++day) {
    // The dates are taken in UTC. Local time is at most 14 hours away from it, so one day to
    // either side covers the device's date.
    std::time_t t = static_cast<std::time_t>(now() + day * daySeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    out.emplace_back(text);
  }
  return out;
}

}  // namespace

bool Service::open(Options options, std::string& error) {
  options_ = std::move(options);
  // The folders come first because SQLite creates a missing database file but not a missing
  // folder.
  if (!files::makeDirectories(options_.dataFolder + "/dungeons") ||
      !files::makeDirectories(options_.dataFolder + "/transfers")) {
    error = "cannot create the data folder " + options_.dataFolder;
    return false;
  }
  if (!db_.open(options_.dataFolder + "/server.db", error)) return false;
  // Only the presence of this row counts, not its value. It is written after publishing, so a
  // start that was cut short publishes again next time.
  if (!db_.row("SELECT value FROM settings WHERE key = 'officialsPublished'")) {
    publishOfficialFolders();
    db_.run("INSERT OR REPLACE INTO settings VALUES ('officialsPublished', '1')");
  }
  return true;
}

// The input is the stored token for an account, or date plus language for a device without one;
// the order of the three pieces must match the client's.
std::string Service::tokenOf(const std::string& serverToken) const {
  return sha256Hex(options_.tokenPrefix + serverToken + options_.tokenSuffix);
}

std::optional<std::string> Service::authenticate(const httplib::Request& request) {
  std::string token = header(request, "app-token");
  std::string user = header(request, "app-user-id");
  // A SHA-256 digest in hex is 64 characters long, so any other length is refused before hashing
  // or asking the database.
  if (token.size() != 64) return std::nullopt;
  if (user.empty()) {
    // A device without an account signs with the date and its language.
    std::string language = header(request, "app-lang-sys");
    // The empty string means accepted without an account, which differs from nullopt; route turns
    // it away only where an account is needed.
    for (const std::string& date : nearbyDates())
      if (tokenOf(date + language) == token) return std::string();
    return std::nullopt;
  }
  auto row = db_.row("SELECT token FROM users WHERE id = ?", {user});
  if (!row || tokenOf(asText((*row)[0])) != token) return std::nullopt;
  return user;
}

std::optional<int64_t> Service::numberField(const Call& c, std::string_view name) {
  const std::string* v = c.text(name);
  return v ? number(*v) : std::nullopt;
}

void Service::route(httplib::Server& server, const char* method, const char* path, Access access, Handler handler) {
  // The library keeps this lambda after route returns, so access and handler are captured by
  // value, and the Service must outlive the serving.
  auto serve = [this, access, handler](const httplib::Request& request, httplib::Response& response) {
    // The lock is held until the handler has returned. Handlers can therefore use db_ and the
    // files without locking, and must not lock mutex_ themselves, since it is not recursive.
    std::lock_guard lock(mutex_);
    auto user = authenticate(request);
    if (!user || (access == Access::account && user->empty())) {
      response.status = 401;
      response.set_content("unauthorized", "text/plain");
      return;
    }
    Form form;
    if (request.method == "POST") {
      std::string type = header(request, hiddenFormType);
      static constexpr std::string_view prefix = "multipart/form-data; boundary=";
      std::optional<Form> parsed;
      // The match is exact, and what follows the prefix is the boundary: "multipart/form-data;
      // boundary=abc" gives "abc". A POST with another type, or none, ends in the 400 below.
      if (type.starts_with(prefix)) parsed = Form::parse(request.body, std::string_view(type).substr(prefix.size()));
      if (!parsed) {
        response.status = 400;
        response.set_content("malformed form", "text/plain");
        return;
      }
      form = std::move(*parsed);
    }
    // The call refers to the library's request and response, so nothing may keep it once the
    // handler returns.
    Call call{request, response, std::move(form), *user};
    (this->*handler)(call);
  };
  if (std::string_view(method) == "GET")
    server.Get(path, serve);
  else
    server.Post(path, serve);
}

void Service::mount(httplib::Server& server, Failures* failures) {
  // The limit of 32 MiB (33,554,432 bytes) is for the whole body; uploadFiles has its own limit
  // for each file.
  server.set_payload_max_length(32u << 20);
  // The library would read a multipart body itself and lose the file names of parts that
  // have no field name: move the content type aside so the body arrives whole.
  server.set_pre_routing_handler([failures](const httplib::Request& request, httplib::Response& response) {
    // When before returns true, the response stands as it is and no handler runs. The hooks keep
    // the failures pointer, so its object must outlive the serving.
    if (failures && failures->before(request, response)) return httplib::Server::HandlerResponse::Handled;
    auto& headers = const_cast<httplib::Headers&>(request.headers);
    if (auto it = headers.find("Content-Type"); it != headers.end()) {
      // The copy has to come before the erase, because the iterator points into the entry being
      // erased.
      headers.emplace(hiddenFormType, it->second);
      headers.erase("Content-Type");
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  if (failures)
    server.set_post_routing_handler([failures](const httplib::Request& request, httplib::Response& response) {
      failures->after(request, response);
    });
  using A = Access;
  // A::anyone still demands a valid token; it only lets an empty user id through. Handlers under
  // A::account can rely on c.user not being empty.
  route(server, "GET", "/Api/User/getUserIdAndToken", A::anyone, &Service::getUserIdAndToken);
  route(server, "POST", "/Api/User/saveUserName", A::account, &Service::saveUserName);
  route(server, "GET", "/Api/User/getDepositGold", A::account, &Service::getDepositGold);
  route(server, "GET", "/Api/User/getDepositList", A::account, &Service::getDepositList);
  route(server, "POST", "/Api/User/withdrawAllKey", A::account, &Service::withdrawAllKey);
  route(server, "POST", "/Api/User/withdrawAll", A::account, &Service::withdrawAll);
  route(server, "POST", "/Api/Dungeon/publish", A::account, &Service::publish);
  route(server, "POST", "/Api/Official/publish", A::account, &Service::publishOfficial);
  route(server, "POST", "/Api/Dungeon/modify", A::account, &Service::modify);
  route(server, "POST", "/Api/Dungeon/terminate", A::account, &Service::terminate);
  route(server, "POST", "/Api/Dungeon/load", A::anyone, &Service::load);
  route(server, "POST", "/Api/Dungeon/getList3", A::anyone, &Service::getList);
  route(server, "POST", "/Api/Dungeon/deleted", A::anyone, &Service::deleted);
  route(server, "GET", "/Api/Dungeon/getOfficialIds", A::anyone, &Service::officialIds);
  route(server, "POST", "/Api/Dungeon/sendReport", A::account, &Service::sendReport);
  route(server, "POST", "/Api/Play/result", A::account, &Service::result);
  route(server, "POST", "/Api/Play/star", A::account, &Service::star);
  route(server, "POST", "/Api/Play/getFirsterList", A::anyone, &Service::firsters);
  route(server, "POST", "/Api/Death/post", A::account, &Service::postGrave);
  route(server, "POST", "/Api/Death/get", A::anyone, &Service::getGraves);
  route(server, "GET", "/Api/Tag/getRecommendList", A::anyone, &Service::recommendTags);
  route(server, "POST", "/Api/Ranking/getList", A::anyone, &Service::ranking);
  route(server, "POST", "/Api/News/getList", A::account, &Service::newsList);
  route(server, "POST", "/Api/Present/getList", A::account, &Service::presents);
  route(server, "POST", "/Api/Migration/uploadFiles", A::account, &Service::uploadFiles);
  route(server, "GET", "/Api/Migration/getKey", A::account, &Service::transferKey);
  route(server, "POST", "/Api/Migration/getDownloadList", A::account, &Service::downloadList);
  route(server, "POST", "/Api/Migration/finish", A::account, &Service::finishTransfer);
  // The groups become request.matches 1 to 3. This route bypasses the wrapper, so it takes the
  // lock itself.
  server.Get(R"(/up/bin/map/(\d{11})/(\d+)/([A-Za-z.]+))", [this](const httplib::Request& q, httplib::Response& r) {
    std::lock_guard lock(mutex_);
    mapFile(q, r);
  });
  server.Get(R"(/up/bin/migration/([0-9a-f]+)/([^/]+)/([^/]+))",
             [this](const httplib::Request& q, httplib::Response& r) {
               std::lock_guard lock(mutex_);
               transferFile(q, r);
             });
}

}  // namespace zmkserver
