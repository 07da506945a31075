/*
 * Runs the local SQLite databases on real files, with a new temporary folder for every test. The
 * fixture stores that folder in the static GM::dataFolder, where the database classes look for
 * their files, so it has to be set before one of them is used. Tests go through the public
 * methods, and raw SQL plants or adds rows that those methods would not write. The later tests
 * break the table, the file or the folder and expect the answers an absent row would give.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/localdb.h"
#include "data/timeUtil.h"

namespace zmk {
namespace {

namespace fs = std::filesystem;

class LocalDatabases : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart, and the counter does so
    // for the tests within one program.
    folder = fs::temp_directory_path() / fmt::format("zmk-db-{}-{}", ::getpid(), counter++);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // This static outlives the test. The next SetUp overwrites it, even after a test that pointed
    // it somewhere else.
    GM::dataFolder = folder.string();
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs SQL on a file directly, as another program would.
  void raw(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates a file that does not exist yet, so a test can use raw to plant a table before
    // the database class first opens the file.
    ASSERT_EQ(sqlite3_open((folder / file).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  fs::path folder;
  // Static because gtest builds a new fixture object for every test; an ordinary member would
  // start at 0 each time.
  static inline int counter = 0;
};

TEST_F(LocalDatabases, FirstUseBuildsEachFileFromItsSchema) {
  EXPECT_EQ(connectDB().countClear(), 0);
  EXPECT_EQ(connectFavDB().countFavorit(connectFavDB::builder), 0);
  EXPECT_EQ(connectRecordDB().getFastest(1), -1);
  EXPECT_TRUE(flagDB::checkFlag("playtut2"));
  for (auto name : {connectDB::fileName, connectFavDB::fileName, connectRecordDB::fileName, flagDB::fileName}) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
    // No file with the ending .new may be left beside a finished database.
    EXPECT_FALSE(fs::exists(folder / (std::string(name) + ".new"))) << name;
  }
}

TEST_F(LocalDatabases, PlayHistoryKeepsRatingsAndCounts) {
  connectDB db;
  auto date = [&] { return sqlDatabase::firstInt(*db.sqlDB->query("SELECT date FROM dungeon WHERE id = 7"), "date"); };
  timeUtil::setClock([] { return timeUtil::getDateTime(86400 * 3 + 5); });
  db.setStar(7, 4);  // rated before it was ever played
  // The answer is -1 until the dungeon is played, then 0 until it is cleared. A rating alone
  // creates a row but must not look like a play.
  EXPECT_EQ(db.getClear(7), -1);
  EXPECT_FALSE(db.isClear(7));
  EXPECT_EQ(db.getPlay(7), 0);
  EXPECT_EQ(date(), 0);

  ASSERT_TRUE(db.addPlay(7));
  timeUtil::setClock(nullptr);
  EXPECT_EQ(date(), 86400 * 3 + 5);
  EXPECT_EQ(db.getPlay(7), 1);
  EXPECT_EQ(db.getClear(7), 0);
  EXPECT_EQ(db.getStar(7), 4);

  ASSERT_TRUE(db.setSend(7));
  // Rating and sent mark share one number: the low four bits hold the rating and 0x10 marks it as
  // sent, so 4 becomes 0x10 + 4 = 0x14. Mask with 0xf to get the rating.
  EXPECT_EQ(db.getStar(7), 0x14);
  EXPECT_EQ(db.getStar(7) & 0xf, 4);

  ASSERT_TRUE(db.addPlayClear(7));
  ASSERT_TRUE(db.addPlayClear(8));
  // addPlayClear counts a play as well as a clear, so one addPlay before it makes two plays.
  EXPECT_EQ(db.getPlay(7), 2);
  EXPECT_EQ(db.getClear(7), 1);
  EXPECT_TRUE(db.isClear(8));
  EXPECT_EQ(db.countClear(), 2);

  // Ids are 64-bit: one that shares the low 32 bits of another is another dungeon.
  EXPECT_EQ(db.getPlay(7 + (int64_t{1} << 32)), 0);
  ASSERT_TRUE(db.setSend(9));  // never rated: the sent bit alone
  EXPECT_EQ(db.getStar(9), 0x10);
}

TEST_F(LocalDatabases, FavouritesKeepNamesAsTyped) {
  connectFavDB db;
  // The quotes, the bracket and the SQL in this name must come back as plain text, so a name
  // cannot be pasted unescaped into a statement.
  const std::string hostile = "O'Brien'); DROP TABLE favorits; --";
  ASSERT_TRUE(db.setFavorit(5, hostile, "Bob's \"cave\"", connectFavDB::dungeon));
  ASSERT_TRUE(db.setFavorit(5, hostile, "Bob's \"cave\"", connectFavDB::dungeon));
  ASSERT_TRUE(db.setFavorit(5, "builder", "", connectFavDB::builder));
  EXPECT_EQ(db.countFavorit(connectFavDB::dungeon), 2);  // no test for a row already there

  auto rows = db.getFavorit(connectFavDB::dungeon);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::get<std::string>(rows[0].at("bname")), hostile);
  EXPECT_EQ(std::get<std::string>(rows[0].at("dname")), "Bob's \"cave\"");
  EXPECT_EQ(std::get<int32_t>(rows[0].at("id")), 5);

  // One call removes both equal rows. The builder favourite has the same id, 5, and stays because
  // the kind is part of the match.
  ASSERT_TRUE(db.removeFavorit(5, connectFavDB::dungeon));
  EXPECT_FALSE(db.isFavorit(5, connectFavDB::dungeon));
  EXPECT_TRUE(db.isFavorit(5, connectFavDB::builder));
}

TEST_F(LocalDatabases, FavouritesListNewestFirst) {
  connectFavDB db;
  // The first call builds the file and its table, so the insert below has something to write to.
  db.countFavorit(0);
  raw("favorit.db",
      "INSERT INTO favorits VALUES (1, 1, 'old', 'a', 100), (1, 2, 'new', 'b', 300), "
      "(1, 3, 'mid', 'c', 200), (0, 4, '', 'd', 400)");
  std::vector<std::string> names;
  for (const sqlRow& row : db.getFavorit(connectFavDB::dungeon))
    names.push_back(std::get<std::string>(row.at("dname")));
  // The times 100, 300 and 200 come back in falling order. The row with time 400 is the newest but
  // of the other kind, so it is left out.
  EXPECT_EQ(names, (std::vector<std::string>{"new", "mid", "old"}));
}

TEST_F(LocalDatabases, BestTimesAreStoredWithoutComparing) {
  connectRecordDB db;
  EXPECT_EQ(db.getFastest(3), -1);
  ASSERT_TRUE(db.setFastest(3, 1234));
  EXPECT_EQ(db.getFastest(3), 1234);
  // The larger time replaces the smaller one, so a caller that wants to keep the best time has to
  // compare before storing.
  ASSERT_TRUE(db.setFastest(3, 5000));
  EXPECT_EQ(db.getFastest(3), 5000);
}

TEST_F(LocalDatabases, HintsAreShownOnce) {
  // True means that the hint is still to be shown, which is the case as long as its flag is not
  // set.
  EXPECT_TRUE(flagDB::checkFlag("news12"));
  EXPECT_TRUE(flagDB::checkFlagWith({}, "news12"));
  flagDB::setFlag("news12");
  flagDB::setFlag("news12");
  EXPECT_FALSE(flagDB::checkFlag("news12"));
  EXPECT_FALSE(flagDB::checkFlagWith({}, "news12"));

  // A hint waits for the ones before it.
  EXPECT_FALSE(flagDB::checkFlagWith({"news12", "tut1"}, "tut2"));
  flagDB::setFlag("tut1");
  EXPECT_TRUE(flagDB::checkFlagWith({"news12", "tut1"}, "tut2"));

  flagDB db;
  // Called on an object, the answers run the other way: true means the flag is set already.
  // checkAndSet reports the state before the call, so tut3 gives false the first time and is set
  // from then on.
  EXPECT_TRUE(db.checkAndSet("tut1"));
  EXPECT_FALSE(db.checkAndSet("tut3"));
  EXPECT_TRUE(db.check("tut3"));
}

// A read that fails answers as for an absent row and no write follows from it, while a
// write on its own would have gone through.
TEST_F(LocalDatabases, NothingIsWrittenOnAFailedRead) {
  // The planted table has five columns but none named play, so a read that asks for play fails
  // while an insert by position still goes through.
  raw("playdata.db", "CREATE TABLE dungeon (id INTEGER, clear INTEGER, date INTEGER, x INTEGER, y INTEGER)");
  connectDB db;
  EXPECT_FALSE(db.addPlay(1));
  EXPECT_FALSE(db.addPlayClear(1));
  EXPECT_FALSE(db.setSend(1));
  EXPECT_EQ(db.getPlay(1), 0);
  EXPECT_EQ(db.getClear(1), -1);
  EXPECT_NE(db.sqlDB->lastError().find("play"), std::string::npos);
  auto rows = db.sqlDB->query("SELECT COUNT(*) AS n FROM dungeon");
  ASSERT_TRUE(rows);
  EXPECT_EQ(sqlDatabase::firstInt(*rows, "n"), 0);
  // The same positional insert on its own is accepted, so the read is what held it back.
  EXPECT_TRUE(db.sqlDB->execute("INSERT INTO dungeon VALUES (1, 0, 0, 0, 0)"));
}

// After an error the next operation on the same object starts afresh.
TEST_F(LocalDatabases, AnErrorDoesNotOutliveItsOperation) {
  connectDB db;
  ASSERT_TRUE(db.addPlayClear(4));
  auto good = engine::files::read((folder / "playdata.db").string());
  ASSERT_TRUE(good);
  // The file keeps its name but is no longer a SQLite database, so each operation on it fails.
  ASSERT_TRUE(engine::files::replace((folder / "playdata.db").string(), std::string(4096, 'x')));

  EXPECT_EQ(db.countClear(), 0);
  EXPECT_EQ(db.getClear(4), -1);
  EXPECT_FALSE(db.addPlay(4));
  EXPECT_FALSE(db.sqlDB->lastError().empty());

  // The same object goes on after the file is restored, so it must not hold on to the earlier
  // error.
  ASSERT_TRUE(engine::files::replace((folder / "playdata.db").string(), *good));
  EXPECT_EQ(db.getClear(4), 1);
  EXPECT_TRUE(db.addPlay(4));
  // One play comes from addPlayClear and one from the last addPlay; the call that failed in
  // between has left no trace.
  EXPECT_EQ(db.getPlay(4), 2);
}

TEST_F(LocalDatabases, AnUnusableFolderAnswersAsAbsent) {
  // Neither of these folders exists, so the database file cannot be created in them.
  GM::dataFolder = (folder / "missing" / "deeper").string();
  connectDB db;
  EXPECT_FALSE(db.sqlDB->usable());
  EXPECT_EQ(db.getClear(1), -1);
  EXPECT_FALSE(db.addPlay(1));
  EXPECT_TRUE(flagDB::checkFlag("x"));
  db.close();
  EXPECT_EQ(db.getStar(1), 0);
}

}  // namespace
}  // namespace zmk
