// The game server client as the scene knows it: a component of the main object whose
// every call is a routine. The caller starts it on an object of its own; the outcome comes
// back through one of its callbacks, and never once that object was destroyed or
// deactivated. The client's own follow-up work (the user-id step, downloads, transfer
// uploads) belongs to the client and finishes regardless.
#pragma once
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "server/apiClient.h"

namespace zmk {

// Offers the apiClient calls to scene code as engine::Routine objects and holds the client by
// value as a public member. The callback types are the client's own, except thumbnailCallback,
// which also carries an object handle. Strings and callbacks are taken by value, so a started
// routine needs nothing that the calling statement still owns. Replies that arrive after this
// component is destroyed are dropped, because the client's destructor clears the flag its reply
// handler tests.
class apiController : public engine::Component {
public:
  using successCallback = apiClient::successCallback;
  using errorCallback = apiClient::errorCallback;
  using publishCallback = apiClient::publishCallback;
  using cardCallback = apiClient::cardCallback;
  using cardListCallback = apiClient::cardListCallback;
  using thumbnailCallback =
      std::function<void(const std::optional<std::string>& d_name, engine::Handle<engine::Object> temp)>;
  using successGetRecommendTagListCallback = apiClient::successGetRecommendTagListCallback;
  using successGetDyingMessageCallback = apiClient::successGetDyingMessageCallback;
  using successGetFirsterListCallback = apiClient::successGetFirsterListCallback;
  using successGetRankingCallback = apiClient::successGetRankingCallback;
  using successGetDepositList = apiClient::successGetDepositList;
  using successGetDeletedIds = apiClient::successGetDeletedIds;
  using startMigrationCallback = apiClient::startMigrationCallback;
  using progressMigrationCallback = apiClient::progressMigrationCallback;
  using successMigrationCallback = apiClient::successMigrationCallback;

  // The client reaches the host through a reference, apiHost being abstract, so the host must
  // outlive this component. The settings are moved in and belong to the client.
  apiController(engine::Http& http, apiHost& host, apiSettings settings) : client(http, host, std::move(settings)) {}

  // The calls without a routine of their own: addresses, texts and the request frame.
  apiClient client;

  bool haveUserId() const { return client.haveUserId(); }
  // Sends the id request if none is stored and returns without waiting, so haveUserId() can still
  // be false right after it.
  void setUserId() { client.setUserId(); }
  engine::Routine getUserIdAndToken();
  // The client's step of this name goes on at once when an id is stored and otherwise requests one
  // first. It goes on after a failed request too, so test haveUserId() before relying on an id.
  engine::Routine setSyncUserId();
  // In the client an existing file at savePath counts as finished and no request goes out; a file
  // to be fetched anew has to be removed first.
  engine::Routine downloadFile(std::string sourceUrl, std::string savePath, successCallback success,
                               errorCallback error);

  engine::Routine publishMap(std::string uploadName, publishCallback sendSucseed, errorCallback sendError,
                             errorCallback sendNgWordError);
  engine::Routine publishMapOfficial(std::string uploadName, publishCallback sendSucseed, errorCallback sendError);
  engine::Routine modifyMap(int64_t dungeon_id, std::string dungeon_name, std::string dungeon_comment,
                            successCallback sendSucseed, errorCallback sendError, errorCallback sendNgWordError);
  engine::Routine terminateMap(int64_t dungeon_id, successCallback sendSucseed, errorCallback sendError);
  engine::Routine loadCard(int64_t dungeon_id, cardCallback sendSucseed, errorCallback sendError);
  engine::Routine getDungeonList(std::string get_type, std::string target, int32_t page_no,
                                 cardListCallback sendSucseed, errorCallback sendError, errorCallback notFound);
  engine::Routine getDeletedDungeon(std::vector<int64_t> checkIds, successGetDeletedIds successCallback);
  engine::Routine getThumbnail(int64_t dungeon_id, engine::Handle<engine::Object> temp, thumbnailCallback sendSucseed);
  engine::Routine getDungeon(int64_t dungeon_id, bool editable, successCallback sendSucseed, errorCallback sendError);
  engine::Routine getDungeon(int64_t dungeon_id, bool editable, std::string save_path, successCallback sendSucseed,
                             errorCallback sendError);

  // The callback carries no amount: the client passes it to the host's setDepositGold before
  // reporting success. Without a user id it reports success too and leaves the balance as it was.
  engine::Routine getDepositGold(successCallback sendSuccess, errorCallback sendError);
  engine::Routine getDepositList(successGetDepositList sendSuccess, errorCallback sendError);
  engine::Routine withdrawAll(int64_t last_id, successCallback sendSuccess, errorCallback sendError);
  // Has no callbacks: the client ignores the reply, and sends nothing when no user id can be had.
  engine::Routine sendPlayResult(int64_t dungeon_id, int32_t result_type, float play_time);
  engine::Routine sendReport(int64_t dungeon_id);
  // Success is the one outcome reported; after a failed request or without a user id the client
  // calls nothing.
  engine::Routine setStar(int64_t dungeon_id, int32_t star, successCallback sendSucseed);
  engine::Routine postDyingMessage(int64_t dungeon_id, std::string message, int32_t place_x, int32_t place_y);
  engine::Routine getDyingMessage(int64_t dungeon_id, successGetDyingMessageCallback successCallback,
                                  errorCallback sendError);
  engine::Routine getRecommendTagList(successGetRecommendTagListCallback successCallback, errorCallback sendError);
  engine::Routine getOfficialIdList(apiClient::officialIdsCallback successCallback, errorCallback sendError);
  engine::Routine getRanking(int32_t nowTab, int32_t nowKind, successGetRankingCallback sendSuccess,
                             errorCallback sendError, errorCallback notFound);
  // The alias needs its class name here, since the parameter successCallback declared just before
  // it hides the alias for the rest of the list. The same holds in saveUserName.
  engine::Routine getFirsterList(int64_t dungeon_id, successGetFirsterListCallback successCallback,
                                 apiController::successCallback notFoundCallback, errorCallback sendError);
  engine::Routine saveUserName(std::string userName, successCallback successCallback,
                               apiController::successCallback validateError, errorCallback sendError);
  engine::Routine getNews(apiClient::newsCallback successCallback, errorCallback sendError);
  engine::Routine getPresents(apiClient::presentsCallback successCallback, errorCallback sendError);

  engine::Routine setMigration(startMigrationCallback startCallback, progressMigrationCallback progressCallback,
                               successMigrationCallback successCallback, errorCallback sendError);
  engine::Routine setRestore(std::string inputId, std::string inputPass, startMigrationCallback startCallback,
                             progressMigrationCallback progressCallback, successCallback successCallback,
                             apiController::errorCallback notMatchError, apiController::errorCallback sendError);
};

}  // namespace zmk
