// The local server's own rules: what it refuses, and that a refusal changes nothing.
#include <gtest/gtest.h>

#include "host.h"

using namespace testing::net;
using zmk::apiClient;

namespace {

class Server : public ::testing::Test {
protected:
  // Registers the device first, so every test starts with a client that has asked for its id and
  // token. The flag is a local captured by reference, so the wait must see the callback before the
  // constructor returns.
  Server() : server("server-rules"), dev("server-rules-device"), api(http, dev, clientSettings(server.base())) {
    bool ended = false;
    api.getUserIdAndToken([&] { ended = true; });
    EXPECT_TRUE(pumpUntil(http, [&] { return ended; }));
  }

  // Makes one request blocking by pumping until its callback has run. If the wait runs out, the
  // check fails and an empty response is returned, so callers can read the status without testing
  // for a value.
  engine::HttpResponse send(engine::HttpRequest request) {
    std::optional<engine::HttpResponse> got;
    http.send(std::move(request), [&](const engine::HttpResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil(http, [&] { return got.has_value(); }));
    return got.value_or(engine::HttpResponse{});
  }
  // A request of the client's frame with a raw body in place of its form.
  engine::HttpResponse postRaw(const std::string& path, std::string body, std::string type) {
    // Starting from the client's own request keeps its identity headers, so the server's answer
    // turns on the body and content type alone. The reply is limited to 1 MiB.
    engine::HttpRequest r = api.getPostRequest(path, {});
    for (auto& [name, value] : r.headers)
      if (name == "Content-Type") value = std::move(type);
    r.body = std::move(body);
    r.maxReplyBytes = 1u << 20;
    return send(std::move(r));
  }
  engine::HttpResponse post(const std::string& path, const engine::HttpForm& form) {
    return send(api.getPostRequest(path, form));
  }
  // What the server keeps on disk, less its database (whose journal moves on every read).
  std::map<std::string, std::string> stored() {
    auto all = snapshot(server.data);
    std::erase_if(all, [](auto& e) { return e.first.starts_with("server.db"); });
    return all;
  }

  // Members are built in this order and destroyed in reverse: api needs the server's address, http
  // and dev, so it must stay last.
  localServer server;
  engine::Http http;
  device dev;
  apiClient api;
};

}  // namespace

TEST_F(Server, RefusesMalformedOversizedAndClimbingRequestsAndChangesNothing) {
  std::string folder = writeDungeon(dev, "Kept", "", true);
  // Taken after registration and after the dungeon is written on the device, so only the refused
  // requests lie between this picture and the one at the end.
  auto before = stored();
  // Three readable files with no thumb.png. The form is built in a lambda that runs at once, and
  // its result is moved out of the optional into partial.
  engine::HttpForm partial = *[&] {
    engine::HttpForm f;
    for (const char* name : {"card.bin", "map.bin", "mapData.bin"})
      f.addFile(name, *engine::files::readText(dev.dungeonFolder() + "/" + folder + "/" + name));
    return std::optional(f);
  }();
  // All four file names are present here, so the refusal has to come from the contents.
  engine::HttpForm unreadable;
  for (const char* name : {"card.bin", "map.bin", "mapData.bin", "thumb.png"}) unreadable.addFile(name, "not a record");
  engine::HttpForm climbing;
  climbing.addText("type", "dungeon");
  climbing.addText("dungeonDir", "../../escaped");
  climbing.addFile("card.bin", "x");
  climbing.addFile("map.bin", "x");
  engine::HttpForm badPage;
  // The other three values are those of an ordinary list request; the negative page number is what
  // stands out.
  for (auto [k, v] : {std::pair{"get_type", "new"}, {"world_flg", "0"}, {"target", " "}, {"page_no", "-3"}})
    badPage.addText(k, v);

  // Each row holds a function, not a response, so its request goes out only in the loop below,
  // under the row's name.
  struct refusal {
    const char* name;
    std::function<engine::HttpResponse()> send;
    long status;
  };
  // The functions refer to the forms above, which must outlive this table. The oversized body is
  // 40u << 20, or 41,943,040 bytes. A badly formed request expects 400, one that is too large 413,
  // an official upload by a player 403, and a path or endpoint that is not served 404.
  const std::vector<refusal> refusals = {
      {"a publish without its thumbnail", [&] { return post("/Api/Dungeon/publish", partial); }, 400},
      {"a publish of unreadable files", [&] { return post("/Api/Dungeon/publish", unreadable); }, 400},
      {"a body that is no form",
       [&] { return postRaw("/Api/Dungeon/publish", "garbage", "multipart/form-data; boundary=abc"); }, 400},
      {"a form without its content type", [&] { return postRaw("/Api/Dungeon/load", "x", "text/plain"); }, 400},
      {"an oversized body",
       [&] { return postRaw("/Api/Dungeon/publish", std::string(40u << 20, 'x'), "multipart/form-data; boundary=a"); },
       413},
      {"a climbing transfer folder", [&] { return post("/Api/Migration/uploadFiles", climbing); }, 400},
      {"a negative page", [&] { return post("/Api/Dungeon/getList3", badPage); }, 400},
      {"a climbing map file",
       [&] { return send(engine::HttpRequest::get(server.base() + "/up/bin/map/00000000000/1/..%2F..%2Fserver.db")); },
       404},
      {"a climbing transfer file",
       [&] { return send(engine::HttpRequest::get(server.base() + "/up/bin/migration/ab/..%2F..%2F/server.db")); },
       404},
      {"a map of a dungeon that is not there",
       [&] { return send(engine::HttpRequest::get(server.base() + "/up/bin/map/00000000000/1/card.bin")); }, 404},
      {"an official upload by a player", [&] { return post("/Api/Official/publish", partial); }, 403},
      {"an unknown endpoint", [&] { return send(api.getGetRequest("/Api/Admin/list")); }, 404},
  };
  // EXPECT lets the remaining rows run after a failure, and the trace says which row it was.
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.send().status, r.status);
  }
  EXPECT_FALSE(std::filesystem::exists(server.data + "/escaped"));
  // The folder above the data folder is outside what stored() reads, so a file written there needs
  // its own check.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server.data).parent_path() / "escaped"));
  EXPECT_EQ(stored(), before);
}

// In each call the callbacks that should not run fail the test, so the wait can end only through
// the expected one. FAIL inside a lambda leaves just that lambda, not the test.
TEST_F(Server, AForbiddenWordIsRefusedOnPublishAndOnARename) {
  bool refused = false;
  api.publishMap(
      writeDungeon(dev, "fucking hard", "", false), [](auto, auto) { FAIL() << "published"; },
      [] { FAIL() << "error"; }, [&] { refused = true; });
  ASSERT_TRUE(pumpUntil(http, [&] { return refused; }));

  // Zero stands for "no answer yet", and the wait relies on the server giving a nonzero id.
  int64_t id = 0;
  api.publishMap(
      writeDungeon(dev, "Fine", "a #calm place", false), [&](int64_t i, int64_t) { id = i; }, [] { FAIL() << "error"; },
      [] { FAIL() << "ng word"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return id != 0; }));
  // Cleared because the first refusal left it true, which would end the next wait at once.
  refused = false;
  // The name is unchanged and acceptable, so the address in the comment is what causes the
  // refusal.
  api.modifyMap(
      id, "Fine", "write to me at someone@example.com", [] { FAIL() << "changed"; }, [] { FAIL() << "error"; },
      [&] { refused = true; });
  ASSERT_TRUE(pumpUntil(http, [&] { return refused; }));

  std::optional<std::vector<std::string>> tags;
  // A reply without a list becomes {"none"}, which cannot be mistaken for the expected result.
  // Only "calm", from the accepted publish, may be listed.
  api.getRecommendTagList([&](auto& t) { tags = t.value_or(std::vector<std::string>{"none"}); }, [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return tags.has_value(); }));
  EXPECT_EQ(*tags, std::vector<std::string>{"calm"});
}

TEST(OfficialServer, PublishesTheShippedOfficialDungeonsOnFirstStart) {
  // The official dungeons the build packed; the ids the server gives are those it found.
  const std::string official = std::string(ZMK_BINARY_DIR) + "/official";
  // isDirectory adds 1 for each folder and 0 for a plain file, so stray files do not count.
  size_t shipped = 0;
  for (const std::string& name : engine::files::list(official))
    shipped += engine::files::isDirectory(official + "/" + name);
  // Without this check an empty folder would let the test pass by comparing zero with zero.
  EXPECT_GT(shipped, 0u) << "the build packs the official dungeons into " << official;
  localServer server("server-official", official);
  engine::Http http;
  device dev("server-official-device");
  apiClient api(http, dev, clientSettings(server.base()));
  std::optional<size_t> count;
  api.getOfficialIdList([&](auto& ids) { count = ids ? ids->size() : 0; }, [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return count.has_value(); }));
  EXPECT_EQ(*count, shipped);
}

TEST_F(Server, ServesTheEditorMapOnlyForAnEditableDungeonAndOnlyTheOwnerRenames) {
  std::map<bool, int64_t> ids;
  // Both publishes are in flight together and may finish in either order. The flag is captured by
  // value because the loop variable is gone when the callback runs; the map is shared by
  // reference, and its size shows when both are done.
  for (bool editable : {false, true})
    api.publishMap(
        writeDungeon(dev, editable ? "Open" : "Closed", "", editable),
        [&, editable](int64_t id, int64_t) { ids[editable] = id; }, [] { FAIL(); }, [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return ids.size() == 2; }));
  auto status = [&](int64_t id, const char* file) {
    return send(engine::HttpRequest::get(server.base() + apiClient::getMapParentPath(id) + file)).status;
  };
  // A closed dungeon still serves mapData.bin; only map.bin is held back, and with the same status
  // as a file that does not exist.
  EXPECT_EQ(status(ids[false], "map.bin"), 404);
  EXPECT_EQ(status(ids[false], "mapData.bin"), 200);
  EXPECT_EQ(status(ids[true], "map.bin"), 200);
  // The id is right but the group is not: folder 3000 holds ids 3000 to 5999, and the dungeon's
  // low id belongs to group 0.
  EXPECT_EQ(send(engine::HttpRequest::get(server.base() + "/up/bin/map/00000003000/" + std::to_string(ids[true]) +
                                          "/map.bin"))
                .status,
            404);  // the wrong group folder

  // A second device with its own registration on the same server, so the rename comes from a known
  // user who is not the owner.
  device other("server-rules-other");
  apiClient stranger(http, other, clientSettings(server.base()));
  bool ended = false;
  stranger.getUserIdAndToken([&] { ended = true; });
  ASSERT_TRUE(pumpUntil(http, [&] { return ended; }));
  // Holds the name of the callback that ran; empty means none has yet. A stranger's rename must
  // end as an error, not as a forbidden word.
  std::string seen;
  stranger.modifyMap(
      ids[true], "Mine now", "", [&] { seen = "success"; }, [&] { seen = "error"; }, [&] { seen = "ngWord"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "error");
  std::optional<std::string> name;
  // Reads the card back through the owner's client, since an error reply alone would not show that
  // the stored name stayed the same.
  api.loadCard(
      ids[true], [&](const zmk::dungeonCard& c) { name = c.name; }, [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return name.has_value(); }));
  EXPECT_EQ(*name, "Open");
}
