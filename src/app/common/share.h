// Sharing: the text and the web address of each thing a player shares, handed with a picture
// where there is one to the sheet the desktop offers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zmk {

struct dungeonCard;

// What one share hands over; address and picture may be empty.
struct shareItem {
  std::string text;
  std::string address;
  std::string picture;  // path of a picture file
};

class share {
public:
  // The desktop's sheet; the launch installs one. Without one nothing happens.
  static inline std::function<void(const shareItem&)> sheet;
  // The addresses, from the server client's base address.
  static inline std::function<std::string(std::string_view search)> searchAddress;
  static inline std::string siteAddress;  // the product's web site

  static void openPlayURL(const std::string& path, int64_t dungeonId);
  static void openCardURL(int64_t dungeonId);
  static void openMapURL(const std::string& path);
  static void openMyDungeonList(const std::string& myId);
  static void openSearchURL(const std::string& word, const std::string& path = {});
  static void openSendID(const std::string& id, const std::string& pw);

  // What each share hands over, for the sheet and for tests.
  static shareItem playItem(const std::string& path, int64_t dungeonId);
  static shareItem cardItem(int64_t dungeonId);
  static shareItem mapItem(const std::string& path);
  static shareItem myListItem(const std::string& myId);
  static shareItem searchItem(const std::string& word);
  static shareItem sendIdItem(const std::string& id, const std::string& pw);
};

// The desktop's sheet: the text and the address go to the clipboard, the picture is copied
// into the pictures folder under a name of its own, and the toast says what was done.
struct desktopShare {
  std::string picturesFolder;
  std::function<bool(const std::string&)> setClipboard;
  std::function<void(const std::string&)> toast;
  std::function<int64_t()> now;  // local seconds, for the picture's name

  // The path the picture was kept at, or "" when there was none or it could not be copied.
  std::string operator()(const shareItem& item) const;
};

}  // namespace zmk
