// The one client of the game server. Every call builds its request (the multipart frame,
// the ten identity headers and the hashed token), sends it through the engine's HTTP
// client and maps the reply to exactly one of the caller's callbacks, or to none where the
// call has none. Nothing here waits: outcomes arrive from Http::poll(), once a frame.
// apiController wraps each call in a routine on the caller's object.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http.h"
#include "data/record.h"
#include "server/apiHost.h"
#include "server/records.h"
#include "server/searchList.h"

namespace zmk {

class apiClient {
public:
  using successCallback = std::function<void()>;
  using errorCallback = std::function<void()>;
  using publishCallback = std::function<void(int64_t id, int64_t datePublished)>;
  using cardCallback = std::function<void(const dungeonCard& c)>;
  using cardListCallback = std::function<void(const searchList& cards)>;
  using pathCallback = std::function<void(const std::optional<std::string>& d_name)>;
  using successGetRecommendTagListCallback = std::function<void(const std::optional<std::vector<std::string>>& tags)>;
  using officialIdsCallback = std::function<void(const std::optional<std::vector<int64_t>>& ids)>;
  using successGetDyingMessageCallback = std::function<void(const List<dyingMessageData>& setDyingMessages)>;
  using successGetFirsterListCallback = std::function<void(const List<firster>& firsterList)>;
  using successGetRankingCallback = std::function<void(const ranking& setRankData)>;
  using successGetDepositList = std::function<void(const deposit& depositList)>;
  using successGetDeletedIds = std::function<void(const List<int64_t>& deletedIds)>;
  using newsCallback = std::function<void(const List<news>& list)>;
  using presentsCallback = std::function<void(const List<presentData>& list)>;
  using startMigrationCallback = std::function<void(int32_t totalCount)>;
  using progressMigrationCallback = std::function<void(int32_t nowCount, int32_t totalCount)>;
  using successMigrationCallback = std::function<void(const std::string& mey)>;
  using doneCallback = std::function<void(bool ok)>;

  apiClient(engine::Http& http, apiHost& host, apiSettings settings);
  ~apiClient();

  // Seconds every request and download may take.
  double request_timeout = 5.0;
  // The longest reply body read into memory, and the longest downloaded file.
  size_t maxReplyBytes = 4u << 20;
  size_t maxFileBytes = 64u << 20;

  // Request frame and identity.
  bool haveUserId() const;
  std::string appType() const;
  std::string getServerURL() const;
  std::string getServerDevURL() const;
  engine::HttpRequest getGetRequest(std::string_view url) const;
  // formData gets the final "dummy" part appended.
  engine::HttpRequest getPostRequest(std::string_view url, engine::HttpForm formData) const;
  engine::HttpRequest getPostRequest(std::string_view url, engine::HttpForm formData, std::string_view boundary,
                                     std::string_view base) const;
  void setHeader(engine::HttpRequest& request) const;
  std::string getApitToken() const;
  static std::string sha256(std::string_view strData);
  static std::string base64encode(std::string_view str);
  static std::string getSystemLanguage();

  // User id.
  void setUserId();
  void getUserIdAndToken(successCallback ended);
  // Runs next at once when the record has a user id, else after asking for one (whatever came).
  void setSyncUserId(successCallback next);

  // Files and addresses.
  void downloadFile(const std::string& sourceUrl, const std::string& savePath, doneCallback done);
  static std::string getMapParentPath(int64_t dungeon_id);
  std::string getShareUrl(std::string_view keyword) const;
  std::string getShareUrlFromDungeonId(int64_t dungeon_id) const;
  std::string getShareUrlFromUserId(std::string_view user_id) const;
  static std::vector<std::string> getTagListFromString(std::string_view comment);
  static bool isValidFileName(std::string_view fileName);
  static std::string escapeUrl(std::string_view text);

  // Dungeon sharing.
  void publishMap(const std::string& uploadName, publishCallback sendSucseed, errorCallback sendError,
                  errorCallback sendNgWordError);
  void publishMapOfficial(const std::string& uploadName, publishCallback sendSucseed, errorCallback sendError);
  void modifyMap(int64_t dungeon_id, const std::string& dungeon_name, const std::string& dungeon_comment,
                 successCallback sendSucseed, errorCallback sendError, errorCallback sendNgWordError);
  void terminateMap(int64_t dungeon_id, successCallback sendSucseed, errorCallback sendError);
  void loadCard(int64_t dungeon_id, cardCallback sendSucseed, errorCallback sendError);
  void getDungeonList(const std::string& get_type, const std::string& target, int32_t page_no,
                      cardListCallback sendSucseed, errorCallback sendError, errorCallback notFound);
  void getDeletedDungeon(const std::vector<int64_t>& checkIds, successGetDeletedIds successCallback);
  void getThumbnail(int64_t dungeon_id, pathCallback sendSucseed);
  void getDungeon(int64_t dungeon_id, bool editable, successCallback sendSucseed, errorCallback sendError);
  void getDungeon(int64_t dungeon_id, bool editable, const std::string& save_path, successCallback sendSucseed,
                  errorCallback sendError);

  // Account, play and community.
  void getDepositGold(successCallback sendSuccess, errorCallback sendError);
  void getDepositList(successGetDepositList sendSuccess, errorCallback sendError);
  void withdrawAll(int64_t last_id, successCallback sendSuccess, errorCallback sendError);
  void sendPlayResult(int64_t dungeon_id, int32_t result_type, float play_time);
  void sendReport(int64_t dungeon_id);
  void setStar(int64_t dungeon_id, int32_t star, successCallback sendSucseed);
  void postDyingMessage(int64_t dungeon_id, const std::string& message, int32_t place_x, int32_t place_y);
  void getDyingMessage(int64_t dungeon_id, successGetDyingMessageCallback successCallback, errorCallback sendError);
  void getRecommendTagList(successGetRecommendTagListCallback successCallback, errorCallback sendError);
  void getOfficialIdList(officialIdsCallback successCallback, errorCallback sendError);
  void getRanking(int32_t nowTab, int32_t nowKind, successGetRankingCallback sendSuccess, errorCallback sendError,
                  errorCallback notFound);
  void getFirsterList(int64_t dungeon_id, successGetFirsterListCallback successCallback,
                      apiClient::successCallback notFoundCallback, errorCallback sendError);
  void saveUserName(const std::string& userName, successCallback successCallback,
                    apiClient::successCallback validateError, errorCallback sendError);
  void getNews(newsCallback successCallback, errorCallback sendError);
  void getPresents(presentsCallback successCallback, errorCallback sendError);
  static std::string rankingType(int32_t nowTab);
  static std::string rankingKind(int32_t nowKind);
  static std::string playTimeText(float play_time);

  // Device transfer. wanted, when given, tells whether the caller still waits: a transfer
  // out neither asks for the key nor empties the local data once it is false, and a
  // transfer in does not confirm.
  using wantedTest = std::function<bool()>;
  void setMigration(startMigrationCallback startCallback, progressMigrationCallback progressCallback,
                    successMigrationCallback successCallback, errorCallback sendError, wantedTest wanted = {});
  void uploadMigrationUserData(const std::vector<std::string>& dungeonDirNames, successCallback successCallback,
                               apiClient::errorCallback errorCallback);
  void uploadDungeonData(const std::string& dungeonDir, successCallback successCallback,
                         apiClient::errorCallback errorCallback);
  void setRestore(const std::string& inputId, const std::string& inputPass, startMigrationCallback startCallback,
                  progressMigrationCallback progressCallback, successCallback successCallback,
                  apiClient::errorCallback notMatchError, apiClient::errorCallback sendError, wantedTest wanted = {});
  void restoreDungeon(const std::string& userDir, const std::string& baseDir, const std::vector<std::string>& fileList,
                      successCallback successCallback, apiClient::errorCallback errorCallback);
  void removeFile(const std::string& dbName);

  // One parsed download list of a transfer; nothing when any name in it is not one plain
  // folder or file name, or a path names a folder the list does not hold.
  struct downloadList {
    std::string base;
    std::vector<std::string> folders;
    std::vector<std::string> paths;
    // The paths of one folder: those that begin with its name and "/".
    std::vector<std::string> pathsOf(const std::string& folder) const;
  };
  static std::optional<downloadList> parseDownloadList(std::string_view body);

private:
  struct reply {
    engine::HttpResponse response;
    bool failed() const { return !response.ok(); }
    const std::string& body() const { return response.body; }
  };
  using replyCallback = std::function<void(const reply&)>;
  // Sends and logs; a failed request is logged with apiError. secret keeps the body out
  // of the log (transfer keys, lists of transferred files).
  void exchange(engine::HttpRequest request, replyCallback done, bool secret = false);
  void apiError(const engine::HttpResponse& response, bool secret);
  void post(std::string_view url, engine::HttpForm form, replyCallback done, bool secret = false);
  void get(std::string_view url, replyCallback done, bool secret = false);
  std::optional<engine::HttpForm> dungeonFiles(const std::string& folder, bool all) const;
  void publish(const std::string& base, const std::string& uploadName, bool official, publishCallback sendSucseed,
               errorCallback sendError, errorCallback sendNgWordError);
  void replaceLocalData(const downloadList& list);
  // A reply that must hold a list of records: "0", a failed request and a body that cannot be
  // read (logged) go to failure.
  template <class T>
  void listReply(const reply& r, const std::function<void(const List<T>&)>& success, const errorCallback& failure);
  void log(const std::string& line) const { host_.log(line); }

  engine::Http& http_;
  apiHost& host_;
  apiSettings settings_;
  // Cleared when the client goes, so replies still in flight find nobody.
  std::shared_ptr<bool> alive_;
};

}  // namespace zmk
