// Every way an exchange can fail, for the calls that read a reply: each ends in the outcome
// its call names, and the device's data stays as it was.
#include <gtest/gtest.h>

#include "host.h"

using namespace testing::net;
using zmk::apiClient;

namespace {

using outcome = std::function<void(std::string)>;

// One client call, wrapped so that the test can start any of them the same way and learn the
// ending as a word.
struct callCase {
  const char* name;
  std::function<void(apiClient&, device&, outcome)> start;
  // modifyMap and getDungeon set this to success. That also skips the comparison of local data for
  // them in the garbage case, since it runs for the error outcome alone.
  std::string onGarbage = "error";  // what an unreadable 200 answer leads to
};

// Each entry ties every ending callback of its call to a word passed to the shared outcome
// function. Callback order is not uniform: getRanking takes error before notFound, getFirsterList
// notFound before error. A new entry must follow its own call's signature, because swapped lambdas
// of the same type still compile.
const std::vector<callCase>& calls() {
  static const std::vector<callCase> all = {
      {"getDungeonList",
       [](apiClient& a, device&, outcome o) {
         a.getDungeonList(
             "new", "", 1, [o](auto&) { o("success"); }, [o] { o("error"); }, [o] { o("notFound"); });
       }},
      {"loadCard",
       [](apiClient& a, device&, outcome o) {
         a.loadCard(
             3, [o](auto&) { o("success"); }, [o] { o("error"); });
       }},
      {"getDepositGold",
       [](apiClient& a, device&, outcome o) { a.getDepositGold([o] { o("success"); }, [o] { o("error"); }); }},
      {"getDepositList",
       [](apiClient& a, device&, outcome o) { a.getDepositList([o](auto&) { o("success"); }, [o] { o("error"); }); }},
      {"withdrawAll",
       [](apiClient& a, device&, outcome o) {
         a.withdrawAll(
             5, [o] { o("success"); }, [o] { o("error"); });
       }},
      {"getRanking",
       [](apiClient& a, device&, outcome o) {
         a.getRanking(
             0, 0, [o](auto&) { o("success"); }, [o] { o("error"); }, [o] { o("notFound"); });
       }},
      {"getFirsterList",
       [](apiClient& a, device&, outcome o) {
         a.getFirsterList(
             3, [o](auto&) { o("success"); }, [o] { o("notFound"); }, [o] { o("error"); });
       }},
      {"getRecommendTagList",
       [](apiClient& a, device&, outcome o) {
         a.getRecommendTagList([o](auto&) { o("success"); }, [o] { o("error"); });
       }},
      {"getOfficialIdList", [](apiClient& a, device&,
                               outcome o) { a.getOfficialIdList([o](auto&) { o("success"); }, [o] { o("error"); }); }},
      {"getDyingMessage",
       [](apiClient& a, device&, outcome o) {
         a.getDyingMessage(
             3, [o](auto&) { o("success"); }, [o] { o("error"); });
       }},
      {"getNews",
       [](apiClient& a, device&, outcome o) { a.getNews([o](auto&) { o("success"); }, [o] { o("error"); }); }},
      {"getPresents",
       [](apiClient& a, device&, outcome o) { a.getPresents([o](auto&) { o("success"); }, [o] { o("error"); }); }},
      {"saveUserName",
       [](apiClient& a, device&, outcome o) {
         a.saveUserName(
             "Ann", [o] { o("success"); }, [o] { o("refused"); }, [o] { o("error"); });
       }},
      {"modifyMap",
       [](apiClient& a, device&, outcome o) {
         a.modifyMap(
             3, "n", "c", [o] { o("success"); }, [o] { o("error"); }, [o] { o("ngWord"); });
       },
       "success"},
      {"publishMap",
       [](apiClient& a, device& d, outcome o) {
         // The folder name travels in userName, where the test stored what writeDungeon returned,
         // because a callCase gets nothing but the client, the device and the outcome.
         a.publishMap(
             d.record.userName, [o](auto, auto) { o("success"); }, [o] { o("error"); }, [o] { o("ngWord"); });
       }},
      {"getDungeon",
       [](apiClient& a, device&, outcome o) {
         a.getDungeon(
             3, true, [o] { o("success"); }, [o] { o("error"); });
       },
       "success"},
      {"setMigration",
       [](apiClient& a, device&, outcome o) {
         a.setMigration([](auto) {}, [](auto, auto) {}, [o](auto&) { o("success"); }, [o] { o("error"); });
       }},
      {"setRestore",
       [](apiClient& a, device&, outcome o) {
         a.setRestore(
             "usr0009999", "abcde", [](auto) {}, [](auto, auto) {}, [o] { o("success"); }, [o] { o("notMatch"); },
             [o] { o("error"); });
       }},
  };
  return all;
}

// A way for the other side to misbehave. The factory builds a new peer for each use, so no
// exchange inherits state from an earlier one; a null peer means that nothing listens at all.
struct fault {
  const char* name;
  std::function<std::unique_ptr<FakePeer>()> peer;
};

const std::vector<fault>& faults() {
  static const std::vector<fault> all = {
      {"refused connection", [] { return nullptr; }},
      {"time-out", [] { return std::make_unique<FakePeer>(FakePeer::Mode::silent); }},
      {"status 500", [] { return std::make_unique<FakePeer>(FakePeer::Mode::reply, FakePeer::answer(500, "1")); }},
      {"cut-off body",
       [] {
         // The header promises 64 bytes, but one follows, so the body ends 63 bytes short although
         // the status line says 200.
         return std::make_unique<FakePeer>(FakePeer::Mode::reply,
                                           "HTTP/1.1 200 OK\r\nContent-Length: 64\r\nConnection: close\r\n\r\n1");
       }},
      {"garbage", [] { return std::make_unique<FakePeer>(FakePeer::Mode::reply, FakePeer::answer(200, "garbage!!")); }},
  };
  return all;
}

}  // namespace

// Runs every call against every fault, each pair with its own peer, HTTP client and device. The
// single word reported must be the expected one, and an error must leave files and account data
// untouched.
TEST(Failures, EveryCallEndsInItsOutcomeAndLeavesLocalDataAlone) {
  buildSettings();
  for (const fault& f : faults())
    for (const callCase& c : calls()) {
      SCOPED_TRACE(std::string(c.name) + " / " + f.name);
      auto peer = f.peer();
      // Without a peer the client is pointed at a free port, where the connection is refused.
      int port = peer ? peer->port() : freePort();
      engine::Http http;
      device dev("failure");
      dev.record.userId = "usr0001234";
      dev.record.apiToken = "token";
      dev.record.userName = writeDungeon(dev, "Mine", "", false);  // publishMap's folder
      // A file in the root of the data folder lets the snapshots show whether a failed call, a
      // transfer above all, touched more than the dungeon folders.
      ASSERT_TRUE(engine::files::replace(dev.root + "/playdata.db", std::string("plays")));
      apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(port)));
      // The silent peer is waited out in full for each call, so the limit is short. It must stay
      // well under the 5 seconds given to pumpUntil.
      api.request_timeout = 0.3;
      // Taken after all the setup and before the call starts, so any difference later comes from
      // the call itself.
      auto before = snapshot(dev.root);
      auto record = dev.record;

      // A list instead of one string, so that a call reporting two endings is caught. The pump
      // also waits for pending to reach zero, which gives a late second report time to arrive.
      std::vector<std::string> seen;
      c.start(api, dev, [&](std::string o) { seen.push_back(std::move(o)); });
      pumpUntil(
          http, [&] { return !seen.empty() && http.pending() == 0; }, 5.0);
      // The fault is recognised by its name, so renaming the garbage entry in faults() would make
      // this expect an error from every call.
      std::string expected = std::string(f.name) == "garbage" ? c.onGarbage : "error";
      EXPECT_EQ(seen, std::vector<std::string>{expected});
      if (expected == "error") {
        // Keys are paths relative to the root. The prefix drops cache/x but keeps zmkchache/x, so
        // the download cache is still compared.
        auto after = snapshot(dev.root);
        for (auto it = after.begin(); it != after.end();)  // the temporary folders may change
          it = it->first.starts_with("cache/") ? after.erase(it) : std::next(it);
        for (auto it = before.begin(); it != before.end();)
          it = it->first.starts_with("cache/") ? before.erase(it) : std::next(it);
        EXPECT_EQ(after, before);
        // The saves counter is left out on purpose of the comparison, as the device raises it even
        // when savedRecordText merely writes the record out.
        EXPECT_EQ(dev.record.userId, record.userId);
        EXPECT_EQ(dev.record.apiToken, record.apiToken);
        EXPECT_EQ(dev.record.depositGold, record.depositGold);
      }
    }
}

// getUserIdAndToken has one callback for both endings, so failure shows in the state: no user id,
// and no save of the record.
TEST(Failures, AUserIdThatCannotBeHadLeavesTheRecordWithoutOne) {
  for (const fault& f : faults()) {
    SCOPED_TRACE(f.name);
    auto peer = f.peer();
    engine::Http http;
    device dev("failure-id");
    apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(peer ? peer->port() : freePort())));
    api.request_timeout = 0.3;
    bool ended = false;
    api.getUserIdAndToken([&] { ended = true; });
    ASSERT_TRUE(pumpUntil(
        http, [&] { return ended; }, 5.0));
    EXPECT_FALSE(api.haveUserId());
    EXPECT_EQ(dev.record.saves, 0);
  }
}

// The answer decrypts and unpacks properly but holds a single element. Both calls need more than
// that: one stores an id and a token, the other reports an id and a date.
TEST(Failures, ARecordArrayShorterThanItsCallNeedsIsUnreadable) {
  // This installs the cipher keys, so it has to come before EncryptAES below.
  buildSettings();
  std::vector<std::string> one = {"42"};
  auto sealed = zmk::Crypt::AES::EncryptAES(zmk::pack(one));
  // Built from the iterator pair because sealed bytes may include zeros, which would end a C
  // string early.
  std::string body(sealed->begin(), sealed->end());
  {
    FakePeer peer(FakePeer::Mode::reply, FakePeer::answer(200, body));
    engine::Http http;
    device dev("short-array");
    apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(peer.port())));
    bool ended = false;
    api.getUserIdAndToken([&] { ended = true; });
    ASSERT_TRUE(pumpUntil(http, [&] { return ended; }));
    EXPECT_FALSE(api.haveUserId());
    EXPECT_EQ(dev.record.saves, 0);
  }
  FakePeer peer(FakePeer::Mode::reply, FakePeer::answer(200, body));
  engine::Http http;
  device dev("short-array-publish");
  dev.record.userId = "usr0001234";
  apiClient api(http, dev, clientSettings("http://127.0.0.1:" + std::to_string(peer.port())));
  std::string seen;
  api.publishMap(
      writeDungeon(dev, "Short", "", false), [&](auto, auto) { seen = "success"; }, [&] { seen = "error"; },
      [&] { seen = "ngWord"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "error");
}

// The peer's certificate is not registered with this HTTP client, so the request fails during the
// TLS handshake. The caller sees an ordinary error, and the reason goes to the device's log.
TEST(Failures, AnUntrustedServerIsAFailedRequest) {
  TlsPeer peer("untrusted-server");
  ASSERT_NE(peer.port, 0);
  engine::Http http;
  device dev("untrusted");
  dev.record.userId = "usr0001234";
  apiClient api(http, dev, clientSettings(peer.url()));
  std::string seen;
  api.getDungeonList(
      "new", "", 1, [&](auto&) { seen = "success"; }, [&] { seen = "error"; }, [&] { seen = "notFound"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "error");
  EXPECT_NE(dev.lines.back().find("certificate"), std::string::npos) << dev.lines.back();
}
