// Device transfer: uploads wait in a folder of their account until the key is asked for;
// then they lie under a random folder name until the new device confirms.
#include "engine/system/files.h"
#include "service.h"

namespace zmkserver {

namespace files = engine::files;

namespace {

constexpr const char* userFiles[] = {"prefs", "playdata.db", "flag.db"};
// This is 16,777,216 bytes for each file, applied when it is uploaded and again when it is read
// for download.
constexpr size_t maxTransferFile = 16u << 20;
constexpr int maxWrongKeys = 20;

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and "a," gives "a" and "". The loop runs
// while start equals the size so that the last empty piece is not lost.
std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(at, start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Wrong keys asked per account since the server started; past the limit every key is wrong.
std::map<std::string, int>& wrongKeys() {
  static std::map<std::string, int> counts;
  return counts;
}

// transferFile takes the stored list apart again with split, so no part may contain a comma.
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

}  // namespace

// An upload of type "user" brings the preferences, the databases and the list of dungeon folders;
// each "dungeon" upload brings one folder. Sending either again replaces what was there, and
// nothing can be downloaded until transferKey moves it.
void Service::uploadFiles(Call& c) {
  const std::string* type = c.text("type");
  if (!type) return refuse(c, 400);
  std::string pending = options_.dataFolder + "/transfers/pending/" + c.user;
  if (*type == "user") {
    const std::string *dirs = c.text("dungeonDirs"), *prefs = c.text("prefs");
    if (!dirs || !prefs || prefs->empty() || prefs->size() > maxTransferFile) return refuse(c, 400);
    // A lone space names no folder: it passes here and transferKey skips it. The name "user" is
    // refused because that folder holds the account's own files.
    for (const std::string& dir : split(*dirs, ','))
      if (dir != " " && (!files::isPlainName(dir) || dir == "user")) return refuse(c, 400);
    // Clearing the folder first keeps a database from an earlier upload from travelling when this
    // one does not send it.
    files::removeTree(pending + "/user");
    // The list is saved beside the pending folder, not in it, so it is neither taken for a stray
    // nor moved with the rest.
    if (!files::makeDirectories(pending + "/user") || !files::replace(pending + "/user/prefs", *prefs) ||
        !files::replace(pending + ".dirs", *dirs))
      return refuse(c, 500);
    for (const char* db : {"playdata.db", "flag.db"})
      if (const std::string* bytes = c.form.file(db))
        if (bytes->size() > maxTransferFile || !files::replace(pending + "/user/" + db, *bytes)) return refuse(c, 500);
    return text(c, "1");
  }
  if (*type != "dungeon") return refuse(c, 400);
  const std::string* dir = c.text("dungeonDir");
  if (!dir || !files::isPlainName(*dir) || *dir == "user" || !c.form.file("card.bin") || !c.form.file("map.bin"))
    return refuse(c, 400);
  std::string folder = pending + "/" + *dir;
  files::removeTree(folder);
  if (!files::makeDirectories(folder)) return refuse(c, 500);
  for (const char* name : dungeonFiles)
    if (const std::string* bytes = c.form.file(name))
      if (bytes->size() > maxTransferFile || !files::replace(folder + "/" + name, *bytes)) return refuse(c, 500);
  text(c, "1");
}

// The order matters: check that the uploads are complete, list the files, clear out strays, retire
// older keys, move the folder and only then record the new key.
void Service::transferKey(Call& c) {
  std::string pending = options_.dataFolder + "/transfers/pending/" + c.user;
  auto dirs = files::readText(pending + ".dirs", 1u << 20);
  if (!dirs || !files::exists(pending + "/user/prefs")) return refuse(c, 409);
  std::vector<std::string> folders = {"user"};
  for (const std::string& dir : split(*dirs, ','))
    if (dir != " ") {
      if (!files::isDirectory(pending + "/" + dir)) return refuse(c, 409);  // an upload is missing
      folders.push_back(dir);
    }
  std::vector<std::string> paths;
  // Just the files that exist are listed, as in "user/prefs,d1/card.bin,d1/map.bin", and
  // transferFile serves nothing outside that list.
  for (const std::string& folder : folders)
    for (const char* name : folder == "user" ? std::span<const char* const>(userFiles) : std::span(dungeonFiles))
      if (files::exists(pending + "/" + folder + "/" + name)) paths.push_back(folder + "/" + name);
  // A folder left from an earlier, broken attempt does not travel.
  for (const std::string& stray : files::list(pending))
    if (std::find(folders.begin(), folders.end(), stray) == folders.end()) files::removeTree(pending + "/" + stray);

  std::string base = randomText(32, hexDigits), pass = randomText(5, alphanumeric);
  // An account has one live key at a time. Older transfers are retired before the insert, because
  // the update marks every row of the user and would spend the new one as well.
  for (const Row& old : db_.rows("SELECT base FROM transfers WHERE user = ? AND spent = 0", {c.user}))
    files::removeTree(options_.dataFolder + "/transfers/" + asText(old[0]));
  db_.run("UPDATE transfers SET spent = 1 WHERE user = ?", {c.user});
  // The row is inserted after the move, so a failed rename leaves no key for a folder that is not
  // there.
  if (!files::rename(pending, options_.dataFolder + "/transfers/" + base)) return refuse(c, 500);
  // Without this list, asking for a key again gives 409 until the user files are uploaded anew.
  files::remove(pending + ".dirs");
  db_.run("INSERT INTO transfers (base, user, pass, folders, files, at) VALUES (?, ?, ?, ?, ?, ?)",
          {base, c.user, pass, join(folders), join(paths), now()});
  text(c, pass);
}

void Service::downloadList(Call& c) {
  const std::string *id = c.text("id"), *pass = c.text("pass");
  if (!id || !pass) return refuse(c, 400);
  // The first 20 wrong keys are looked up and counted; from then on even the right key gets "0". A
  // correct key does not reset the count.
  if (wrongKeys()[*id] >= maxWrongKeys) return text(c, "0");
  auto row =
      db_.row("SELECT base, folders, files FROM transfers WHERE user = ? AND pass = ? AND spent = 0", {*id, *pass});
  if (!row) {
    ++wrongKeys()[*id];
    return text(c, "0");
  }
  // The reply is the folder name, the folders and the files, parted by "|||". The key is not spent
  // here, so the list can be fetched again.
  text(c, asText((*row)[0]) + "|||" + asText((*row)[1]) + "|||" + asText((*row)[2]));
}

void Service::finishTransfer(Call& c) {
  const std::string *id = c.text("id"), *pass = c.text("pass");
  if (!id || !pass) return refuse(c, 400);
  if (wrongKeys()[*id] >= maxWrongKeys) return text(c, "0");
  std::string base;
  // The id names the account being moved, while c.user is the account of the calling device.
  // Spending the key and copying the token commit together, so a failure leaves the key usable and
  // the old token in place.
  bool done = db_.transaction([&] {
    auto row = db_.row("SELECT base FROM transfers WHERE user = ? AND pass = ? AND spent = 0", {*id, *pass});
    if (!row) return false;
    base = asText((*row)[0]);
    // The account now answers to this device's token; the old device holds none of it.
    return db_.run("UPDATE transfers SET spent = 1 WHERE base = ?", {base}) &&
           db_.run("UPDATE users SET token = (SELECT token FROM users WHERE id = ?) WHERE id = ?", {c.user, *id});
  });
  if (!done) {
    ++wrongKeys()[*id];
    return text(c, "0");
  }
  // The files go only after the commit; a rolled back transfer can still be downloaded.
  files::removeTree(options_.dataFolder + "/transfers/" + base);
  text(c, "1");
}

void Service::transferFile(const httplib::Request& request, httplib::Response& response) {
  std::string base = request.matches[1].str(), folder = request.matches[2].str(), name = request.matches[3].str();
  auto row = db_.row("SELECT files FROM transfers WHERE base = ? AND spent = 0", {base});
  std::optional<std::string> bytes;
  if (row && files::isPlainName(folder) && files::isPlainName(name)) {
    auto listed = split(asText((*row)[0]), ',');
    // Folder and name must match a listed entry exactly, so a file that merely lies in the folder
    // is not served.
    if (std::find(listed.begin(), listed.end(), folder + "/" + name) != listed.end())
      bytes = files::readText(options_.dataFolder + "/transfers/" + base + "/" + folder + "/" + name, maxTransferFile);
  }
  // An unknown or spent base, an unlisted name and an unreadable file all get the same empty 404.
  if (!bytes) {
    response.status = 404;
    response.set_content("", "text/plain");
    return;
  }
  response.set_content(*bytes, "application/octet-stream");
}

}  // namespace zmkserver
