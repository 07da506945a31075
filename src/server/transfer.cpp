// Device transfer: the player's data leaves one device through the server and arrives on
// another. Local data changes only once the other side has everything it needs.
#include "engine/system/files.h"
#include "server/apiClient.h"

namespace zmk {

namespace files = engine::files;

namespace {

// A getKey reply of another length is taken for a failure, which keeps an error text from being
// shown as a key.
constexpr size_t transferKeyLength = 5;
constexpr size_t downloadListPieces = 3;  // base folder, folder names, file paths

// Empty pieces are kept: "a,,b" gives three, and an empty text gives one empty piece. The
// separator must not be empty, as it would be found at 0 each time and the loop would never
// advance.
std::vector<std::string> split(std::string_view text, std::string_view at) {
  std::vector<std::string> out;
  while (true) {
    size_t end = text.find(at);
    out.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    text.remove_prefix(end + at.size());
  }
}

std::string join(const std::vector<std::string>& parts, std::string_view with) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? std::string(with) : std::string()) + parts[i];
  return out;
}

// The own-dungeon folders that hold a card and an editor map, in listing order.
std::vector<std::string> completeDungeons(const std::string& root) {
  std::vector<std::string> out;
  for (const std::string& name : files::list(root))
    if (files::exists(root + "/" + name + "/card.bin") && files::exists(root + "/" + name + "/map.bin"))
      out.push_back(name);
  return out;
}

// Deletes every sub-folder of root; one that cannot be deleted is skipped.
void emptyFolder(const std::string& root) {
  // Only folders go; plain files lying directly in root stay.
  for (const std::string& name : files::list(root))
    if (files::isDirectory(root + "/" + name)) files::removeTree(root + "/" + name);
}

// The counts that a fan-out of uploads or downloads shares with its callbacks.
struct tally {
  // settled closes the group at its first failure or its last success, and callbacks that arrive
  // later do nothing.
  int32_t totalCount = 0, nowCount = 0;
  bool error_flg = false, settled = false;
};

}  // namespace

void apiClient::removeFile(const std::string& dbName) {
  std::string path = host_.dataFolder() + "/" + dbName;
  if (files::exists(path)) files::remove(path);
}

// Sends the part of the transfer that is not a dungeon: the record text, the two databases and the
// list of dungeon folders. A database that cannot be read is left out of the form, while an empty
// record text stops the upload.
void apiClient::uploadMigrationUserData(const std::vector<std::string>& dungeonDirNames,
                                        successCallback successCallback, apiClient::errorCallback errorCallback) {
  std::string prefs = host_.savedRecordText();
  if (prefs.empty()) return errorCallback();
  engine::HttpForm form;
  form.addText("type", "user");
  form.addText("dungeonDirs", join(dungeonDirNames, ","));
  form.addText("prefs", prefs);
  for (const char* db : {"playdata.db", "flag.db"})
    if (auto bytes = files::read(host_.dataFolder() + "/" + db, maxFileBytes))
      form.addFile(db, std::string(bytes->begin(), bytes->end()));
  post(
      "/Api/Migration/uploadFiles", std::move(form),
      [=](const reply& r) { !r.failed() && r.body() == "1" ? successCallback() : errorCallback(); }, true);
}

void apiClient::uploadDungeonData(const std::string& dungeonDir, successCallback successCallback,
                                  apiClient::errorCallback errorCallback) {
  log("uploadDungeonData: " + dungeonDir);
  // Takes the last part of the path: "own/d1" gives "d1". Without a slash find_last_of returns
  // npos, which plus 1 wraps to 0, so the whole text is kept.
  std::string name = dungeonDir.substr(dungeonDir.find_last_of('/') + 1);
  auto form = dungeonFiles(dungeonDir, false);
  if (!form || !files::isPlainName(name)) return errorCallback();
  engine::HttpForm fields;
  fields.addText("type", "dungeon");
  fields.addText("dungeonDir", name);
  // The describing fields go into the form ahead of the files, so the parts are moved over from
  // the form that dungeonFiles built.
  for (auto& part : form->parts) fields.add(std::move(part));
  post("/Api/Migration/uploadFiles", std::move(fields),
       [=](const reply& r) { !r.failed() && r.body() == "1" ? successCallback() : errorCallback(); });
}

// Uploads the user data and each complete dungeon side by side, then asks for the transfer key,
// and only with the key in hand clears the local data. When the transfer is no longer wanted it
// ends without calling either final callback.
void apiClient::setMigration(startMigrationCallback startCallback, progressMigrationCallback progressCallback,
                             successMigrationCallback successCallback, errorCallback sendError, wantedTest wanted) {
  if (!haveUserId()) return sendError();
  auto stillWanted = [wanted] { return !wanted || wanted(); };
  std::string root = host_.dungeonFolder();
  std::vector<std::string> dungeons = completeDungeons(root);
  // The leading blank keeps the joined field from being empty when there are no dungeons; with d1
  // and d2 it reads " ,d1,d2".
  std::vector<std::string> names = {" "};
  names.insert(names.end(), dungeons.begin(), dungeons.end());

  auto t = std::make_shared<tally>();
  // One upload for the user data plus one for each dungeon. The progress scale has one step more,
  // for the key: two dungeons give 3 uploads and a scale of 4.
  t->totalCount = 1 + static_cast<int32_t>(dungeons.size());
  startCallback(t->totalCount + 1);

  // Asked for only after the last upload succeeded, since the key stands for a complete set of
  // data on the server.
  auto askKey = [=, this] {
    if (!stillWanted()) return;
    get(
        "/Api/Migration/getKey",
        [=, this](const reply& r) {
          if (r.failed() || r.body().size() != transferKeyLength) {
            log("getKey: failed");
            return sendError();
          }
          // Nobody would learn the key: the data stays here.
          if (!stillWanted()) return;
          // The data now lives on the server: none of it stays here.
          emptyFolder(host_.dungeonFolder());
          // The databases and the record go together with the dungeons, so the device does not
          // keep half of a player who has moved away.
          removeFile("playdata.db");
          removeFile("flag.db");
          host_.resetRecord();
          progressCallback(t->totalCount + 1, t->totalCount + 1);
          successCallback(r.body());
        },
        true);
  };
  // Each successful upload moves progress by one, and the one that completes the count starts the
  // key request. With 3 uploads the steps are 1, 2 and 3 of 4, and askKey reports 4 of 4.
  auto uploaded = [=] {
    if (t->settled) return;
    progressCallback(++t->nowCount, t->totalCount + 1);
    if (t->nowCount == t->totalCount) {
      t->settled = true;
      askKey();
    }
  };
  // The first failure ends the transfer with local data untouched. Uploads still under way finish
  // unheard.
  auto failed = [=] {
    if (t->settled) return;
    t->settled = true;
    t->error_flg = true;
    sendError();
  };
  uploadMigrationUserData(names, uploaded, failed);
  for (const std::string& name : dungeons) uploadDungeonData(root + "/" + name, uploaded, failed);
}

// Expects three pieces, such as "b1|||user,d1|||user/prefs,d1/card.bin". One unusable entry
// refuses the whole list, because the names become paths on this device further on.
std::optional<apiClient::downloadList> apiClient::parseDownloadList(std::string_view body) {
  std::vector<std::string> pieces = split(body, "|||");
  if (pieces.size() != downloadListPieces) return std::nullopt;
  // An empty third piece means no files. Splitting it would give one empty path, which the slash
  // test below would refuse.
  downloadList list{pieces[0], split(pieces[1], ","),
                    pieces[2].empty() ? std::vector<std::string>{} : split(pieces[2], ",")};
  if (!files::isPlainName(list.base)) return std::nullopt;
  for (const std::string& folder : list.folders)
    if (!files::isPlainName(folder)) return std::nullopt;
  for (const std::string& path : list.paths) {
    // Each path must be a listed folder, a slash and a plain file name. This ties each download to
    // a folder that is counted and restored.
    size_t slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
    if (!files::isPlainName(name) || std::find(list.folders.begin(), list.folders.end(), folder) == list.folders.end())
      return std::nullopt;
  }
  return list;
}

// The slash belongs to the comparison: without it "d1" would also claim the files of "d10".
std::vector<std::string> apiClient::downloadList::pathsOf(const std::string& folder) const {
  std::vector<std::string> out;
  for (const std::string& path : paths)
    if (path.starts_with(folder + "/")) out.push_back(path);
  return out;
}

// Fetches one folder of the transfer into the restore folder. The entries of fileList already
// begin with the folder's name, so baseDir serves only to create the folder.
void apiClient::restoreDungeon(const std::string& userDir, const std::string& baseDir,
                               const std::vector<std::string>& fileList, successCallback successCallback,
                               errorCallback errorCallback) {
  std::string restore = host_.restoreFolder() + "/";
  files::makeDirectories(restore + baseDir);
  // With no files no download would ever call back, and the caller's count would wait forever; an
  // empty folder therefore succeeds at once.
  if (fileList.empty()) return successCallback();
  auto t = std::make_shared<tally>();
  t->totalCount = static_cast<int32_t>(fileList.size());
  for (const std::string& path : fileList)
    downloadFile("/up/bin/migration/" + userDir + "/" + path, restore + path, [=](bool ok) {
      if (t->settled) return;
      if (!ok) {
        t->settled = true;
        return errorCallback();
      }
      // Only the download that completes the count reports success, whatever order they finish in.
      if (++t->nowCount == t->totalCount) {
        t->settled = true;
        successCallback();
      }
    });
}

// Runs in three stages: get the list, download each folder into the restore folder, then have the
// server confirm and replace the local data. Until that confirmation arrives, the player's own
// dungeons, databases and record are not touched.
void apiClient::setRestore(const std::string& inputId, const std::string& inputPass,
                           startMigrationCallback startCallback, progressMigrationCallback progressCallback,
                           successCallback successCallback, apiClient::errorCallback notMatchError,
                           apiClient::errorCallback sendError, wantedTest wanted) {
  if (inputId.empty() || inputPass.empty()) return sendError();
  // Builds a new form each time, because each of the two requests takes its form over.
  auto credentials = [=] {
    engine::HttpForm form;
    form.addText("id", inputId);
    form.addText("pass", inputPass);
    return form;
  };
  // Reached once the folders are downloaded. If the restore is no longer wanted, it stops before
  // the finish request, so nothing is confirmed or replaced and no callback follows.
  auto confirm = [=, this](std::shared_ptr<downloadList> list, int32_t total) {
    if (wanted && !wanted()) return;
    // The transferred record must be readable before anything is confirmed or replaced.
    if (auto prefs = files::readText(host_.restoreFolder() + "/user/prefs");
        std::find(list->folders.begin(), list->folders.end(), "user") != list->folders.end() && prefs &&
        !host_.canReadRecord(*prefs)) {
      log("setRestore: the transferred record cannot be read");
      return sendError();
    }
    post(
        "/Api/Migration/finish", credentials(),
        [=, this](const reply& r) {
          progressCallback(total + 1, total + 1);
          // "0" means that id and password do not match and "1" that the transfer is finished;
          // another body is an error. Local data is replaced only after "1".
          if (!r.failed() && r.body() == "0") return notMatchError();
          if (r.failed() || r.body() != "1") return sendError();
          replaceLocalData(*list);
          successCallback();
        },
        true);
  };
  post(
      "/Api/Migration/getDownloadList", credentials(),
      [=, this](const reply& r) {
        if (r.failed()) return sendError();
        if (r.body() == "0") return notMatchError();
        auto parsed = parseDownloadList(r.body());
        if (!parsed) {
          log("getDownloadList: refused an unusable list");
          return sendError();
        }
        // Held by a shared pointer, since the confirmation needs the list after this reply handler
        // has returned.
        auto list = std::make_shared<downloadList>(std::move(*parsed));
        auto t = std::make_shared<tally>();
        // The scale has one step for each folder and one for the confirmation: user, d1 and d2
        // give a scale of 4.
        t->totalCount = static_cast<int32_t>(list->folders.size());
        startCallback(t->totalCount + 1);

        std::string restore = host_.restoreFolder();
        // Folders left by an earlier restore must go, or their files could pass for part of this
        // transfer.
        if (files::isDirectory(restore))
          emptyFolder(restore);
        else
          files::makeDirectories(restore);

        // A folder without files calls back inside this loop. The count still cannot complete
        // early, because totalCount already covers all the folders.
        for (const std::string& folder : list->folders) {
          restoreDungeon(
              list->base, folder, list->pathsOf(folder),
              [=] {
                if (t->settled) return;
                progressCallback(++t->nowCount, t->totalCount + 1);
                if (t->nowCount == t->totalCount) {
                  t->settled = true;
                  confirm(list, t->totalCount);
                }
              },
              [=] {
                // Only the first failed folder is reported. As settled is then set, folders that
                // finish later cannot start the confirmation.
                if (t->settled) return;
                t->settled = true;
                sendError();
              });
        }
        if (list->folders.empty()) confirm(list, 0);
      },
      true);
}

// Swaps in the dungeons first, then the databases and the record. It works on files already
// downloaded, so the whole step needs no network.
void apiClient::replaceLocalData(const downloadList& list) {
  std::string restore = host_.restoreFolder() + "/";
  std::string root = host_.dungeonFolder();
  // The new dungeons are gathered beside the old folder and swapped in by renaming, so the
  // old ones go only once the new ones are in place.
  std::string incoming = root + ".incoming", outgoing = root + ".outgoing";
  // Remains of an interrupted swap would get in the way of the renames below.
  files::removeTree(incoming);
  files::removeTree(outgoing);
  files::makeDirectories(incoming);
  for (const std::string& folder : list.folders)
    if (folder != "user") files::rename(restore + folder, incoming + "/" + folder);
  // A device without a dungeon folder has nothing to set aside and goes straight on to the second
  // rename. If the old folder cannot be set aside, it stays in place and the new dungeons are not
  // swapped in.
  if (!files::isDirectory(root) || files::rename(root, outgoing)) {
    if (files::rename(incoming, root)) {
      files::removeTree(outgoing);
    } else {
      // The old dungeons come back rather than leaving the player with none.
      files::rename(outgoing, root);
      log("setRestore: the dungeon folder could not be replaced");
    }
  } else {
    log("setRestore: the dungeon folder could not be replaced");
  }

  // A transfer without a user folder brings dungeons only; this device's databases and record then
  // stay.
  if (std::find(list.folders.begin(), list.folders.end(), "user") == list.folders.end()) return;
  for (const char* db : {"playdata.db", "flag.db"}) {
    // The old database goes even when the transfer has none to put in its place, so that the new
    // record is not paired with another player's entries.
    removeFile(db);
    std::string from = restore + "user/" + db;
    if (files::exists(from)) files::rename(from, host_.dataFolder() + "/" + db);
  }
  // restoreRecord keeps this device's own token while taking over the rest of the transferred
  // record.
  if (auto prefs = files::readText(restore + "user/prefs")) host_.restoreRecord(*prefs);
  files::removeTree(restore + "user");
}

}  // namespace zmk
