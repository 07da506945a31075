// Dungeon sharing: publishing, changing and withdrawing, cards, lists, thumbnails and the
// downloads of a dungeon's files.
#include <charconv>

#include "engine/system/files.h"
#include "server/apiClient.h"
#include "server/reply.h"

namespace zmk {

namespace files = engine::files;

namespace {

// Each name serves both as the file's name on disk and as its field name in the upload form.
constexpr const char* dungeonFileNames[] = {"card.bin", "map.bin", "mapData.bin", "thumb.png"};

// The whole text must be one number in range: "12" gives 12, while "12a", "" and a value too large
// for 64 bits give nothing. A leading minus is accepted, a leading plus is not.
std::optional<int64_t> decimal(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A text field's value: never empty, a blank stands for nothing.
std::string orBlank(const std::string& text) { return text.empty() ? " " : text; }

// Replaces the file at `to` by the one at `from`.
bool moveOver(const std::string& from, const std::string& to) {
  // The old file is removed first, so the rename never has to overwrite. If it cannot be removed,
  // both files stay where they are.
  if (files::exists(to) && !files::remove(to)) return false;
  return files::rename(from, to);
}

}  // namespace

// With all set, one unreadable file makes the whole result nothing, as publishing needs the full
// set. Without it such files are left out, and the form may even come back empty.
std::optional<engine::HttpForm> apiClient::dungeonFiles(const std::string& folder, bool all) const {
  engine::HttpForm form;
  for (const char* name : dungeonFileNames) {
    auto bytes = files::read(folder + "/" + name, maxFileBytes);
    if (!bytes) {
      if (all) return std::nullopt;
      continue;
    }
    form.addFile(name, std::string(bytes->begin(), bytes->end()));
  }
  return form;
}

// Shared by the public and the official route, which differ in base address, path and the word
// check. One of the three callbacks reports the outcome of the exchange.
void apiClient::publish(const std::string& base, const std::string& uploadName, bool official,
                        publishCallback sendSucseed, errorCallback sendError, errorCallback sendNgWordError) {
  // The lambda copies the arguments, since the caller's strings may be gone by the time it runs.
  // The user id is tested inside, after the sync has had its chance to supply one.
  setSyncUserId([=, this] {
    if (!haveUserId() || !files::isPlainName(uploadName)) return sendError();
    auto form = dungeonFiles(host_.dungeonFolder() + "/" + uploadName, true);
    if (!form) return sendError();
    std::string path = official ? "/Api/Official/publish" : "/Api/Dungeon/publish";
    auto request = getPostRequest(path, std::move(*form), engine::HttpForm::makeBoundary(), base);
    exchange(std::move(request), [=, this](const reply& r) {
      if (r.failed()) return sendError();
      // The plain text "ng_word" stands in place of an enciphered reply, so it is tested before
      // decoding.
      if (!official && r.body() == "ng_word") return sendNgWordError();
      // The reply holds two decimal strings, the new dungeon's id and its date. Further entries
      // are ignored.
      auto pair = decodeReply<std::vector<std::string>>(r.body());
      std::optional<int64_t> id, date;
      if (pair && pair->size() >= 2) {
        log("publish: " + (*pair)[0] + " " + (*pair)[1]);
        id = decimal((*pair)[0]);
        date = decimal((*pair)[1]);
      }
      // Both numbers must parse. A reply that is too short, undecodable or not numeric is reported
      // as an error even though the request itself went through.
      if (!id || !date) {
        apiError(r.response, false);
        return sendError();
      }
      sendSucseed(*id, *date);
    });
  });
}

void apiClient::publishMap(const std::string& uploadName, publishCallback sendSucseed, errorCallback sendError,
                           errorCallback sendNgWordError) {
  publish(getServerURL(), uploadName, false, std::move(sendSucseed), std::move(sendError), std::move(sendNgWordError));
}

void apiClient::publishMapOfficial(const std::string& uploadName, publishCallback sendSucseed,
                                   errorCallback sendError) {
  // sendError is passed twice, once for the unused word callback, so it is copied here and not
  // moved.
  publish(getServerDevURL(), uploadName, true, std::move(sendSucseed), sendError, sendError);
}

void apiClient::modifyMap(int64_t dungeon_id, const std::string& dungeon_name, const std::string& dungeon_comment,
                          successCallback sendSucseed, errorCallback sendError, errorCallback sendNgWordError) {
  setSyncUserId([=, this] {
    // An empty name is refused before anything is sent, whereas an empty comment goes out as a
    // single blank.
    if (!haveUserId() || dungeon_name.empty()) return sendError();
    engine::HttpForm form;
    form.addText("dungeon_id", std::to_string(dungeon_id));
    form.addText("name", dungeon_name);
    form.addText("comment", orBlank(dungeon_comment));
    post("/Api/Dungeon/modify", std::move(form), [=](const reply& r) {
      // Here the refusals are plain texts in the body. Any other body counts as success and is not
      // looked at.
      if (r.failed() || r.body() == "error") return sendError();
      if (r.body() == "ng_word") return sendNgWordError();
      sendSucseed();
    });
  });
}

void apiClient::terminateMap(int64_t dungeon_id, successCallback sendSucseed, errorCallback sendError) {
  setSyncUserId([=, this] {
    if (!haveUserId()) return sendError();
    engine::HttpForm form;
    form.addText("dungeon_id", std::to_string(dungeon_id));
    post("/Api/Dungeon/terminate", std::move(form), [=](const reply& r) { r.failed() ? sendError() : sendSucseed(); });
  });
}

// A user id is not required here, unlike in the calls that change a dungeon.
void apiClient::loadCard(int64_t dungeon_id, cardCallback sendSucseed, errorCallback sendError) {
  setSyncUserId([=, this] {
    engine::HttpForm form;
    form.addText("dungeon_id", std::to_string(dungeon_id));
    post("/Api/Dungeon/load", std::move(form), [=](const reply& r) {
      if (r.failed()) return sendError();
      auto card = decodeReply<dungeonCard>(r.body());
      if (!card) return sendError();
      sendSucseed(*card);
    });
  });
}

void apiClient::getDungeonList(const std::string& get_type, const std::string& target, int32_t page_no,
                               cardListCallback sendSucseed, errorCallback sendError, errorCallback notFound) {
  setSyncUserId([=, this] {
    if (get_type.empty()) return sendError();
    engine::HttpForm form;
    form.addText("get_type", get_type);
    form.addText("world_flg", host_.worldLists() ? "1" : "0");
    form.addText("target", orBlank(target));
    form.addText("page_no", std::to_string(page_no));
    form.addText("add_sp_flg", host_.specialData() ? "1" : "0");
    post("/Api/Dungeon/getList3", std::move(form), [=, this](const reply& r) {
      if (r.failed()) return sendError();
      // "0" is the plain answer for an empty result and has its own callback. It must be tested
      // before decoding, where it would only count as a broken reply.
      if (r.body() == "0") return notFound();
      auto list = decodeReply<searchList>(r.body());
      if (!list) {
        log("Unpack Error.");
        apiError(r.response, false);
        return sendError();
      }
      sendSucseed(*list);
    });
  });
}

// Meant to run in the background: failures are at most logged, and the callback comes only with a
// decoded list. Without ids no request is made.
void apiClient::getDeletedDungeon(const std::vector<int64_t>& checkIds, successGetDeletedIds successCallback) {
  if (checkIds.empty()) return;
  engine::HttpForm form;
  // The same field name is repeated for each id, the usual form notation for an array.
  for (int64_t id : checkIds) form.addText("dungeon_id[]", std::to_string(id));
  post("/Api/Dungeon/deleted", std::move(form), [=, this](const reply& r) {
    if (r.failed()) return;
    if (r.body() == "0") return log("responce 0");
    auto ids = decodeReply<List<int64_t>>(r.body());
    if (!ids) return log("unpack error");
    successCallback(*ids);
  });
}

// A downloaded dungeon already has its thumbnail, and then the callback runs before this method
// returns. Otherwise the picture is fetched into the cache folder, and the callback gets no path
// if that fails.
void apiClient::getThumbnail(int64_t dungeon_id, pathCallback sendSucseed) {
  std::string cached = host_.downloadCacheFolder() + "/" + std::to_string(dungeon_id) + "/thumb.png";
  if (files::exists(cached)) return sendSucseed(cached);
  std::string folder = host_.cacheFolder() + "/thumbnail";
  files::makeDirectories(folder);
  std::string target = folder + "/" + std::to_string(dungeon_id) + ".png";
  downloadFile(getMapParentPath(dungeon_id) + "thumb.png", target,
               [=](bool ok) { sendSucseed(ok ? std::optional<std::string>(target) : std::nullopt); });
}

void apiClient::getDungeon(int64_t dungeon_id, bool editable, successCallback sendSucseed, errorCallback sendError) {
  getDungeon(dungeon_id, editable, host_.downloadCacheFolder() + "/" + std::to_string(dungeon_id) + "/",
             std::move(sendSucseed), std::move(sendError));
}

// save_path must end with a slash, as file names are appended to it directly. The card is fetched
// on each call because it can change, the other files only when one of them is lacking.
void apiClient::getDungeon(int64_t dungeon_id, bool editable, const std::string& save_path, successCallback sendSucseed,
                           errorCallback sendError) {
  // Files are fetched into a folder of their own and moved into save_path only when every
  // download succeeded, so save_path never holds half an update.
  std::string temp = host_.cacheFolder() + "/dungeon/" + std::to_string(dungeon_id) + "/";
  // Leftovers of an earlier, broken-off fetch must not mix with the new files.
  files::removeTree(temp);
  files::makeDirectories(temp);

  // Shared by the download callbacks, which outlive this call. have_card and have_content record
  // what save_path held beforehand, and reported ensures that the caller hears back only once.
  struct tally {
    int finish_count = 1, success_count = 0;
    bool error_flg = false, have_card = true, have_content = true, reported = false;
  };
  auto t = std::make_shared<tally>();
  t->have_card = files::exists(save_path + "card.bin");
  std::vector<std::string> names = {"card.bin"};
  // One lacking file brings the whole content again. With only map.bin missing, an editable
  // request fetches all four files; a request that is not editable ignores map.bin and fetches the
  // card alone.
  if (!files::exists(save_path + "mapData.bin") || !files::exists(save_path + "thumb.png") ||
      (editable && !files::exists(save_path + "map.bin"))) {
    t->have_content = false;
    names.insert(names.end(), {"mapData.bin", "thumb.png"});
    if (editable) names.push_back("map.bin");
  }
  // Set before the first download starts, so that a callback arriving early cannot mistake a part
  // for the whole.
  t->finish_count = static_cast<int>(names.size());

  // Runs after each finished download and decides whether the outcome is known yet.
  auto settle = [=] {
    if (t->reported) return;
    if (t->error_flg) {
      t->reported = true;
      // A failed refresh still succeeds if the folder was complete before: the player goes on with
      // the old card and content. The fetched files stay in temp, unused.
      return t->have_card && t->have_content ? sendSucseed() : sendError();
    }
    if (t->success_count < t->finish_count) return;
    t->reported = true;
    files::makeDirectories(save_path);
    // The card goes last: a folder whose card is new also holds the new content.
    bool moved = true;
    // Walking backwards puts the first name last: four files move in the order map.bin, thumb.png,
    // mapData.bin, card.bin. One failed move makes the result an error.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
      moved = moveOver(temp + *name, save_path + *name) && moved;
    moved ? sendSucseed() : sendError();
  };
  std::string parent = getMapParentPath(dungeon_id);
  for (const std::string& name : names)
    downloadFile(parent + name, temp + name, [=](bool ok) {
      if (ok)
        ++t->success_count;
      else
        t->error_flg = true;
      settle();
    });
}

}  // namespace zmk
