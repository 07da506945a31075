// Plays and the community: results, stars, first clearers, grave messages, rankings, news
// and presents.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "data/ngword.h"
#include "server/records.h"
#include "service.h"

namespace zmkserver {

namespace files = engine::files;

namespace {

// What a dungeon's author earns.
constexpr int64_t goldPerClear = 10;
constexpr int64_t goldPerDeath = 2;
// How many first clearers, grave messages and ranking rows a reply holds.
constexpr int64_t firstClearers = 10;
constexpr int64_t gravesShown = 30;
constexpr size_t rankingRows = 20;
// The longest grave message in bytes, and the largest cell coordinate.
constexpr size_t maxGraveMessage = 400;
constexpr int64_t maxCell = 999;

// The client sends these numbers and plays stores them. result checks them as one unbroken range,
// and the "clear" query in ranking has the 2 written out, so a change here must be made there too.
enum resultType : int64_t { gameOver = 1, clear = 2, giveUp = 3, retry = 4 };
enum earning : int64_t { byClear = 0, byDeath = 1 };

// Seconds since 1970 of the Monday that starts the week `weeksBack` weeks ago.
int64_t weekStart(int weeksBack) {
  int64_t day = now() / daySeconds;
  // Day 10, a Sunday, gives 10 - 13 % 7 = 4, the Monday before it; day 4 itself gives 4 - 7 % 7 =
  // 4. Days are counted in UTC, so a week turns at midnight UTC.
  int64_t monday = day - (day + 3) % 7;  // 1970-01-01 was a Thursday
  return (monday - 7 * weeksBack) * daySeconds;
}

// A file that can't be read, doesn't parse or isn't an array gives nothing. The false argument
// makes the parser return a discarded value instead of throwing.
std::optional<nlohmann::json> readJson(const std::string& path) {
  auto text = files::readText(path, 1u << 20);
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  return json;
}

}  // namespace

// Stores one finished play and what follows from it: a place among the first clearers and gold for
// the author. A bad field is refused with 400, while a dungeon that is unknown or removed gets the
// reply "0" and leaves no trace.
void Service::result(Call& c) {
  auto id = numberField(c, "dungeon_id");
  auto kind = numberField(c, "result_type");
  const std::string* time = c.text("play_time");
  if (!id || !kind || !time || *kind < gameOver || *kind > retry) return refuse(c, 400);
  char* end = nullptr;
  double seconds = std::strtod(time->c_str(), &end);
  // Text left after the number is refused. The range is tested as a negated "inside" so that NaN,
  // for which every comparison is false, is refused as well.
  if (end != time->c_str() + time->size() || !(seconds >= 0 && seconds < daySeconds)) return refuse(c, 400);
  auto owner = db_.row("SELECT owner FROM dungeons WHERE id = ? AND removed = 0", {*id});
  if (!owner) return text(c, "0");
  // Times are kept as whole hundredths. Rounding matters: 0.29 * 100.0 comes out just under 29,
  // and cutting it off would store 28. The one-day bound keeps the result small enough for the
  // int32_t in firsters.
  int64_t hundredths = std::llround(seconds * 100.0);
  std::string author = asText((*owner)[0]);
  // One transaction holds the play, the first-clear row and the earning, so that they are stored
  // together.
  db_.transaction([&] {
    db_.run("INSERT INTO plays (dungeon, user, kind, time, at) VALUES (?, ?, ?, ?, ?)",
            {*id, c.user, *kind, hundredths, now()});
    // The new place is the number of rows the dungeon already has plus one: 1 for its first clear,
    // which ranking looks for as seq = 1. OR IGNORE skips a row that breaks a uniqueness rule of
    // the table without failing the transaction.
    if (*kind == clear)
      db_.run(
          "INSERT OR IGNORE INTO firsts VALUES (?1, ?2, ?3, ?4, (SELECT COUNT(*) + 1 FROM firsts WHERE dungeon = ?1))",
          {*id, c.user, hundredths, now()});
    // Authors earn nothing from their own plays, and giving up or retrying pays nobody. A clear by
    // another user brings 10 gold, a game over 2.
    if (author != c.user && (*kind == clear || *kind == gameOver))
      db_.run("INSERT INTO earnings (owner, dungeon, kind, gold, at) VALUES (?, ?, ?, ?, ?)",
              {author, *id, *kind == clear ? byClear : byDeath, *kind == clear ? goldPerClear : goldPerDeath, now()});
    return true;
  });
  text(c, "1");
}

void Service::star(Call& c) {
  auto id = numberField(c, "dungeon_id");
  auto stars = numberField(c, "star");
  if (!id || !stars || *stars < 1 || *stars > 5) return refuse(c, 400);
  if (!db_.row("SELECT id FROM dungeons WHERE id = ? AND removed = 0", {*id})) return text(c, "0");
  db_.run("INSERT OR REPLACE INTO stars VALUES (?, ?, ?)", {*id, c.user, *stars});
  text(c, "1");
}

void Service::firsters(Call& c) {
  auto id = numberField(c, "dungeon_id");
  if (!id) return refuse(c, 400);
  zmk::List<zmk::firster> list;
  for (const Row& r : db_.rows("SELECT u.name, f.user, f.time FROM firsts f JOIN users u ON u.id = f.user "
                               "WHERE f.dungeon = ? ORDER BY f.seq LIMIT ?",
                               {*id, firstClearers})) {
    // The inner join leaves out a clearer who has no row in users; ranking keeps such a user, with
    // an empty name.
    zmk::firster f;
    f.name = asText(r[0]);
    f.userID = bareNumber(asText(r[1]));
    f.playTime = static_cast<int32_t>(asInt(r[2]));
    list.add(std::move(f));
  }
  if (list.empty()) return text(c, "0");
  record(c, list);
}

void Service::postGrave(Call& c) {
  auto id = numberField(c, "dungeon_id");
  auto x = numberField(c, "place_x"), y = numberField(c, "place_y");
  const std::string* message = c.text("message");
  if (!id || !x || !y || !message || message->empty() || message->size() > maxGraveMessage || *x < 0 || *y < 0 ||
      *x > maxCell || *y > maxCell)
    return refuse(c, 400);
  // A false result means the text was rejected. This runs before the dungeon lookup, so a rejected
  // message gets "ng_word" even when the dungeon doesn't exist.
  if (!zmk::ngword(*message).result) return text(c, "ng_word");
  if (!db_.row("SELECT id FROM dungeons WHERE id = ? AND removed = 0", {*id})) return text(c, "0");
  db_.run("INSERT INTO graves (dungeon, user, message, x, y, at) VALUES (?, ?, ?, ?, ?, ?)",
          {*id, c.user, *message, *x, *y, now()});
  text(c, "1");
}

// Takes the rows with the highest ids, so once there are more than gravesShown the older messages
// drop out of the reply.
void Service::getGraves(Call& c) {
  auto id = numberField(c, "dungeon_id");
  if (!id) return refuse(c, 400);
  zmk::List<zmk::dyingMessageData> list;
  for (const Row& r :
       db_.rows("SELECT message, x, y FROM graves WHERE dungeon = ? ORDER BY id DESC LIMIT ?", {*id, gravesShown}))
    list.add(zmk::dyingMessageData::make(asText(r[0]), static_cast<int32_t>(asInt(r[1])),
                                         static_cast<int32_t>(asInt(r[2]))));
  if (list.empty()) return text(c, "0");
  record(c, list);
}

void Service::ranking(Call& c) {
  const std::string *type = c.text("type"), *kind = c.text("kind");
  if (!type || !kind) return refuse(c, 400);
  // The span includes from and excludes to, so a play at the very second a week starts counts for
  // that week alone. The defaults cover all time.
  int64_t from = 0, to = INT64_MAX;
  if (*kind == "this_week") {
    from = weekStart(0);
  } else if (*kind == "last_week") {
    from = weekStart(1);
    to = weekStart(0);
  } else if (*kind != "all") {
    return refuse(c, 400);
  }
  // Each ranking is one query of (user, score); "gold" and "first" count all time.
  std::string sql;
  std::vector<Value> args;
  // type only chooses among fixed query texts and never becomes part of one. Each query must name
  // its columns u and n, which the outer query reads. kind must be valid even for "gold" and
  // "first", which ignore it.
  if (*type == "gold") {
    sql = "SELECT owner AS u, SUM(gold) AS n FROM earnings GROUP BY owner";
  } else if (*type == "first") {
    sql = "SELECT user AS u, COUNT(*) AS n FROM firsts WHERE seq = 1 GROUP BY user";
  } else if (*type == "clear") {
    sql = "SELECT user AS u, COUNT(*) AS n FROM plays WHERE kind = 2 AND at >= ? AND at < ? GROUP BY user";
    args = {from, to};
  } else if (*type == "been_played") {
    // Counts plays of every result kind, the owner's own among them.
    sql =
        "SELECT d.owner AS u, COUNT(*) AS n FROM plays p JOIN dungeons d ON d.id = p.dungeon "
        "WHERE p.at >= ? AND p.at < ? GROUP BY d.owner";
    args = {from, to};
  } else {
    return refuse(c, 400);
  }
  // All rows are fetched, with no LIMIT, because the caller may stand below the shown ones: in
  // 35th place, myRank is 35 while ranklist holds 20 rows. Equal scores are ordered by user id and
  // still get different places.
  auto rows = db_.rows("SELECT s.u, s.n, COALESCE(u.name, '') FROM (" + sql +
                           ") AS s LEFT JOIN users u ON u.id = s.u ORDER BY s.n DESC, s.u",
                       args);
  if (rows.empty()) return text(c, "0");
  zmk::ranking r;
  for (size_t i = 0; i < rows.size(); ++i) {
    int32_t place = static_cast<int32_t>(i + 1), score = static_cast<int32_t>(asInt(rows[i][1]));
    std::string user = asText(rows[i][0]);
    if (user == c.user) {
      r.myRank = place;
      r.score = score;
    }
    if (i < rankingRows) {
      zmk::rankdata d;
      d.rank = place;
      d.name = asText(rows[i][2]);
      d.userID = bareNumber(user);
      d.score = score;
      r.ranklist.add(std::move(d));
    }
  }
  record(c, r);
}

void Service::newsList(Call& c) {
  // news.json: an array of {"id", "onetime", "text", "date"}.
  zmk::List<zmk::news> list;
  if (auto json = readJson(options_.dataFolder + "/news.json"))
    for (const auto& item : *json) {
      // value() throws on anything but an object, so other entries are skipped. Keys that are
      // absent take the defaults given below.
      if (!item.is_object()) continue;
      zmk::news n;
      n.id = item.value("id", 0);
      n.onetime = item.value("onetime", false);
      n.text = item.value("text", std::string());
      n.date = item.value("date", int64_t(0));
      list.add(std::move(n));
    }
  if (list.empty()) return text(c, "0");
  record(c, list);
}

// Sends the entries that hold at least one present with an id above received_id. Such an entry
// goes out whole: with received_id 5, an entry with ids 4 and 6 is sent with both, and one with 3
// and 5 is left out. An entry with no presents is never sent.
void Service::presents(Call& c) {
  // presents.json: an array of {"description", "presents": [{"id", "kind", "data"}]}.
  auto received = numberField(c, "received_id");
  if (!received) return refuse(c, 400);
  zmk::List<zmk::presentData> list;
  if (auto json = readJson(options_.dataFolder + "/presents.json"))
    for (const auto& item : *json) {
      if (!item.is_object() || !item.contains("presents") || !item["presents"].is_array()) continue;
      zmk::presentData d;
      d.description = item.value("description", std::string());
      bool fresh = false;
      for (const auto& p : item["presents"]) {
        if (!p.is_object()) continue;
        int64_t id = p.value("id", int64_t(0));
        fresh = fresh || id > *received;
        d.presentlist.add(zmk::present::make(std::to_string(id), p.value("kind", 0), p.value("data", 0)));
      }
      if (fresh) list.add(std::move(d));
    }
  if (list.empty()) return text(c, "0");
  record(c, list);
}

}  // namespace zmkserver
