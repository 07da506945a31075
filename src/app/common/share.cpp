/*
 * Builds the text, address and picture path of each kind of share and passes them to the installed
 * sheet. The item functions only assemble a shareItem; the open functions give it to hand, which
 * does nothing until share::sheet is set. desktopShare can serve as that sheet: it joins text and
 * address for the clipboard, tries to keep a copy of the picture and reports through the toast.
 */
#include "app/common/share.h"

#include <ctime>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"

namespace zmk {
namespace {

// Without the hook the address is empty and the share goes on with its text alone.
std::string address(std::string_view search) { return share::searchAddress ? share::searchAddress(search) : ""; }

void hand(const shareItem& item) {
  if (share::sheet) share::sheet(item);
}

// The trailing space parts the text from the address, which desktopShare appends directly.
std::string closing() { return GM::text(msg::shareClosing) + " "; }

}  // namespace

shareItem share::playItem(const std::string& path, int64_t dungeonId) {
  return {GM::text(msg::shareMyPlay) + " " + closing(), address("*" + std::to_string(dungeonId)), path};
}

shareItem share::cardItem(int64_t dungeonId) {
  return {GM::text(msg::shareDungeon) + " " + closing(), address("*" + std::to_string(dungeonId)), ""};
}

shareItem share::mapItem(const std::string& path) {
  return {GM::text(msg::shareMyBuild) + " " + closing(), siteAddress, path};
}

shareItem share::myListItem(const std::string& myId) { return {closing(), address("@" + myId), ""}; }

shareItem share::searchItem(const std::string& word) {
  return {GM::text(msg::shareSearch) + " [" + word + "]  " + closing(), address(word), ""};
}

shareItem share::sendIdItem(const std::string& id, const std::string& pw) {
  return {"ZMK  \nID:" + id + "\nPW:" + pw, "", ""};
}

void share::openPlayURL(const std::string& path, int64_t dungeonId) { hand(playItem(path, dungeonId)); }
void share::openCardURL(int64_t dungeonId) { hand(cardItem(dungeonId)); }
void share::openMapURL(const std::string& path) { hand(mapItem(path)); }
void share::openMyDungeonList(const std::string& myId) { hand(myListItem(myId)); }
void share::openSearchURL(const std::string& word, const std::string&) { hand(searchItem(word)); }
void share::openSendID(const std::string& id, const std::string& pw) { hand(sendIdItem(id, pw)); }

std::string desktopShare::operator()(const shareItem& item) const {
  std::string text = item.text;
  if (!item.address.empty()) text += item.address;
  if (setClipboard) setClipboard(text);

  std::string kept;
  if (!item.picture.empty()) {
    if (auto bytes = engine::files::read(item.picture)) {
      // The clock already gives local seconds, so gmtime_r only splits them; a local conversion
      // would add the zone offset twice. Without a clock the stamp is 19700101-000000.
      std::time_t t = static_cast<std::time_t>(now ? now() : 0);
      std::tm parts{};
      gmtime_r(&t, &parts);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
      std::string target = picturesFolder + "/zmk-" + stamp + ".png";
      // A second picture within the same second finds its name taken and gets "-2", the next one
      // "-3".
      for (int n = 2; engine::files::exists(target); ++n)
        target = picturesFolder + "/zmk-" + stamp + "-" + std::to_string(n) + ".png";
      if (engine::files::makeDirectories(picturesFolder) && engine::files::replace(target, *bytes)) kept = target;
    }
  }
  if (toast) toast(kept.empty() ? GM::text(msg::copiedToClipboard) : GM::text(msg::copiedToClipboard) + "  " + kept);
  return kept;
}

}  // namespace zmk
