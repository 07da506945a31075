// Players against the real local server over a socket.
#include <gtest/gtest.h>

#include "server/reply.h"
#include "host.h"

using namespace testing::net;
using zmk::apiClient;

namespace {

// One device with its client, all on one shared engine HTTP client.
struct player {
  player(engine::Http& http, const std::string& name, const std::string& base)
      : dev(name), api(http, dev, clientSettings(base)) {}
  // Declared before api, which is built with a reference to it and must be destroyed first.
  device dev;
  apiClient api;
};

// Gives every test its own server, data folder and HTTP client. A test joins players, starts calls
// whose callbacks set a local flag or value, and then polls until that has happened.
class Journey : public ::testing::Test {
protected:
  // The running test's name becomes the folder name, which keeps the tests' server data apart.
  Journey() : server(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  // Polls until the flag is set; fails the test when it never is.
  void await(const bool& flag, double seconds = 10.0) {
    // The flag is taken by reference because callbacks change it while polling. A failed assertion
    // leaves this helper alone; the test that called it goes on.
    ASSERT_TRUE(pumpUntil(
        http, [&] { return flag; }, seconds));
  }
  // Polls until nothing is in flight.
  void settle() {
    // Needed after calls such as sendPlayResult and postDyingMessage, which are given no callback
    // to wait on.
    ASSERT_TRUE(pumpUntil(http, [&] { return http.pending() == 0; }));
  }

  // Creates a device and has the server register an account for it. The player uses the fixture's
  // HTTP client and must not outlive it, which holds for pointers kept local to a test.
  std::unique_ptr<player> join(const std::string& name) {
    auto p = std::make_unique<player>(
        http, std::string(name) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name(), server.base());
    bool ended = false;
    p->api.getUserIdAndToken([&] { ended = true; });
    await(ended);
    EXPECT_TRUE(p->api.haveUserId());
    return p;
  }

  // Declared before http, so the client and its open exchanges are gone before the server is.
  localServer server;
  engine::Http http;
};

}  // namespace

// Follows one dungeon through its life: Alice publishes it, Bob finds, downloads, plays and rates
// it, Alice collects the gold and finally withdraws the dungeon. The steps build on each other, as
// the counts and balances expected later come from the plays sent earlier.
TEST_F(Journey, PublishFindPlayRateAndBankTheGold) {
  auto alice = join("alice");
  auto bob = join("bob");
  EXPECT_TRUE(alice->dev.userId().starts_with("usr"));
  EXPECT_EQ(alice->dev.userId().size(), 10u);
  EXPECT_NE(alice->dev.userId(), bob->dev.userId());

  bool named = false;
  alice->api.saveUserName(
      "Alice", [&] { named = true; }, [] { FAIL() << "refused"; }, [] { FAIL() << "error"; });
  await(named);

  // Alice publishes.
  std::string folder = writeDungeon(alice->dev, "Lever Hall", "pull #lever then #run", true);
  int64_t id = 0;
  bool published = false;
  alice->api.publishMap(
      folder,
      [&](int64_t newId, int64_t date) {
        id = newId;
        published = date > 0;
      },
      [] { FAIL() << "error"; }, [] { FAIL() << "ng word"; });
  await(published);
  ASSERT_GT(id, 0);
  // Cards and searches show the owner as a plain number: usr0000012 becomes 12, because the prefix
  // is cut off and the conversion drops the leading zeros.
  std::string aliceNumber = std::to_string(std::stoll(alice->dev.userId().substr(3)));

  // Bob lists and searches.
  auto listing = [&](const std::string& kind, const std::string& target) {
    // Empty means that nothing was found. An error is recorded with ADD_FAILURE because FAIL would
    // return before done is set, and the wait would then run to its limit.
    std::optional<zmk::searchList> got;
    bool done = false;
    bob->api.getDungeonList(
        kind, target, 0,
        [&](const zmk::searchList& l) {
          got = l;
          done = true;
        },
        [&] {
          ADD_FAILURE() << "error";
          done = true;
        },
        [&] { done = true; });
    await(done);
    return got;
  };
  auto fresh = listing("new", "");
  ASSERT_TRUE(fresh);
  ASSERT_EQ(fresh->cards.size(), 1u);
  // The listing asked for page 0, and the answer calls its first page 1.
  EXPECT_EQ(fresh->currentPage, 1);
  EXPECT_EQ(fresh->extCards.size(), 1u);
  const zmk::dungeonCard& card = fresh->cards[0];
  EXPECT_EQ(card.id, id);
  EXPECT_EQ(card.name, "Lever Hall");
  EXPECT_EQ(card.userName, "Alice");
  EXPECT_EQ(card.userID, aliceNumber);
  EXPECT_EQ(card.getName(), std::to_string(id));
  // Each target reaches the same dungeon by another route: the tag with and without its hash, part
  // of the name in other letter case, the owner's number after @, and the dungeon's id after *.
  for (std::string target :
       std::vector<std::string>{"#lever", "lever", "HALL", "@" + aliceNumber, "*" + std::to_string(id)})
    EXPECT_TRUE(listing("search", target)) << target;
  // An unused tag, an owner who has published nothing and an unused id.
  for (std::string target :
       std::vector<std::string>{"#nothing", "@" + std::to_string(std::stoll(bob->dev.userId().substr(3))), "*999999"})
    EXPECT_FALSE(listing("search", target)) << target;

  // Bob downloads it: every file arrives, the card named after its id.
  bool downloaded = false;
  bob->api.getDungeon(
      id, true, [&] { downloaded = true; }, [] { FAIL() << "download"; });
  await(downloaded);
  std::string cache = bob->dev.downloadCacheFolder() + "/" + std::to_string(id);
  for (const char* f : {"card.bin", "map.bin", "mapData.bin", "thumb.png"})
    EXPECT_TRUE(engine::files::exists(cache + "/" + f)) << f;
  // The stored card is sealed with the local form of the cipher, so it is opened the same way
  // before its id is compared.
  auto stored =
      zmk::unpack<zmk::dungeonCard>(*zmk::Crypt::AES::DecryptAESLocal(*engine::files::read(cache + "/card.bin")));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->id, id);
  EXPECT_EQ(engine::files::readText(cache + "/thumb.png"),
            engine::files::readText(alice->dev.dungeonFolder() + "/" + folder + "/thumb.png"));

  // Bob clears it, rates it and leaves a message.
  bob->api.sendPlayResult(id, 2, 12.5f);
  bool starred = false;
  bob->api.setStar(id, 4, [&] { starred = true; });
  bob->api.postDyingMessage(id, "look left", 2, 3);
  await(starred);
  settle();

  std::optional<zmk::dungeonCard> counted;
  bob->api.loadCard(
      id, [&](const zmk::dungeonCard& c) { counted = c; }, [] { FAIL() << "load"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return counted.has_value(); }));
  EXPECT_EQ(counted->playCount, 1);
  EXPECT_EQ(counted->clearCount, 1);
  // The time sent as 12.5 comes back as the whole number 1250, a hundred times as large. With a
  // single clear, the average and the first time are equal.
  EXPECT_EQ(counted->avaragePlayTime, 1250);
  EXPECT_EQ(counted->firstPlayTime, 1250);
  EXPECT_FLOAT_EQ(counted->star, 4.f);

  bool listed = false;
  bob->api.getFirsterList(
      id,
      [&](const zmk::List<zmk::firster>& l) {
        // A failed assertion returns from the callback alone. The flag then stays false, so the
        // await below fails as well.
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].playTime, 1250);
        EXPECT_EQ(l[0].userID, std::to_string(std::stoll(bob->dev.userId().substr(3))));
        listed = true;
      },
      [] { FAIL() << "not found"; }, [] { FAIL() << "error"; });
  await(listed);
  bool graves = false;
  bob->api.getDyingMessage(
      id,
      [&](const zmk::List<zmk::dyingMessageData>& l) {
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].message, "look left");
        EXPECT_EQ(l[0].x, 2);
        graves = true;
      },
      [] { FAIL() << "error"; });
  await(graves);

  // Alice finds the gold in the bank and withdraws it once.
  bool balance = false;
  alice->api.getDepositGold([&] { balance = true; }, [] { FAIL() << "error"; });
  await(balance);
  // One clear has earned the owner 10 gold.
  EXPECT_EQ(alice->dev.record.depositGold, 10);
  std::optional<zmk::deposit> bank;
  alice->api.getDepositList([&](const zmk::deposit& d) { bank = d; }, [] { FAIL() << "error"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return bank.has_value(); }));
  EXPECT_EQ(bank->totalGold, 10);
  ASSERT_EQ(bank->depositList.size(), 1u);
  EXPECT_EQ(bank->depositList[0].clearCount, 1);

  bool withdrawn = false;
  // The withdrawal names the lastId of the list fetched just before, so the bank has to be read
  // first.
  alice->api.withdrawAll(
      bank->lastId, [&] { withdrawn = true; }, [] { FAIL() << "error"; });
  await(withdrawn);
  balance = false;
  alice->api.getDepositGold([&] { balance = true; }, [] { FAIL() << "error"; });
  await(balance);
  EXPECT_EQ(alice->dev.record.depositGold, 0);

  // A later clear earns again; its key works once, so a second use takes nothing.
  bob->api.sendPlayResult(id, 2, 11.f);
  settle();
  balance = false;
  alice->api.getDepositGold([&] { balance = true; }, [] { FAIL() << "error"; });
  await(balance);
  EXPECT_EQ(alice->dev.record.depositGold, 10);
  std::string key;
  // The key is fetched and used through raw requests because the test must hold on to it and send
  // it twice, which withdrawAll gives no way to do.
  engine::HttpForm keyForm;
  keyForm.addText("last_id", "999999");
  http.send(alice->api.getPostRequest("/Api/User/withdrawAllKey", keyForm),
            [&](const engine::HttpResponse& r) { key = r.body; });
  ASSERT_TRUE(pumpUntil(http, [&] { return !key.empty(); }));
  ASSERT_EQ(key.size(), 10u);
  std::vector<std::string> answers;
  for (int i = 0; i < 2; ++i) {
    engine::HttpForm use;
    use.addText("key", key);
    http.send(alice->api.getPostRequest("/Api/User/withdrawAll", use),
              [&](const engine::HttpResponse& r) { answers.push_back(r.body); });
    // Waiting for each answer before sending the next keeps the order certain: the first use is
    // accepted with 1, the second gets 0.
    ASSERT_TRUE(pumpUntil(http, [&] { return answers.size() == size_t(i + 1); }));
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "0"}));
  balance = false;
  alice->api.getDepositGold([&] { balance = true; }, [] { FAIL() << "error"; });
  await(balance);
  EXPECT_EQ(alice->dev.record.depositGold, 0);

  // Only the owner withdraws a dungeon.
  bool refused = false, ended = false;
  // Bob's attempt must end in the error callback, and it comes first, while the dungeon still
  // exists.
  bob->api.terminateMap(
      id, [] { FAIL() << "not the owner"; }, [&] { refused = true; });
  await(refused);
  alice->api.terminateMap(
      id, [&] { ended = true; }, [] { FAIL() << "error"; });
  await(ended);
  EXPECT_FALSE(listing("new", ""));
}

// Moves Alice's account to another device by a transfer key. One device that cannot read the
// record tries first, then Carol's succeeds, and a last attempt shows that the key works for one
// restore.
TEST_F(Journey, ATransferBetweenTwoDataFoldersArrivesWhole) {
  auto alice = join("alice");
  std::string folder = writeDungeon(alice->dev, "Travelling", "", false);
  engine::files::makeDirectories(alice->dev.dungeonFolder() + "/broken");  // no card, no map: stays behind
  // The length counts five letters, the zero byte and two more letters, so the zero has to survive
  // the transfer too.
  ASSERT_TRUE(engine::files::replace(alice->dev.root + "/playdata.db", std::string("plays\0db", 8)));
  ASSERT_TRUE(engine::files::replace(alice->dev.root + "/flag.db", std::string("flags")));
  alice->dev.record.userName = "Alice";
  alice->dev.record.gold = 4321;
  // The folder's content and the user id are kept now because a successful setMigration clears
  // both from this device.
  auto sent = snapshot(alice->dev.dungeonFolder() + "/" + folder);
  std::string aliceId = alice->dev.userId();

  std::string key;
  std::vector<std::pair<int, int>> progress;
  int total = 0;
  alice->api.setMigration([&](int32_t t) { total = t; }, [&](int32_t n, int32_t t) { progress.emplace_back(n, t); },
                          [&](const std::string& k) { key = k; }, [] { FAIL() << "error"; });
  ASSERT_TRUE(pumpUntil(http, [&] { return !key.empty(); }));
  EXPECT_EQ(total, 3);
  // The last progress report must reach the total announced at the start.
  EXPECT_EQ(progress.back(), std::make_pair(3, 3));
  EXPECT_EQ(key.size(), 5u);
  EXPECT_TRUE(engine::files::list(alice->dev.dungeonFolder()).empty());
  EXPECT_FALSE(engine::files::exists(alice->dev.root + "/playdata.db"));
  EXPECT_TRUE(alice->dev.userId().empty());
  // The log may contain neither the key, which opens the account to whoever has it, nor the saved
  // record, recognised by its field name userId.
  for (const std::string& line : alice->dev.lines) {
    EXPECT_EQ(line.find(key), std::string::npos) << line;
    EXPECT_EQ(line.find("userId"), std::string::npos) << line;  // the record text
  }

  // A device that cannot read the transferred record confirms nothing and changes nothing.
  auto dora = join("dora");
  dora->dev.readsRecords = false;
  writeDungeon(dora->dev, "Doras own", "", false);
  auto doraBefore = snapshot(dora->dev.dungeonFolder());
  std::string doraId = dora->dev.userId();
  bool refused = false;
  // The refusal must come through the error callback and must not use up the key, since Carol
  // restores with the same one below.
  dora->api.setRestore(
      aliceId, key, [](int32_t) {}, [](int32_t, int32_t) {}, [] { FAIL() << "restored"; }, [] { FAIL() << "no match"; },
      [&] { refused = true; });
  await(refused);
  EXPECT_EQ(snapshot(dora->dev.dungeonFolder()), doraBefore);
  EXPECT_EQ(dora->dev.userId(), doraId);

  auto carol = join("carol");
  // Kept for comparison: the restore replaces Carol's user id with Alice's, but her device goes on
  // with its own token.
  std::string carolToken = carol->dev.apiToken();
  bool restored = false;
  carol->api.setRestore(
      aliceId, key, [](int32_t) {}, [](int32_t, int32_t) {}, [&] { restored = true; }, [] { FAIL() << "no match"; },
      [] { FAIL() << "error"; });
  await(restored);
  EXPECT_EQ(snapshot(carol->dev.dungeonFolder() + "/" + folder), sent);
  EXPECT_EQ(engine::files::readText(carol->dev.root + "/playdata.db"), std::string("plays\0db", 8));
  EXPECT_EQ(engine::files::readText(carol->dev.root + "/flag.db"), "flags");
  EXPECT_EQ(carol->dev.userId(), aliceId);
  EXPECT_EQ(carol->dev.apiToken(), carolToken);
  EXPECT_EQ(carol->dev.record.gold, 4321);
  // The transferred record must not be left lying in the restore folder.
  EXPECT_FALSE(engine::files::exists(carol->dev.restoreFolder() + "/user"));
  for (const std::string& line : carol->dev.lines)
    for (const std::string& secret : {key, carolToken, std::string("userId")})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;

  // The restored account works here, and the key is spent.
  bool works = false;
  // Shows that the server now accepts Carol's token together with Alice's id.
  carol->api.getDepositGold([&] { works = true; }, [] { FAIL() << "refused"; });
  await(works);
  bool again = false;
  // A spent key ends in the no-match callback, not in the error one.
  carol->api.setRestore(
      aliceId, key, [](int32_t) {}, [](int32_t, int32_t) {}, [] { FAIL() << "twice"; }, [&] { again = true; },
      [] { FAIL() << "error"; });
  await(again);
}

TEST_F(Journey, DataOutlivesARestartAndWrongTokensAreRefused) {
  auto alice = join("alice");
  bool named = false;
  alice->api.saveUserName(
      "Alice", [&] { named = true; }, [] {}, [] {});
  await(named);
  // The restarted server gets the same data folder and tries the same port first, so Alice's
  // client can keep its address and must still be known.
  server.stop();
  server.start();
  bool balance = false;
  alice->api.getDepositGold([&] { balance = true; }, [] { FAIL() << "lost the account"; });
  await(balance);

  alice->dev.record.apiToken = "forged";
  std::optional<engine::HttpResponse> answer;
  // A raw request, because the status code itself is checked and the client's own call would
  // report no more than an error.
  http.send(alice->api.getGetRequest("/Api/User/getDepositGold"), [&](const engine::HttpResponse& r) { answer = r; });
  ASSERT_TRUE(pumpUntil(http, [&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, 401);
}

TEST_F(Journey, RankingsNewsPresentsAndRemovedIdsComeFromStoredState) {
  auto alice = join("alice");
  auto bob = join("bob");
  bool named = false;
  alice->api.saveUserName(
      "Alice", [&] { named = true; }, [] {}, [] {});
  await(named);
  std::vector<int64_t> ids;
  // Both calls start without waiting in between, so ids holds them in the order of the answers.
  // The checks below do not depend on which name got which id.
  for (const char* name : {"One", "Two"})
    alice->api.publishMap(
        writeDungeon(alice->dev, name, "", false), [&](int64_t id, int64_t) { ids.push_back(id); }, [] { FAIL(); },
        [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return ids.size() == 2; }));
  // The plays reach different dungeons of the same owner, one as a clear worth 10 gold and one as
  // a death worth 2, which makes the 12 in the gold ranking.
  bob->api.sendPlayResult(ids[0], 2, 30.f);
  bob->api.sendPlayResult(ids[1], 1, 5.f);
  settle();

  // Not found and error both give an empty result here, so an empty ranking does not tell which of
  // the two occurred.
  auto rank = [&](int tab, int kind) {
    std::optional<zmk::ranking> got;
    bool done = false;
    bob->api.getRanking(
        tab, kind,
        [&](const zmk::ranking& r) {
          got = r;
          done = true;
        },
        [&] { done = true; }, [&] { done = true; });
    await(done);
    return got;
  };
  auto gold = rank(0, 2);
  ASSERT_TRUE(gold);
  ASSERT_EQ(gold->ranklist.size(), 1u);
  EXPECT_EQ(gold->ranklist[0].name, "Alice");
  EXPECT_EQ(gold->ranklist[0].score, 12);  // a clear and a death
  // Bob owns no dungeon that earned gold, so he has no place in this list; in the clears ranking
  // below he comes first with one.
  EXPECT_EQ(gold->myRank, 0);
  auto clears = rank(1, 0);
  ASSERT_TRUE(clears);
  EXPECT_EQ(clears->myRank, 1);
  EXPECT_EQ(clears->score, 1);
  EXPECT_FALSE(rank(1, 1));  // nobody cleared anything last week

  // The server is already running, so it has to pick up this file and the presents without a
  // restart.
  ASSERT_TRUE(engine::files::replace(server.data + "/news.json",
                                     std::string(R"([{"id": 3, "onetime": true, "text": "Hello|World", "date": 0}])")));
  ASSERT_TRUE(
      engine::files::replace(server.data + "/presents.json",
                             std::string(R"([{"description": "Old", "presents": [{"id": 1, "kind": 0, "data": 50}]},
                      {"description": "New", "presents": [{"id": 9, "kind": 2, "data": 1003}]}])")));
  // With 5 as the last present received, the one with id 1 is held back and the one with id 9 is
  // delivered. Its id is a number in the file and text on the client.
  bob->dev.record.lastPresent = 5;
  std::optional<zmk::List<zmk::news>> newsList;
  bob->api.getNews([&](auto& l) { newsList = l; }, [] { FAIL(); });
  std::optional<zmk::List<zmk::presentData>> presents;
  bob->api.getPresents([&](auto& l) { presents = l; }, [] { FAIL(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return newsList && presents; }));
  ASSERT_EQ(newsList->size(), 1u);
  EXPECT_EQ((*newsList)[0].text, "Hello|World");
  EXPECT_TRUE((*newsList)[0].onetime);
  ASSERT_EQ(presents->size(), 1u);
  EXPECT_EQ((*presents)[0].description, "New");
  EXPECT_EQ((*presents)[0].presentlist[0].id, "9");

  bool ended = false;
  alice->api.terminateMap(
      ids[1], [&] { ended = true; }, [] { FAIL(); });
  await(ended);
  std::optional<std::vector<int64_t>> removed;
  // Both ids are asked about, and the answer must name just the one that was withdrawn.
  alice->api.getDeletedDungeon(ids, [&](auto& l) { removed = l.items(); });
  ASSERT_TRUE(pumpUntil(http, [&] { return removed.has_value(); }));
  EXPECT_EQ(*removed, std::vector<int64_t>{ids[1]});
}
