// Published dungeons: publishing, changes, withdrawal, cards, lists and their files.
#include <fstream>
#include <sstream>

#include "engine/system/files.h"
#include "data/ngword.h"
#include "server/apiClient.h"
#include "server/searchList.h"
#include "service.h"

namespace zmkserver {

namespace files = engine::files;

namespace {

constexpr int64_t pageSize = 20;
constexpr int64_t lastPage = 100000;
// The period of the "rank-new" list.
constexpr int64_t newRankingSeconds = 7 * daySeconds;
constexpr size_t maxDungeonFile = 4u << 20;
constexpr const char* officialAuthor = "usr0000000";

template <class T>
std::optional<T> openLocal(std::string_view bytes, const zmk::cipherKeys& keys) {
  return zmk::decodeReply<T>(bytes, keys.keyLocal, keys.ivLocal);
}

// One list kind: which published dungeons it holds and in what order.
struct listKind {
  std::string_view name;
  std::string_view where;  // over the columns of the list's rows
  std::string_view order;
};
// The conditions and orders are pasted into the SQL as they stand, so they must remain constants;
// a request only selects one by name. In "death" the 1.0 forces real division: 10 plays with 4
// clears give 0.6, where integers would give 0, and plays > 0 keeps the divisor from being zero.
constexpr listKind listKinds[] = {
    {"new", "1", "published DESC, id DESC"},
    {"rank", "stars > 0", "star DESC, stars DESC, id DESC"},
    {"random", "1", "RANDOM()"},
    {"honer", "clears > 0", "clears DESC, id DESC"},
    {"official", "official = 1", "id ASC"},
    {"recommend", "star >= 4", "star DESC, published DESC"},
    {"death", "plays > 0", "(plays - clears) * 1.0 / plays DESC, plays DESC, id DESC"},
    {"rank-new", "stars > 0 AND published >= ?", "star DESC, id DESC"},
    {"search", "1", "published DESC, id DESC"},
};

// Counts come from subqueries, not joins, so plays and stars cannot multiply each other's rows. A
// dungeon without stars gets 0 instead of NULL, and withdrawn ones are dropped here for every list
// kind.
constexpr std::string_view listRows = R"(
  SELECT d.id AS id, d.owner AS owner, d.published AS published, d.official AS official, d.language AS language,
    d.name AS name, d.comment AS comment,
    (SELECT COUNT(*) FROM plays p WHERE p.dungeon = d.id) AS plays,
    (SELECT COUNT(*) FROM plays p WHERE p.dungeon = d.id AND p.kind = 2) AS clears,
    (SELECT COUNT(*) FROM stars t WHERE t.dungeon = d.id) AS stars,
    COALESCE((SELECT AVG(star) FROM stars t WHERE t.dungeon = d.id), 0) AS star
  FROM dungeons d WHERE d.removed = 0)";

bool isPng(const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

}  // namespace

std::string Service::dungeonFolder(int64_t id) const { return options_.dataFolder + "/dungeons/" + std::to_string(id); }

// Starts from the card file as uploaded and lays the database's values over it, so renames and new
// plays show without the file being rewritten. A withdrawn dungeon still yields a card, with
// active false; nothing comes back when the row or the file is absent or the file cannot be
// decoded.
std::optional<zmk::dungeonCard> Service::card(int64_t id) {
  auto row = db_.row("SELECT owner, name, comment, published, removed FROM dungeons WHERE id = ?", {id});
  auto bytes = files::readText(dungeonFolder(id) + "/card.bin", maxDungeonFile);
  if (!row || !bytes) return std::nullopt;
  auto c = openLocal<zmk::dungeonCard>(*bytes, options_.keys);
  if (!c) return std::nullopt;
  auto stats = db_.row(
      "SELECT (SELECT COUNT(*) FROM plays WHERE dungeon = ?1), "
      "(SELECT COUNT(*) FROM plays WHERE dungeon = ?1 AND kind = 2), "
      "(SELECT AVG(time) FROM plays WHERE dungeon = ?1 AND kind = 2), "
      "(SELECT time FROM firsts WHERE dungeon = ?1 ORDER BY seq LIMIT 1), "
      "(SELECT AVG(star) FROM stars WHERE dungeon = ?1)",
      {id});
  std::string owner = asText((*row)[0]);
  c->id = id;
  c->active = asInt((*row)[4]) == 0;
  c->name = asText((*row)[1]);
  c->comment = asText((*row)[2]);
  c->datePublished = asInt((*row)[3]);
  c->playCount = static_cast<int32_t>(asInt((*stats)[0]));
  c->clearCount = static_cast<int32_t>(asInt((*stats)[1]));
  c->avaragePlayTime = static_cast<int32_t>(asInt((*stats)[2]));
  c->firstPlayTime = static_cast<int32_t>(asInt((*stats)[3]));
  // The average has to keep its fraction: stars of 4 and 5 give 4.5. With no stars AVG is NULL,
  // holds no double and takes the other branch.
  auto* star = std::get_if<double>(&(*stats)[4]);
  c->star = star ? static_cast<float>(*star) : static_cast<float>(asInt((*stats)[4]));
  c->userID = bareNumber(owner);
  c->userName = displayName(owner);
  // Downloaded dungeons live in a folder named by their id.
  c->prefix = std::to_string(id);
  c->dateMake = 0;
  return c;
}

zmk::extendCard Service::extension(int64_t id) {
  zmk::extendCard e;
  e.id = id;
  e.filename = "cardEx";
  e.prefix = std::to_string(id);
  auto first = db_.row(
      "SELECT u.name, f.user FROM firsts f JOIN users u ON u.id = f.user WHERE f.dungeon = ? ORDER BY f.seq LIMIT 1",
      {id});
  if (first) {
    e.stringData.add(asText((*first)[0]));
    e.stringData.add(bareNumber(asText((*first)[1])));
  }
  return e;
}

// Validates an upload, then stores its row, tags and files. On failure the response is already
// filled in, so callers need only return.
std::optional<int64_t> Service::store(const std::string& owner, const Form& form, bool official,
                                      httplib::Response& res) {
  auto fail = [&](int status, std::string body = {}) {
    res.status = status;
    res.set_content(body, "text/plain");
    return std::nullopt;
  };
  // Every file is proved present here, which the dereferences of form.file() below rely on.
  for (const char* name : dungeonFiles) {
    const std::string* bytes = form.file(name);
    if (!bytes || bytes->empty() || bytes->size() > maxDungeonFile) return fail(400, "missing or oversized file");
  }
  auto c = openLocal<zmk::dungeonCard>(*form.file("card.bin"), options_.keys);
  auto map = openLocal<zmk::mapDataLocal>(*form.file("map.bin"), options_.keys);
  auto play = openLocal<zmk::mapData>(*form.file("mapData.bin"), options_.keys);
  if (!c || !map || !play || !isPng(*form.file("thumb.png"))) return fail(400, "unreadable dungeon files");
  // A map with xsize 30 and ysize 20 must carry exactly 600 chips. The cast has that product
  // computed as a size_t.
  if (c->name.empty() || c->name.size() > maxDungeonName || c->comment.size() > maxComment || c->mapSizeX < 1 ||
      c->mapSizeY < 1 || c->mapSizeX > maxMapSide || c->mapSizeY > maxMapSide ||
      map->mapchip.size() != size_t(map->xsize) * map->ysize || play->mapchip.size() != play->cells())
    return fail(400, "malformed dungeon");
  if (!zmk::ngword(c->name).result || !zmk::ngword(c->comment).result) {
    res.set_content("ng_word", "text/plain");
    return std::nullopt;
  }
  int64_t id = 0;
  bool stored = db_.transaction([&] {
    if (!db_.run("INSERT INTO dungeons (owner, name, comment, language, editable, official, published) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {owner, c->name, c->comment, c->language, int64_t(c->editable), int64_t(official), now()}))
      return false;
    // Read before the tag inserts, which can move the last inserted id. The id also names the
    // folder, so the row has to come before the files.
    id = db_.lastId();
    for (const std::string& tag : zmk::apiClient::getTagListFromString(c->comment))
      db_.run("INSERT OR IGNORE INTO tags VALUES (?, ?)", {id, tag});
    std::string folder = dungeonFolder(id);
    if (!files::makeDirectories(folder)) return false;
    for (const char* name : dungeonFiles)
      if (!files::replace(folder + "/" + name, *form.file(name))) return false;
    return true;
  });
  if (!stored) return fail(500);
  return id;
}

void Service::publish(Call& c) {
  if (displayName(c.user).empty()) {
    // A player who never chose a name publishes under the one the game sends.
    std::string name = base64Decode(c.request.get_header_value("app-user-name"));
    if (!name.empty() && name.size() <= maxUserName && zmk::ngword(name).result)
      db_.run("UPDATE users SET name = ? WHERE id = ?", {name, c.user});
  }
  auto id = store(c.user, c.form, false, c.response);
  if (!id) return;
  auto date = db_.number("SELECT published FROM dungeons WHERE id = ?", {*id});
  record(c, std::vector<std::string>{std::to_string(*id), std::to_string(date)});
}

void Service::publishOfficial(Call& c) {
  // Only the ids listed in the data folder's publishers.txt may publish official dungeons.
  auto allowed = files::readText(options_.dataFolder + "/publishers.txt", 1u << 16).value_or("");
  // A line must equal the user id exactly; a trailing space is enough to miss. With no readable
  // file the list is empty and the answer is 403.
  std::istringstream lines(allowed);
  bool listed = false;
  for (std::string line; std::getline(lines, line);) listed = listed || line == c.user;
  if (!listed) return refuse(c, 403);
  auto id = store(c.user, c.form, true, c.response);
  if (!id) return;
  auto date = db_.number("SELECT published FROM dungeons WHERE id = ?", {*id});
  record(c, std::vector<std::string>{std::to_string(*id), std::to_string(date)});
}

// Publishes each folder that holds every one of the dungeon files, through the same checks as an
// upload. The author's row is made first, under the id that getUserIdAndToken never hands out.
void Service::publishOfficialFolders() {
  if (!db_.row("SELECT id FROM users WHERE id = ?", {std::string(officialAuthor)}))
    db_.run("INSERT INTO users (id, token, name, created) VALUES (?, ?, 'ZMK', ?)",
            {std::string(officialAuthor), randomText(32, alphanumeric), now()});
  for (const std::string& folder : files::list(options_.officialFolder)) {
    Form form;
    for (const char* name : dungeonFiles)
      if (auto bytes = files::readText(options_.officialFolder + "/" + folder + "/" + name, maxDungeonFile))
        form.parts.push_back({"", name, std::move(*bytes)});
    httplib::Response ignored;
    if (form.parts.size() == std::size(dungeonFiles)) {
      if (store(officialAuthor, form, true, ignored))
        std::fprintf(stderr, "zmk-server: published the official dungeon %s\n", folder.c_str());
      else
        std::fprintf(stderr, "zmk-server: the official dungeon %s was refused\n", folder.c_str());
    }
  }
}

void Service::modify(Call& c) {
  auto id = numberField(c, "dungeon_id");
  const std::string *name = c.text("name"), *comment = c.text("comment");
  if (!id || !name || !comment) return refuse(c, 400);
  auto owner = db_.row("SELECT owner FROM dungeons WHERE id = ? AND removed = 0", {*id});
  if (!owner) return text(c, "error");
  if (asText((*owner)[0]) != c.user) return refuse(c, 403);
  // A comment of one space means none and is stored empty, while an absent field was refused
  // above.
  std::string newComment = *comment == " " ? std::string() : *comment;
  if (name->empty() || name->size() > maxDungeonName || newComment.size() > maxComment) return text(c, "error");
  if (!zmk::ngword(*name).result || !zmk::ngword(newComment).result) return text(c, "ng_word");
  // Tags are derived from the comment, so the old set is dropped and rebuilt along with it;
  // otherwise tag searches would still follow the old text. card.bin stays as it was, since card()
  // takes name and comment from the row.
  db_.transaction([&] {
    db_.run("UPDATE dungeons SET name = ?, comment = ? WHERE id = ?", {*name, newComment, *id});
    db_.run("DELETE FROM tags WHERE dungeon = ?", {*id});
    for (const std::string& tag : zmk::apiClient::getTagListFromString(newComment))
      db_.run("INSERT OR IGNORE INTO tags VALUES (?, ?)", {*id, tag});
    return true;
  });
  text(c, "1");
}

void Service::terminate(Call& c) {
  auto id = numberField(c, "dungeon_id");
  if (!id) return refuse(c, 400);
  auto owner = db_.row("SELECT owner FROM dungeons WHERE id = ? AND removed = 0", {*id});
  if (!owner) return text(c, "0");
  if (asText((*owner)[0]) != c.user) return refuse(c, 403);
  // Only the flag is set: the row and files remain, which lets deleted() report the id later and
  // card() still build the card. A second call finds no row with removed = 0 and answers "0".
  db_.run("UPDATE dungeons SET removed = 1 WHERE id = ?", {*id});
  text(c, "1");
}

void Service::load(Call& c) {
  auto id = numberField(c, "dungeon_id");
  if (!id) return refuse(c, 400);
  auto found = card(*id);
  if (!found) return text(c, "0");
  record(c, *found);
}

// Turns a request into one SELECT: the kind gives condition and order, a search replaces the
// condition, and the language may narrow it. The same statement is first counted, then cut to one
// page, and each id found becomes a card with its extension. An empty result is answered with "0".
void Service::getList(Call& c) {
  const std::string *type = c.text("get_type"), *target = c.text("target");
  auto page = numberField(c, "page_no");
  const std::string* world = c.text("world_flg");
  if (!type || !target || !page || !world || *page < 0 || *page > lastPage) return refuse(c, 400);
  const listKind* kind = nullptr;
  for (const listKind& k : listKinds)
    if (k.name == *type) kind = &k;
  if (!kind) return refuse(c, 400);

  std::string where = std::string(kind->where);
  std::vector<Value> args;
  if (kind->name == "rank-new") args.push_back(now() - newRankingSeconds);
  // A world flag other than "1" limits the list to the player's language, except for official
  // dungeons and for searches by id or user, which switch this off below.
  bool byLanguage = *world != "1" && kind->name != "official";
  if (kind->name == "search") {
    std::string_view value = *target;
    if (value == " ") value = {};
    if (value.starts_with('*')) {
      auto id = number(value.substr(1));
      if (!id) return text(c, "0");
      where = "id = ?";
      args.push_back(*id);
      byLanguage = false;
    } else if (value.starts_with('@')) {
      bool firsts = value.ends_with("-f");
      // "@42-f" has 5 characters; without the "@" and the 2 of "-f" the middle 2 remain, "42",
      // which becomes "usr0000042". The suffix asks for dungeons where that user holds seq 1 in
      // firsts.
      auto user = userOfNumber(value.substr(1, value.size() - 1 - (firsts ? 2 : 0)));
      if (!user) return text(c, "0");
      where = firsts ? "id IN (SELECT dungeon FROM firsts WHERE user = ? AND seq = 1)" : "owner = ?";
      args.push_back(*user);
      byLanguage = false;
    } else if (value.starts_with('#')) {
      where = "id IN (SELECT dungeon FROM tags WHERE tag = ?)";
      args.push_back(std::string(value.substr(1)));
    } else if (!value.empty()) {
      where = "(instr(lower(name), lower(?1)) > 0 OR instr(lower(comment), lower(?1)) > 0)";
      args.push_back(std::string(value));
    } else {
      return text(c, "0");
    }
  }
  // The WITH wrapper lets the conditions name computed columns such as stars and star. Search text
  // travels in args, never in the SQL itself.
  std::string sql = "WITH listed AS (" + std::string(listRows) + ") SELECT id FROM listed WHERE " + where;
  if (byLanguage) {
    // The number is written out because the condition before it may have used no parameter, a
    // plain ? or a repeated ?1. For "new" it is ?1, for "rank-new" and a text search ?2.
    sql += " AND language = ?" + std::to_string(args.size() + 1);
    args.push_back(c.request.get_header_value("app-lang"));
  }
  int64_t total = db_.number("SELECT COUNT(*) FROM (" + sql + ")", args);
  int64_t current = std::max<int64_t>(*page, 1);
  // Rounds up: 41 dungeons give (41 + 19) / 20 = 3 pages, and page 3 starts at OFFSET 40.
  int64_t pages = (total + pageSize - 1) / pageSize;
  if (total == 0 || current > pages) return text(c, "0");
  sql += " ORDER BY " + std::string(kind->order) + " LIMIT " + std::to_string(pageSize) + " OFFSET " +
         std::to_string((current - 1) * pageSize);

  zmk::searchList list;
  list.currentPage = static_cast<int32_t>(current);
  list.maxPage = static_cast<int32_t>(pages);
  list.totalCount = static_cast<int32_t>(total);
  for (const Row& r : db_.rows(sql, args))
    if (auto found = card(asInt(r[0]))) {
      // Both lists grow together, so entry i of one belongs to entry i of the other; an id whose
      // card cannot be built is left out of both, though still counted in totalCount.
      list.cards.add(std::move(*found));
      list.extCards.add(extension(asInt(r[0])));
    }
  record(c, list);
}

void Service::deleted(Call& c) {
  zmk::List<int64_t> ids;
  for (const std::string& text : c.form.texts("dungeon_id[]")) {
    // One unreadable id refuses the whole request; of the rest only withdrawn ones are returned.
    auto id = number(text);
    if (!id) return refuse(c, 400);
    if (db_.number("SELECT removed FROM dungeons WHERE id = ?", {*id}) == 1) ids.add(*id);
  }
  if (ids.empty()) return text(c, "0");
  record(c, ids);
}

void Service::officialIds(Call& c) {
  std::vector<int64_t> ids;
  for (const Row& r : db_.rows("SELECT id FROM dungeons WHERE official = 1 AND removed = 0 ORDER BY id"))
    ids.push_back(asInt(r[0]));
  if (ids.empty()) return text(c, "0");
  record(c, ids);
}

void Service::sendReport(Call& c) {
  auto id = numberField(c, "dungeon_id");
  if (!id) return refuse(c, 400);
  db_.run("INSERT OR IGNORE INTO reports VALUES (?, ?, ?)", {*id, c.user, now()});
  text(c, "1");
}

void Service::recommendTags(Call& c) {
  std::vector<std::string> tags;
  // Ranks tags by their use among dungeons not withdrawn; equal counts are ordered by the tag
  // itself, which keeps the ten chosen steady between calls.
  for (const Row& r : db_.rows("SELECT t.tag FROM tags t JOIN dungeons d ON d.id = t.dungeon WHERE d.removed = 0 "
                               "GROUP BY t.tag ORDER BY COUNT(*) DESC, t.tag LIMIT 10"))
    tags.push_back(asText(r[0]));
  if (tags.empty()) return text(c, "0");
  record(c, tags);
}

void Service::mapFile(const httplib::Request& request, httplib::Response& response) {
  auto id = number(request.matches[2].str());
  std::string name = request.matches[3].str();
  auto notFound = [&] {
    response.status = 404;
    response.set_content("", "text/plain");
  };
  // The parent path computed from the id must match the one requested, so a dungeon is served
  // under one folder only and any other gives 404.
  if (!id || zmk::apiClient::getMapParentPath(*id) !=
                 "/up/bin/map/" + request.matches[1].str() + "/" + request.matches[2].str() + "/")
    return notFound();
  auto row = db_.row("SELECT editable FROM dungeons WHERE id = ? AND removed = 0", {*id});
  if (!row) return notFound();
  if (name == "card.bin") {
    auto served = card(*id);
    if (!served) return notFound();
    // The card is built afresh, so downloads carry current counts and names, and it is enciphered
    // with the local keys that openLocal uses.
    auto sealed = zmk::Crypt::AES::EncryptAES(zmk::pack(*served), options_.keys.keyLocal, options_.keys.ivLocal);
    if (!sealed) return notFound();
    response.set_content(std::string(sealed->begin(), sealed->end()), "application/octet-stream");
    return;
  }
  // Only these names reach the path below, and map.bin is given out only when the dungeon is
  // editable.
  if (name != "mapData.bin" && name != "thumb.png" && !(name == "map.bin" && asInt((*row)[0]) == 1)) return notFound();
  auto bytes = files::readText(dungeonFolder(*id) + "/" + name, maxDungeonFile);
  if (!bytes) return notFound();
  response.set_content(*bytes, name == "thumb.png" ? "image/png" : "application/octet-stream");
}

}  // namespace zmkserver
