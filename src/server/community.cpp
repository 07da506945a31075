// Account, play and community calls: the bank, play results, stars, reports, grave
// messages, first clearers, rankings, tags, official ids, the player name, news, presents.
#include <charconv>

#include "server/apiClient.h"
#include "server/reply.h"

namespace zmk {

namespace {

// Sends the requests about the player and the community and sorts their replies into the caller's
// callbacks. Several calls pass through setSyncUserId first and build their request inside its
// continuation, so that the headers carry an id that has only just arrived. A body of "0" is a
// regular answer and not a transport error; depending on the call it ends as a failure, as a
// success without data or in a callback of its own. Other structured bodies go through
// decodeReply, and one that cannot be decoded ends in the error callback.
constexpr size_t withdrawKeyLength = 10;  // the one-time key of a withdrawal

engine::HttpForm idForm(int64_t dungeon_id) {
  engine::HttpForm form;
  form.addText("dungeon_id", std::to_string(dungeon_id));
  return form;
}

}  // namespace

// Shared ending of getNews and getPresents; exactly one of the two callbacks runs.
template <class T>
void apiClient::listReply(const reply& r, const std::function<void(const List<T>&)>& success,
                          const errorCallback& failure) {
  // "0" is a failure here, unlike in getRecommendTagList, where it is a success without a list.
  if (r.failed() || r.body() == "0") return failure();
  auto list = decodeReply<List<T>>(r.body());
  if (!list) {
    log("Unpack Error.");
    // exchange logs only replies whose failed() is true; this one came through, so it is logged
    // here.
    apiError(r.response, false);
    return failure();
  }
  success(*list);
}

// The range test comes before the index: tab 2 gives "been_played", while -1 or 4 gives "gold".
std::string apiClient::rankingType(int32_t nowTab) {
  static constexpr const char* types[] = {"gold", "clear", "been_played", "first"};
  return nowTab >= 0 && nowTab < static_cast<int32_t>(std::size(types)) ? types[nowTab] : "gold";
}

// Works like rankingType with another default: kind 1 gives "last_week", and 3 or a negative
// number gives "all".
std::string apiClient::rankingKind(int32_t nowKind) {
  static constexpr const char* kinds[] = {"this_week", "last_week", "all"};
  return nowKind >= 0 && nowKind < static_cast<int32_t>(std::size(kinds)) ? kinds[nowKind] : "all";
}

std::string apiClient::playTimeText(float play_time) { return fmt::format("{:.4f}", play_time); }

void apiClient::getDepositGold(successCallback sendSuccess, errorCallback sendError) {
  // Without an account the caller goes on as after a success, with the host's balance untouched.
  if (!haveUserId()) return sendSuccess();
  get("/Api/User/getDepositGold", [=, this](const reply& r) {
    if (r.failed()) return sendError();
    int32_t gold = 0;
    const std::string& b = r.body();
    auto [end, ec] = std::from_chars(b.data(), b.data() + b.size(), gold);
    // The whole body has to be one int32_t. For "12a" parsing stops at the "a", so end falls short
    // of the body's end; "3000000000" overflows and sets ec. Either way the balance stays as it
    // was.
    if (b.empty() || ec != std::errc{} || end != b.data() + b.size()) return sendError();
    host_.setDepositGold(gold);
    sendSuccess();
  });
}

void apiClient::getDepositList(successGetDepositList sendSuccess, errorCallback sendError) {
  // An error, unlike in getDepositGold, because the success callback needs a deposit to receive.
  if (!haveUserId()) return sendError();
  get("/Api/User/getDepositList", [=, this](const reply& r) {
    if (r.failed()) return sendError();
    auto d = decodeReply<deposit>(r.body());
    if (!d) {
      apiError(r.response, false);
      return sendError();
    }
    sendSuccess(*d);
  });
}

// Takes two requests in a row: the first sends last_id and returns a one-time key, the second
// sends that key back. With a user id, sendSuccess runs only after the second request has
// succeeded.
void apiClient::withdrawAll(int64_t last_id, successCallback sendSuccess, errorCallback sendError) {
  if (!haveUserId()) return sendSuccess();
  engine::HttpForm form;
  form.addText("last_id", std::to_string(last_id));
  post(
      "/Api/User/withdrawAllKey", std::move(form),
      [=, this](const reply& r) {
        if (r.failed()) return sendError();
        // A reply that did not fail may still hold something other than a key, so its length is
        // checked before the second request. The log gets the length and not the body.
        if (r.body().size() != withdrawKeyLength) {
          log(fmt::format("withdraw1: a key of {} characters", r.body().size()));
          return sendError();
        }
        engine::HttpForm second;
        second.addText("key", r.body());
        // Nested in the first reply's handler, so it cannot go out before the key is there. The
        // true after that handler keeps the first reply's body out of the error log.
        post("/Api/User/withdrawAll", std::move(second),
             [=](const reply& w) { w.failed() ? sendError() : sendSuccess(); });
      },
      true);
}

// The reply is ignored: a lost result is neither sent again nor reported to the caller, though
// exchange logs the failure.
void apiClient::sendPlayResult(int64_t dungeon_id, int32_t result_type, float play_time) {
  setSyncUserId([=, this] {
    // setSyncUserId continues after a failed id request as well, so the id is tested again before
    // anything is sent.
    if (!haveUserId()) return;
    engine::HttpForm form = idForm(dungeon_id);
    form.addText("result_type", std::to_string(result_type));
    form.addText("play_time", playTimeText(play_time));
    post("/Api/Play/result", std::move(form), [](const reply&) {});
  });
}

void apiClient::sendReport(int64_t dungeon_id) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return;
    post("/Api/Dungeon/sendReport", idForm(dungeon_id), [](const reply&) {});
  });
}

void apiClient::setStar(int64_t dungeon_id, int32_t star, successCallback sendSucseed) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return;
    engine::HttpForm form = idForm(dungeon_id);
    form.addText("star", std::to_string(star));
    post("/Api/Play/star", std::move(form), [=](const reply& r) {
      if (!r.failed()) sendSucseed();
    });
  });
}

void apiClient::postDyingMessage(int64_t dungeon_id, const std::string& message, int32_t place_x, int32_t place_y) {
  // An empty message ends here, before even a user id is requested.
  if (message.empty()) return;
  setSyncUserId([=, this] {
    if (!haveUserId()) return;
    engine::HttpForm form = idForm(dungeon_id);
    form.addText("message", message);
    form.addText("place_x", std::to_string(place_x));
    form.addText("place_y", std::to_string(place_y));
    post("/Api/Death/post", std::move(form), [this](const reply& r) {
      if (!r.failed()) log("Death/post: " + r.body());
    });
  });
}

void apiClient::getDyingMessage(int64_t dungeon_id, successGetDyingMessageCallback successCallback,
                                errorCallback sendError) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return sendError();
    post("/Api/Death/get", idForm(dungeon_id), [=](const reply& r) {
      // A failed request and a "0" end in the same callback, so the caller cannot tell them apart.
      if (r.failed() || r.body() == "0") return sendError();
      auto list = decodeReply<List<dyingMessageData>>(r.body());
      list ? successCallback(*list) : sendError();
    });
  });
}

void apiClient::getRecommendTagList(successGetRecommendTagListCallback successCallback, errorCallback sendError) {
  get("/Api/Tag/getRecommendList", [=](const reply& r) {
    if (r.failed()) return sendError();
    // std::nullopt is the success without a list, so receivers must test the optional. A body that
    // cannot be decoded goes to sendError instead.
    if (r.body() == "0") return successCallback(std::nullopt);
    auto tags = decodeReply<std::vector<std::string>>(r.body());
    tags ? successCallback(tags) : sendError();
  });
}

void apiClient::getOfficialIdList(officialIdsCallback successCallback, errorCallback sendError) {
  get("/Api/Dungeon/getOfficialIds", [=](const reply& r) {
    if (r.failed()) return sendError();
    if (r.body() == "0") return successCallback(std::nullopt);
    auto ids = decodeReply<std::vector<int64_t>>(r.body());
    ids ? successCallback(ids) : sendError();
  });
}

void apiClient::getRanking(int32_t nowTab, int32_t nowKind, successGetRankingCallback sendSuccess,
                           errorCallback sendError, errorCallback notFound) {
  // No haveUserId() test follows: the ranking is requested even when no id could be obtained, and
  // getFirsterList does the same.
  setSyncUserId([=, this] {
    engine::HttpForm form;
    form.addText("type", rankingType(nowTab));
    form.addText("kind", rankingKind(nowKind));
    post("/Api/Ranking/getList", std::move(form), [=, this](const reply& r) {
      if (r.failed()) return sendError();
      if (r.body() == "0") {
        log("Ranking: notFound");
        return notFound();
      }
      auto rank = decodeReply<ranking>(r.body());
      if (!rank) {
        log("Ranking: packer or decrypt error");
        return sendError();
      }
      sendSuccess(*rank);
    });
  });
}

void apiClient::getFirsterList(int64_t dungeon_id, successGetFirsterListCallback successCallback,
                               apiClient::successCallback notFoundCallback, errorCallback sendError) {
  setSyncUserId([=, this] {
    post("/Api/Play/getFirsterList", idForm(dungeon_id), [=](const reply& r) {
      if (r.failed()) return sendError();
      if (r.body() == "0") return notFoundCallback();
      auto list = decodeReply<List<firster>>(r.body());
      list ? successCallback(*list) : sendError();
    });
  });
}

void apiClient::saveUserName(const std::string& userName, successCallback successCallback,
                             apiClient::successCallback validateError, errorCallback sendError) {
  // An empty name is turned down without a request, and with the general error rather than
  // validateError.
  if (userName.empty()) return sendError();
  engine::HttpForm form;
  form.addText("name", userName);
  post("/Api/User/saveUserName", std::move(form), [=, this](const reply& r) {
    if (r.failed()) return sendError();
    if (r.body() == "0") return validateError();
    if (r.body() == "1") return successCallback();
    apiError(r.response, false);
    sendError();
  });
}

void apiClient::getNews(newsCallback successCallback, errorCallback sendError) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return sendError();
    post("/Api/News/getList", {}, [=, this](const reply& r) { listReply<news>(r, successCallback, sendError); });
  });
}

void apiClient::getPresents(presentsCallback successCallback, errorCallback sendError) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return sendError();
    engine::HttpForm form;
    // The counter is read after the id step, when the form is built, so it is the record's value
    // at sending time.
    form.addText("received_id", std::to_string(host_.lastPresent()));
    post("/Api/Present/getList", std::move(form),
         [=, this](const reply& r) { listReply<presentData>(r, successCallback, sendError); });
  });
}

}  // namespace zmk
