/*
 * Checks how a player's record becomes stored text and comes back, when it reaches the disk, and
 * what happens to text that cannot be read. The fixture attaches an in-memory store and a settable
 * clock to the record's static state, so a test can compare what was set with what was flushed and
 * move time by hand. Reading undoes Base64, the cipher and the packing in turn, so the cipher keys
 * must be configured first. The last test works without the fixture: a child process saves to a
 * real preferences file and is killed while it does so.
 */
#include "data/savedata.h"

#include <filesystem>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "savedata_fixtures.h"

namespace zmk {
namespace {

using testing::memoryStore;

class SaveRecord : public ::testing::Test {
protected:
  static void SetUpTestSuite() { testing::useShippedKeys(); }
  void SetUp() override {
    savedata::attach(&store);
    // The lambda reads the fixture's own now, so a test moves time by assigning to that field. It
    // holds a pointer to the fixture and must not outlive it.
    savedata::setClock([this] { return now; });
  }
  // The store and the clock live in a fixture object that googletest destroys after each test, so
  // both are detached here. MyData is global and is emptied so that the next test does not inherit
  // it.
  void TearDown() override {
    savedata::attach(nullptr);
    savedata::setClock(nullptr);
    MyData = savedata();
  }

  // A record with every field away from its fresh value.
  static savedata filledIn() {
    savedata s = savedata::fresh();
    s.apiToken = "token-\xe3\x81\x82";
    s.userId = "usr000123";
    s.userName = "Mira the Builder";
    s.sword = 11;
    s.shield = 3;
    s.swordList[11] = true;
    s.shieldList[3] = true;
    s.setFlag(challengeFlag::starterParts);
    s.myBox[0] = "AbCdE1527695070";
    s.myBox[119] = "last";
    s.publishedBox[5] = "pub";
    s.myBoxMax = 40;
    s.publishedBoxMax = 30;
    // A narrowing to 32 bits would turn this value into 0, so the round trip also shows that the
    // list keeps wide numbers.
    s.cleardDungeon.add(int64_t{1} << 40);
    s.favoritDungeon.add(-7);
    s.serachHistory.add("#puzzle");
    s.serachHistory.add("@123");
    s.serachHistory.add("*4567");
    s.getParts(1065);
    s.gold = 123456;
    s.depositGold = 77;
    s.liketotal = 5;
    s.step = 9999;
    s.stepPower = 12;
    s.minetime = 1'700'000'000;
    s.mineRand = 3600;
    s.nextMineGold = 250;
    s.nowBody = 4;
    s.getBody(4);
    s.counter.set(counterSlot::clearRewards, ~uint64_t{0});
    return s;
  }

  memoryStore store;
  double now = 100;
};

TEST_F(SaveRecord, SurvivesARoundTrip) {
  savedata s = filledIn();
  auto text = s.toText();
  ASSERT_TRUE(text);
  auto back = savedata::fromText(*text);
  ASSERT_TRUE(back);
  // Comparing packed bytes covers each field that pack writes. A new field is covered too, as long
  // as filledIn gives it a value that differs from the fresh one.
  EXPECT_EQ(pack(*back), pack(s));
  EXPECT_EQ(back->userName, "Mira the Builder");
  EXPECT_EQ(back->counter[counterSlot::clearRewards], ~uint64_t{0});

  // And through the store, under its key, with the version beside it.
  ASSERT_TRUE(s.save(true));
  // save enciphers the record a second time, so this equality also requires that the same record
  // gives the same text under the same keys.
  EXPECT_EQ(store.onDisk.at("savedata"), *text);
  EXPECT_EQ(store.onDisk.at("saveversion"), "0");
  EXPECT_EQ(pack(savedata::load()), pack(s));
  EXPECT_EQ(pack(savedata::loadFromString(" " + *text + "\n")), pack(s));
}

// The third check runs with both flags set, which shows that LOCAL wins over DEBUG. The flags are
// global and have to be cleared at the end, because other tests look for the record under
// "savedata".
TEST_F(SaveRecord, KeyFollowsTheBuild) {
  EXPECT_EQ(savedata::getSaveDataKey(), "savedata");
  GM::DEBUG = true;
  EXPECT_EQ(savedata::getSaveDataKey(), "savedata_dev");
  GM::LOCAL = true;
  EXPECT_EQ(savedata::getSaveDataKey(), "savedata_local");
  GM::DEBUG = GM::LOCAL = false;
}

// Earlier records may lack the counters, have too few, or carry keys this build dropped.
TEST_F(SaveRecord, ReadsOlderRecords) {
  // Stands in for an earlier layout: it shares three field names with the record, adds two that
  // the record does not know, and leaves out the rest. Reading it must match fields by name, skip
  // the unknown ones and keep fresh values for the absent ones.
  struct older {
    std::string userName;
    int32_t gold = 0;
    List<int32_t> retiredList;
    std::string retiredText;
    List<uint64_t> counter;
    static constexpr auto fields() {
      return std::tuple{field("userName", &older::userName), field("gold", &older::gold),
                        field("retiredList", &older::retiredList), field("retiredText", &older::retiredText),
                        field("counter", &older::counter)};
    }
  };
  older o{"Old", 42, List<int32_t>({1, 2, 3}), "gone", List<uint64_t>({5, 6})};
  // Builds the stored form by hand in the order fromText undoes: pack, encipher, then Base64.
  auto toText = [](const older& record) { return base64::encode(*Crypt::AES::EncryptAESLocal(pack(record))); };

  auto back = savedata::fromText(toText(o));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->userName, "Old");
  EXPECT_EQ(back->gold, 42);
  // Two stored counters are padded to the full count. The values 5 and 6 keep their positions and
  // the added slots are 0.
  ASSERT_EQ(back->counter.size(), counterSlot::count);
  EXPECT_EQ(back->counter[0], 5u);
  EXPECT_EQ(back->counter[1], 6u);
  EXPECT_EQ(back->counter[19], 0u);
  EXPECT_EQ(back->myBox.size(), savedata::boxSlots);
  EXPECT_EQ(back->swordList.size(), savedata::equipmentKinds);

  o.counter = List<uint64_t>();
  back = savedata::fromText(toText(o));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->counter.size(), counterSlot::count);
}

// Gold is held between 0 and 999,999,999. The cases include sums that do not fit 32 bits:
// INT32_MIN less INT32_MAX is -4,294,967,295, which has to end at 0 and not wrap round.
TEST_F(SaveRecord, GoldStaysInItsRange) {
  struct {
    int32_t gold;
    int64_t change;  // given, or taken when negative
    int32_t after;
  } cases[] = {
      {999'999'800, 500, 999'999'999},
      {999'999'999, INT32_MAX, 999'999'999},
      {1000, int64_t{INT32_MAX} * 4, 999'999'999},
      {200, -300, 0},
      {INT32_MIN, -INT32_MAX, 0},
  };
  for (const auto& c : cases) {
    savedata s = savedata::fresh();
    s.gold = c.gold;
    if (c.change >= 0)
      s.getGold(c.change);
    else
      s.reduceGold(-c.change);
    EXPECT_EQ(s.gold, c.after) << c.gold << " " << c.change;
    // The counter takes the amount offered, not the amount credited: at 999,999,800 a gift of 500
    // raises the gold by 199 but the counter by 500. Spending leaves it at 0.
    EXPECT_EQ(s.counter[counterSlot::goldReceived], static_cast<uint64_t>(std::max<int64_t>(c.change, 0)));
  }
}

// Bits and flags are numbered from 1. In a 64-bit counter, number 64 is the top bit and 65 comes
// round to number 1. In the 32-bit challengeMode, 35 comes round to 3, whose bit has the value 4,
// and 32 is the sign bit, so setting it makes the field negative.
TEST_F(SaveRecord, FlagsAndBits) {
  savedata s = savedata::fresh();
  s.setBitFlag(counterSlot::clearRewards, 1);
  EXPECT_EQ(s.counter[counterSlot::clearRewards], 1u);
  s.setBitFlag(counterSlot::clearRewards, 64);
  EXPECT_EQ(s.counter[counterSlot::clearRewards], (uint64_t{1} << 63) | 1u);
  EXPECT_TRUE(s.checkBitFlag(counterSlot::clearRewards, 65));  // numbers wrap
  EXPECT_FALSE(s.checkBitFlag(counterSlot::clearRewards, 2));
  s.setBitFlag(25, 1);  // no such slot: nothing happens
  EXPECT_FALSE(s.checkBitFlag(25, 1));

  EXPECT_FALSE(s.checkFlag(challengeFlag::starterParts));
  s.setFlag(challengeFlag::starterParts);
  EXPECT_EQ(s.challengeMode, 4);
  EXPECT_TRUE(s.checkFlag(35));
  s.setFlag(32);
  EXPECT_LT(s.challengeMode, 0);

  s.getParts(1060);
  s.getParts(1060);
  EXPECT_EQ(s.myParts.size(), 1u);
  EXPECT_TRUE(s.checkParts(1060));
  EXPECT_FALSE(s.checkParts(1061));

  s.myBox[3] = "a";
  s.myBox[200] = "beyond the used slots";
  EXPECT_EQ(s.myBoxCount(), 1);
  EXPECT_EQ(s.getPublishedBoxCount(), 0);
}

// Medal values 1, 3 and 5 each take a tenth per step off the rate, so 3 gives 0.7. The value 7
// does not continue the series and falls back to the full price.
TEST_F(SaveRecord, PlayPriceFollowsTheStepMedal) {
  MyData = savedata::fresh();
  for (auto [medal, rate] : {std::pair{0u, 1.0f}, {1u, 0.9f}, {3u, 0.7f}, {5u, 0.5f}, {7u, 1.0f}}) {
    MyData.counter.set(counterSlot::stepMedal, medal);
    EXPECT_FLOAT_EQ(MyData.getPlayGoldRate(), rate) << medal;
  }
}

// The tail after "usr" is parsed as a whole 32-bit number and printed again, which drops leading
// zeros and a plus sign. Anything left over, a space, a double sign or a value above 2,147,483,647
// gives no id.
TEST_F(SaveRecord, MyIdIsTheDecimalTail) {
  struct {
    const char* userId;
    std::optional<std::string> id;
  } cases[] = {
      {"", std::nullopt},
      {"usr", std::nullopt},
      {"usr000123", "123"},
      {"usr-05", "-5"},
      {"usr+7", "7"},
      {"usrabc", std::nullopt},
      {"usr12x", std::nullopt},
      {"usr 12", std::nullopt},
      {"usr2147483647", "2147483647"},
      {"usr2147483648", std::nullopt},
      {"usr+-5", std::nullopt},
  };
  for (const auto& c : cases) {
    savedata s = savedata::fresh();
    s.userId = c.userId;
    EXPECT_EQ(s.getMyID(), c.id) << c.userId;
  }
}

// save puts the text in the store at each call, but its result tells whether the disk was written.
// Six seconds after the load a write goes through; one second after that write the next is held
// back, unless save(true) forces it.
TEST_F(SaveRecord, DiskWritesAreThrottled) {
  savedata::load();  // at 100
  savedata s = savedata::fresh();
  now = 106;
  EXPECT_TRUE(s.save());
  s.gold = 5;
  now = 107;
  EXPECT_FALSE(s.save());
  EXPECT_EQ(store.flushes, 1);
  EXPECT_EQ(savedata::fromText(store.values.at("savedata"))->gold, 5);  // the store is current
  EXPECT_NE(store.onDisk.at("savedata"), store.values.at("savedata"));
  EXPECT_TRUE(s.save(true));
  EXPECT_EQ(store.onDisk, store.values);

  // A failed write is tried again at the next save.
  store.failFlush = true;
  now = 120;
  // A failed flush must not count as a write: one second later the save goes through, where a wait
  // counted from 120 would have held it back.
  EXPECT_FALSE(s.save());
  store.failFlush = false;
  now = 121;
  EXPECT_TRUE(s.save());
}

TEST_F(SaveRecord, UnreadableTextIsKeptAsideBeforeStartingAfresh) {
  store.setString("savedata", "not Base64 at all!");
  savedata s = savedata::load();
  EXPECT_EQ(pack(s), pack(savedata::fresh()));
  EXPECT_EQ(s.gold, 1000);
  EXPECT_FALSE(store.has("savedata"));
  std::vector<std::string> aside;
  for (const auto& [key, value] : store.onDisk)
    if (key.starts_with("savedata_unreadable_")) aside.push_back(value);
  EXPECT_EQ(aside, std::vector<std::string>{"not Base64 at all!"});  // and on disk already

  // A second one does not push the first aside.
  store.setString("savedata", "again");
  // The fixture's clock still reads 100, as at the first load, so the two kept texts need keys
  // that differ by more than that time.
  savedata::load();
  int kept = 0;
  for (const auto& [key, value] : store.values) kept += key.starts_with("savedata_unreadable_");
  EXPECT_EQ(kept, 2);
}

TEST_F(SaveRecord, TransferredTextThatFailsDeletesNothing) {
  ASSERT_TRUE(filledIn().save(true));
  auto before = store.values;
  // loadFromString is given text from outside the store, so a failure returns a fresh record and
  // leaves the stored one as it was. Only load moves the stored text aside.
  EXPECT_EQ(pack(savedata::loadFromString("@@@@")), pack(savedata::fresh()));
  EXPECT_EQ(store.values, before);
}

// Seeded mutations of a real record, before and after enciphering: each is read or
// refused, a refused one is kept aside, and a record that is read is whole.
TEST_F(SaveRecord, MutatedTextIsReadOrRefusedCleanly) {
  bytes plain = pack(filledIn());
  std::string good = *filledIn().toText();
  // The fixed seed repeats the same mutations on each run with one standard library. Another
  // library may draw differently from the distribution, so the totals at the end are loose bounds.
  std::mt19937 random(20261229);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  int read = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::string text;
    if (round % 3 == 2) {  // the Base64 text itself
      text = good;
      if (round % 2)
        text[pick(text.size())] = "A+/=z9"[pick(6)];
      else
        text.resize(pick(text.size()));
    } else {
      bytes b = plain;
      switch (pick(4)) {
        case 0:
          // The mask is between 1 and 255, never 0, so the byte is sure to change.
          b[pick(b.size())] ^= static_cast<uint8_t>(1 + pick(255));
          break;
        case 1:
          b.resize(pick(b.size()));
          break;
        case 2: {  // a huge count where a header stands
          // Leaving five bytes off the range keeps at + 2 inside the buffer.
          size_t at = pick(b.size() - 5);
          b[at] = "\xdd\xdf\xdb"[pick(3)];
          b[at + 1] = b[at + 2] = 0x7f;
          break;
        }
        default:
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(pick(b.size())), 64, 0x91);  // deep nesting
      }
      text = base64::encode(*Crypt::AES::EncryptAESLocal(b));
    }
    // Assigning in place keeps the attached pointer valid and also empties onDisk, so a text kept
    // aside in an earlier round cannot satisfy this round's search.
    store = memoryStore();
    store.setString("savedata", text);
    savedata s = savedata::load();
    if (store.has("savedata")) {
      ++read;
      EXPECT_GE(s.counter.size(), counterSlot::count);
      EXPECT_GE(s.myBox.size(), savedata::boxSlots);
      EXPECT_GE(s.shieldList.size(), savedata::equipmentKinds);
    } else {
      ++refused;
      EXPECT_EQ(pack(s), pack(savedata::fresh()));
      auto kept = std::find_if(store.onDisk.begin(), store.onDisk.end(),
                               [](const auto& kv) { return kv.first.starts_with("savedata_unreadable_"); });
      ASSERT_NE(kept, store.onDisk.end());
      EXPECT_EQ(kept->second, text);
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 300);
}

// A child saves in a loop, each save written to disk at once, and is killed at random
// moments: the file always holds one whole record, never older than the last one seen.
TEST(SaveRecordOnDisk, KilledWhileSavingLeavesTheOldOrTheNew) {
  testing::useShippedKeys();
  auto folder = std::filesystem::temp_directory_path() / fmt::format("zmk-save-{}", ::getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "preferences.json").string();
  std::mt19937 random(7);
  int32_t lastSeen = -1, progressed = 0;
  for (int kill = 0; kill < 25; ++kill) {
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block, so it cannot run on into the parent's checks. Its
    // attached store stays in its own copy of the process.
    if (child == 0) {
      engine::Preferences preferences(path);
      preferencesOf store(preferences);
      savedata::attach(&store);
      savedata s = savedata::load();
      for (bool first = true;; first = false) {
        s.getGold(1);
        s.serachHistory.add(fmt::format("search {}", s.gold));  // the record grows as it goes
        if (s.serachHistory.size() > 30) s.serachHistory.removeAt(0);
        s.save(true);
        if (first) (void)!::write(saved[1], "s", 1);
      }
    }
    // The kill comes at a random moment after the first save, however slow the child runs.
    ::close(saved[1]);
    char ignored;
    // The parent has closed its write end, so a child that dies early makes read return 0 instead
    // of blocking for good.
    ASSERT_EQ(::read(saved[0], &ignored, 1), 1) << "the child died before its first save";
    ::close(saved[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 30000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child to end ensures that nothing still writes to the file when it is opened
    // below.
    ASSERT_EQ(waitpid(child, &status, 0), child);

    engine::Preferences store(path);
    ASSERT_FALSE(std::filesystem::exists(path + ".corrupt")) << "after kill " << kill;
    if (!store.has("savedata")) {
      EXPECT_EQ(lastSeen, -1) << "the record vanished after kill " << kill;
      continue;
    }
    auto s = savedata::fromText(store.getString("savedata"));
    ASSERT_TRUE(s) << "after kill " << kill;
    EXPECT_GE(s->gold, lastSeen);
    progressed += s->gold > lastSeen;
    lastSeen = s->gold;
    EXPECT_EQ(engine::files::readText(path)->find("savedata_unreadable_"), std::string::npos);
  }
  // The first child starts from 1000 gold and has saved at least 1001 before it can be killed.
  // Each later child adds to what it loaded, so all 25 rounds must show more gold than the round
  // before.
  EXPECT_EQ(progressed, 25);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zmk
