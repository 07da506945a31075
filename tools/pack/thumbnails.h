// Thumbnails of drawn dungeons, taken as a player takes their own: the whole game runs in an
// offscreen window, opens the dungeon in its editor and captures it through the thumbnail
// frame, which also stamps the card with the picture's fingerprint.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/dungeon.h"

namespace pack {

class thumbnailStudio {
public:
  // The game started on a data folder of its own; nothing, with the reason in error, when the
  // settings cannot be read or no window with a drawing context can open.
  static std::unique_ptr<thumbnailStudio> open(const std::optional<std::string>& configFile, std::string& error);
  ~thumbnailStudio();

  // The user folder the dungeons to be taken are written into.
  std::string userFolder() const;
  // Opens the dungeon of the card (in the user folder) in the editor and writes its thumb.png
  // and fingerprint there. False when the editor cannot open it or the picture is not written.
  bool take(const zmk::dungeonCard& card);

private:
  struct parts;
  thumbnailStudio() = default;
  std::unique_ptr<parts> parts_;
};

}  // namespace pack
