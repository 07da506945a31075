// The client's view of the running game: settings, and the player record in a transfer.
#include "server/gameHost.h"

#include <gtest/gtest.h>

#include "data/savedata.h"
#include "host.h"

namespace {

// A preference store in memory that counts its flushes.
struct memoryStore final : zmk::preferenceStore {
  // The transparent comparator lets find take a string_view directly; the writing methods and
  // erase build a std::string key.
  std::map<std::string, std::string, std::less<>> values;
  int flushes = 0;
  bool has(std::string_view key) const override { return values.find(key) != values.end(); }
  std::string getString(std::string_view key) const override {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
  void setString(std::string_view key, std::string value) override { values[std::string(key)] = std::move(value); }
  // Stored as decimal text, so getString returns 777 as "777".
  void setInt(std::string_view key, int value) override { values[std::string(key)] = std::to_string(value); }
  void remove(std::string_view key) override { values.erase(std::string(key)); }
  // Counts the call and reports success, since the raised count is above zero.
  bool flush() override { return ++flushes > 0; }
};

}  // namespace

TEST(GameHost, ReadsTheClientSettingsFromTheBuildSettings) {
  std::string error;
  auto settings = zmk::gameHost::settingsFrom(testing::net::buildSettings(), error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->serverUrlProd, "http://127.0.0.1:31111");
  EXPECT_EQ(settings->tokenPrefix.size(), 7u);
  // A copy, because buildSettings hands out one object shared by the whole program.
  nlohmann::json broken = testing::net::buildSettings();
  broken["tokenSuffix"] = "short";
  EXPECT_FALSE(zmk::gameHost::settingsFrom(broken, error));
  EXPECT_NE(error.find("tokenSuffix"), std::string::npos);
}

TEST(GameHost, ARestoredRecordKeepsThisDevicesTokenAndAnUnreadableOneChangesNothing) {
  testing::net::buildSettings();
  memoryStore store;
  // The store is a local object, so the test detaches it at the end, before it is destroyed.
  zmk::savedata::attach(&store);
  zmk::gameHost host;

  zmk::MyData = zmk::savedata::fresh();
  zmk::MyData.userId = "usr0000001";
  zmk::MyData.gold = 777;
  std::string sent = host.savedRecordText();
  EXPECT_GT(store.flushes, 0);

  // The global record now plays a second device, with its own id and token. The text saved above
  // comes from the first one, so 777 gold can be here later only through the restore.
  zmk::MyData = zmk::savedata::fresh();
  zmk::MyData.userId = "usr0000002";
  zmk::MyData.apiToken = "this device";
  // Bad text is tried first, while the second device's record is still in place to show that
  // nothing changed.
  EXPECT_FALSE(host.canReadRecord("not a record"));
  EXPECT_FALSE(host.restoreRecord("not a record"));
  EXPECT_EQ(zmk::MyData.userId, "usr0000002");

  ASSERT_TRUE(host.canReadRecord(sent));
  ASSERT_TRUE(host.restoreRecord(sent));
  EXPECT_EQ(zmk::MyData.userId, "usr0000001");
  EXPECT_EQ(zmk::MyData.gold, 777);
  EXPECT_EQ(zmk::MyData.apiToken, zmk::optionalText("this device"));

  host.resetRecord();
  EXPECT_TRUE(zmk::MyData.userId.empty());
  // A missing token and an empty one both count as reset.
  EXPECT_FALSE(zmk::MyData.apiToken && !zmk::MyData.apiToken->empty());
  zmk::savedata::attach(nullptr);
}
