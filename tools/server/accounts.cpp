// Accounts, names and the bank of earned gold.
#include "data/ngword.h"
#include "server/records.h"
#include "service.h"

namespace zmkserver {

// The digits after the three-letter prefix without their leading zeros: "usr0000042" becomes "42".
// An id too short or without a number gives an empty string.
std::string bareNumber(const std::string& user) {
  auto n = user.size() > 3 ? number(std::string_view(user).substr(3)) : std::nullopt;
  return n ? std::to_string(*n) : std::string();
}

// The inverse of bareNumber: 42 becomes "usr0000042". The upper bound is the largest number that
// fits seven digits.
std::optional<std::string> userOfNumber(std::string_view bare) {
  auto n = number(bare);
  if (!n || *n < 0 || *n > 9999999) return std::nullopt;
  return fmt::format("usr{:07}", *n);
}

void Service::getUserIdAndToken(Call& c) {
  std::string id, token = randomText(32, alphanumeric);
  for (int attempt = 0; attempt < 20 && id.empty(); ++attempt) {
    std::string candidate = "usr" + randomText(7, digits);
    if (candidate == "usr0000000") continue;  // the official dungeons' author
    // An id already taken leaves the insert ignored, with changes() at 0, and another candidate is
    // drawn. The count must be read right after the insert, before another statement changes it.
    if (db_.run("INSERT OR IGNORE INTO users (id, token, created) VALUES (?, ?, ?)", {candidate, token, now()}) &&
        db_.number("SELECT changes()") == 1)
      id = candidate;
  }
  if (id.empty()) return refuse(c, 503);
  record(c, std::vector<std::string>{token, id});
}

std::string Service::displayName(const std::string& user) {
  auto row = db_.row("SELECT name FROM users WHERE id = ?", {user});
  return row ? asText((*row)[0]) : std::string();
}

void Service::saveUserName(Call& c) {
  const std::string* name = c.text("name");
  if (!name) return refuse(c, 400);
  if (name->empty() || name->size() > maxUserName || !zmk::ngword(*name).result) return text(c, "0");
  db_.run("UPDATE users SET name = ? WHERE id = ?", {*name, c.user});
  text(c, "1");
}

void Service::getDepositGold(Call& c) {
  text(c, std::to_string(db_.number("SELECT SUM(gold) FROM earnings WHERE owner = ? AND withdrawn = 0", {c.user})));
}

void Service::getDepositList(Call& c) {
  zmk::deposit d;
  // The highest open earning fixes the list's upper end, so gold earned between this query and the
  // next is left for a later list.
  d.lastId = db_.number("SELECT MAX(id) FROM earnings WHERE owner = ? AND withdrawn = 0", {c.user});
  // Comparisons count as 1 or 0 in SQLite, so the first three sums are counts by kind. Earnings of
  // kinds 0, 0 and 1 with 5, 7 and 3 gold give the counts 2, 1, 0 and the sums 12 and 3, 15 in
  // total.
  auto rows = db_.rows(
      "SELECT e.dungeon, d.name, "
      "SUM(e.kind = 0), SUM(e.kind = 1), SUM(e.kind = 2), "
      "SUM(CASE WHEN e.kind = 0 THEN e.gold END), SUM(CASE WHEN e.kind = 1 THEN e.gold END), "
      "SUM(CASE WHEN e.kind = 2 THEN e.gold END) "
      "FROM earnings e JOIN dungeons d ON d.id = e.dungeon "
      "WHERE e.owner = ? AND e.withdrawn = 0 AND e.id <= ? GROUP BY e.dungeon ORDER BY e.dungeon",
      {c.user, d.lastId});
  for (const Row& r : rows) {
    zmk::depositInner in;
    in.dungeon_id = asInt(r[0]);
    in.title = asText(r[1]);
    in.clearCount = static_cast<int32_t>(asInt(r[2]));
    in.deathCount = static_cast<int32_t>(asInt(r[3]));
    in.forkCount = static_cast<int32_t>(asInt(r[4]));
    in.clearTotalGold = static_cast<int32_t>(asInt(r[5]));
    in.deathTotalGold = static_cast<int32_t>(asInt(r[6]));
    in.forkTotalGold = static_cast<int32_t>(asInt(r[7]));
    d.totalGold += in.clearTotalGold + in.deathTotalGold + in.forkTotalGold;
    d.depositList.add(std::move(in));
  }
  record(c, d);
}

// First of two steps: the key records how far the withdrawal may reach, and no earning is marked
// until withdrawAll spends it.
void Service::withdrawAllKey(Call& c) {
  auto last = numberField(c, "last_id");
  if (!last) return refuse(c, 400);
  std::string key = randomText(10, alphanumeric);
  db_.run("INSERT INTO withdrawals (key, owner, last) VALUES (?, ?, ?)", {key, c.user, *last});
  text(c, key);
}

void Service::withdrawAll(Call& c) {
  const std::string* key = c.text("key");
  if (!key) return refuse(c, 400);
  // Spending the key and marking the earnings belong to one transaction. A repeated call finds the
  // key spent and answers "0", and earnings above the recorded id stay open.
  bool done = db_.transaction([&] {
    auto row = db_.row("SELECT last FROM withdrawals WHERE key = ? AND owner = ? AND spent = 0", {*key, c.user});
    if (!row) return false;
    return db_.run("UPDATE withdrawals SET spent = 1 WHERE key = ?", {*key}) &&
           db_.run("UPDATE earnings SET withdrawn = 1 WHERE owner = ? AND id <= ? AND withdrawn = 0",
                   {c.user, asInt((*row)[0])});
  });
  text(c, done ? "1" : "0");
}

}  // namespace zmkserver
