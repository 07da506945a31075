/*
 * Turns the client's callback calls into coroutines that can be run and waited for. Most methods
 * follow one pattern: create a callLink in the coroutine frame, give the client callbacks wrapped
 * by it, then suspend until an ending callback has run. The frame owns the link's flag and the
 * callbacks hold it weakly, so destroying the routine also cuts them off. This wait has no time
 * limit and relies on the client calling one ending callback; where only success is reported, the
 * method counts frame time instead. Calls without callbacks finish without waiting.
 */
#include "server/apiController.h"

#include "engine/scene/scene.h"

namespace zmk {

namespace {

// Calls f unless it is an empty function.
template <class F, class... A>
void call(const F& f, A&&... args) {
  // A std::function can be tested for emptiness, and calling an empty one would throw. The
  // capturing lambdas passed here cannot be converted to bool, so for them the test is dropped at
  // compile time and the call goes straight through.
  if constexpr (std::is_constructible_v<bool, const F&>)
    if (!static_cast<bool>(f)) return;
  f(std::forward<A>(args)...);
}

// Ties one call's callbacks to its routine: when the routine is gone (its object died or
// went inactive), an outcome that arrives later reaches nobody.
class callLink {
public:
  // A callback that ends the call.
  template <class F>
  auto last(F f) const {
    // The callback must not share ownership of the flag: a shared_ptr here would keep it alive
    // after the routine's frame is gone, and a late reply would still run f.
    std::weak_ptr<bool> w = ended_;
    // The generic argument list lets one wrapper fit every callback signature the client uses. The
    // lambda is not mutable, so f is const inside it and must be callable as const.
    return [w, f = std::move(f)](auto&&... args) {
      // The locked pointer keeps the flag alive while f runs, even if f destroys the routine. The
      // flag is set before f is called, so another ending callback triggered from inside f is
      // ignored.
      auto ended = w.lock();
      if (!ended || *ended) return;
      *ended = true;
      call(f, std::forward<decltype(args)>(args)...);
    };
  }
  // A callback that may come several times before the end (progress).
  template <class F>
  auto relay(F f) const {
    std::weak_ptr<bool> w = ended_;
    return [w, f = std::move(f)](auto&&... args) {
      auto ended = w.lock();
      // Reads the flag without setting it, so progress can be reported again and the final outcome
      // still gets through.
      if (ended && !*ended) call(f, std::forward<decltype(args)>(args)...);
    };
  }
  engine::WaitUntil ended() const {
    std::weak_ptr<bool> w = ended_;
    // The condition holds only a weak pointer as well, and a vanished flag counts as ended, so it
    // can outlive the link without touching freed memory.
    return engine::until([w] {
      auto e = w.lock();
      return !e || *e;
    });
  }
  bool done() const { return *ended_; }
  // Whether the routine still waits for its outcome.
  std::function<bool()> wanted() const {
    // The opposite of ended: true only while the flag exists and is unset. It turns false both
    // when an outcome has arrived and when the routine is gone, so the client can ask before a
    // step that should not happen unattended.
    std::weak_ptr<bool> w = ended_;
    return [w] {
      auto e = w.lock();
      return e && !*e;
    };
  }

private:
  std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
};

}  // namespace

engine::Routine apiController::getUserIdAndToken() {
  callLink link;
  // The empty callback is skipped by call; the wrapper is passed only because it sets the flag
  // that ends the wait.
  client.getUserIdAndToken(link.last(successCallback{}));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::setSyncUserId() {
  callLink link;
  client.setSyncUserId(link.last(successCallback{}));
  // When the user id is already known, the client calls back inside the call above. The flag is
  // then set before this condition is built, so the wait finds it true and no outcome is missed.
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::downloadFile(std::string sourceUrl, std::string savePath, successCallback success,
                                            errorCallback error) {
  callLink link;
  // Folds the two outcomes into the client's single callback, so one wrapper both picks the
  // handler and ends the wait.
  client.downloadFile(sourceUrl, savePath, link.last([success, error](bool ok) { ok ? success() : error(); }));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

// Strings and callbacks are taken by value so the coroutine frame owns its copies; a reference
// parameter could dangle once the caller has moved on.
engine::Routine apiController::publishMap(std::string uploadName, publishCallback sendSucseed, errorCallback sendError,
                                          errorCallback sendNgWordError) {
  callLink link;
  // The three wrappers share one flag: whichever outcome comes first runs and ends the call, and
  // the other two do nothing from then on.
  client.publishMap(uploadName, link.last(sendSucseed), link.last(sendError), link.last(sendNgWordError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::publishMapOfficial(std::string uploadName, publishCallback sendSucseed,
                                                  errorCallback sendError) {
  callLink link;
  client.publishMapOfficial(uploadName, link.last(sendSucseed), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::modifyMap(int64_t dungeon_id, std::string dungeon_name, std::string dungeon_comment,
                                         successCallback sendSucseed, errorCallback sendError,
                                         errorCallback sendNgWordError) {
  callLink link;
  client.modifyMap(dungeon_id, dungeon_name, dungeon_comment, link.last(sendSucseed), link.last(sendError),
                   link.last(sendNgWordError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::terminateMap(int64_t dungeon_id, successCallback sendSucseed, errorCallback sendError) {
  callLink link;
  client.terminateMap(dungeon_id, link.last(sendSucseed), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::loadCard(int64_t dungeon_id, cardCallback sendSucseed, errorCallback sendError) {
  callLink link;
  client.loadCard(dungeon_id, link.last(sendSucseed), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDungeonList(std::string get_type, std::string target, int32_t page_no,
                                              cardListCallback sendSucseed, errorCallback sendError,
                                              errorCallback notFound) {
  callLink link;
  client.getDungeonList(get_type, target, page_no, link.last(sendSucseed), link.last(sendError), link.last(notFound));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDeletedDungeon(std::vector<int64_t> checkIds, successGetDeletedIds successCallback) {
  // Only success calls back: the routine waits at most as long as a request may take.
  callLink link;
  client.getDeletedDungeon(checkIds, link.last(successCallback));
  // An empty id list skips the wait. Otherwise, with a timeout of 5, the loop gives up after about
  // 6 seconds, and the link goes with the frame, so a later reply is dropped. Unscaled time keeps
  // the limit in real seconds when game time is slowed or stopped.
  for (float waited = 0; !link.done() && !checkIds.empty() && waited < client.request_timeout + 1.f;
       waited += scene().time().unscaledDelta)
    co_await engine::nextFrame();
}

engine::Routine apiController::getThumbnail(int64_t dungeon_id, engine::Handle<engine::Object> temp,
                                            thumbnailCallback sendSucseed) {
  callLink link;
  // Carries the handle alongside the request so the receiver knows which object the thumbnail was
  // asked for; an absent path is passed on as it is.
  client.getThumbnail(
      dungeon_id, link.last([temp, sendSucseed](const std::optional<std::string>& path) { sendSucseed(path, temp); }));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDungeon(int64_t dungeon_id, bool editable, successCallback sendSucseed,
                                          errorCallback sendError) {
  callLink link;
  client.getDungeon(dungeon_id, editable, link.last(sendSucseed), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDungeon(int64_t dungeon_id, bool editable, std::string save_path,
                                          successCallback sendSucseed, errorCallback sendError) {
  callLink link;
  client.getDungeon(dungeon_id, editable, save_path, link.last(sendSucseed), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDepositGold(successCallback sendSuccess, errorCallback sendError) {
  callLink link;
  client.getDepositGold(link.last(sendSuccess), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getDepositList(successGetDepositList sendSuccess, errorCallback sendError) {
  callLink link;
  client.getDepositList(link.last(sendSuccess), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::withdrawAll(int64_t last_id, successCallback sendSuccess, errorCallback sendError) {
  callLink link;
  client.withdrawAll(last_id, link.last(sendSuccess), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

// The calls without callbacks send and end; their requests finish on their own.
engine::Routine apiController::sendPlayResult(int64_t dungeon_id, int32_t result_type, float play_time) {
  client.sendPlayResult(dungeon_id, result_type, play_time);
  // With nothing to await, this statement is what makes the function a coroutine and gives it a
  // Routine to return.
  co_return;
}

engine::Routine apiController::sendReport(int64_t dungeon_id) {
  client.sendReport(dungeon_id);
  co_return;
}

engine::Routine apiController::postDyingMessage(int64_t dungeon_id, std::string message, int32_t place_x,
                                                int32_t place_y) {
  client.postDyingMessage(dungeon_id, message, place_x, place_y);
  co_return;
}

engine::Routine apiController::setStar(int64_t dungeon_id, int32_t star, successCallback sendSucseed) {
  // Only success calls back: the routine waits at most as long as the user-id step and a request may take.
  callLink link;
  client.setStar(dungeon_id, star, link.last(sendSucseed));
  // With a timeout of 5 the limit is 11 seconds: two waits of 5 and one second to spare. Success
  // ends the loop sooner; a failure is not reported and simply runs out the time.
  for (float waited = 0; !link.done() && waited < 2 * client.request_timeout + 1.f;
       waited += scene().time().unscaledDelta)
    co_await engine::nextFrame();
}

engine::Routine apiController::getDyingMessage(int64_t dungeon_id, successGetDyingMessageCallback successCallback,
                                               errorCallback sendError) {
  callLink link;
  client.getDyingMessage(dungeon_id, link.last(successCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getRecommendTagList(successGetRecommendTagListCallback successCallback,
                                                   errorCallback sendError) {
  callLink link;
  client.getRecommendTagList(link.last(successCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getOfficialIdList(apiClient::officialIdsCallback successCallback,
                                                 errorCallback sendError) {
  callLink link;
  client.getOfficialIdList(link.last(successCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getRanking(int32_t nowTab, int32_t nowKind, successGetRankingCallback sendSuccess,
                                          errorCallback sendError, errorCallback notFound) {
  callLink link;
  client.getRanking(nowTab, nowKind, link.last(sendSuccess), link.last(sendError), link.last(notFound));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

// The parameter named successCallback hides the type of that name for the rest of the parameter
// list, so the next parameter has to spell its type with the class name.
engine::Routine apiController::getFirsterList(int64_t dungeon_id, successGetFirsterListCallback successCallback,
                                              apiController::successCallback notFoundCallback,
                                              errorCallback sendError) {
  callLink link;
  client.getFirsterList(dungeon_id, link.last(successCallback), link.last(notFoundCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::saveUserName(std::string userName, successCallback successCallback,
                                            apiController::successCallback validateError, errorCallback sendError) {
  callLink link;
  client.saveUserName(userName, link.last(successCallback), link.last(validateError), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getNews(apiClient::newsCallback successCallback, errorCallback sendError) {
  callLink link;
  client.getNews(link.last(successCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::getPresents(apiClient::presentsCallback successCallback, errorCallback sendError) {
  callLink link;
  client.getPresents(link.last(successCallback), link.last(sendError));
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::setMigration(startMigrationCallback startCallback,
                                            progressMigrationCallback progressCallback,
                                            successMigrationCallback successCallback, errorCallback sendError) {
  callLink link;
  // Start and progress go through relay because last would end the routine at the first report and
  // shut out the key or the error that follows.
  client.setMigration(link.relay(startCallback), link.relay(progressCallback), link.last(successCallback),
                      link.last(sendError), link.wanted());
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

engine::Routine apiController::setRestore(std::string inputId, std::string inputPass,
                                          startMigrationCallback startCallback,
                                          progressMigrationCallback progressCallback, successCallback successCallback,
                                          apiController::errorCallback notMatchError,
                                          apiController::errorCallback sendError) {
  callLink link;
  // A wrong id or password is an ending outcome of its own, next to success and other errors; only
  // the start and progress reports leave the routine waiting.
  client.setRestore(inputId, inputPass, link.relay(startCallback), link.relay(progressCallback),
                    link.last(successCallback), link.last(notMatchError), link.last(sendError), link.wanted());
  engine::WaitUntil wait = link.ended();
  co_await wait;
}

}  // namespace zmk
