// Probes of what the game left on disk, read as the next start would read it:
//   disk        "ok", or "bad PATH" for the first stored file that does not read whole
//   disk.debris the number of unfinished replacements ("NAME.new") lying in the data folder
//   disk.slots  "ok", or "lost SLOT" when a box slot of the stored record names a dungeon
//               folder whose card is gone
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "engine/system/probes.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/dungeon.h"
#include "data/savedata.h"
#include "app/launch/launch.h"
#include "game.h"

namespace drive {
namespace {

namespace fs = std::filesystem;

template <class R>
bool readsWhole(const std::string& path) {
  auto enciphered = engine::files::read(path, zmk::_localIO::maxFileBytes);
  if (!enciphered) return false;
  auto plain = zmk::Crypt::AES::DecryptAESLocal(*enciphered);
  return plain && zmk::unpack<R>(*plain).has_value();
}

// A picture is whole when it ends with its closing chunk.
bool pictureWhole(const std::string& path) {
  static constexpr uint8_t end[] = {'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  auto b = engine::files::read(path);
  return b && b->size() >= 16 && std::equal(std::begin(end), std::end(end), b->end() - 8);
}

// The first file of a dungeon folder that does not read whole, or nothing.
std::optional<std::string> badFileIn(const std::string& folder) {
  auto has = [&](const char* name) { return engine::files::exists(folder + "/" + name); };
  if (has("card.bin") && !readsWhole<zmk::dungeonCard>(folder + "/card.bin")) return folder + "/card.bin";
  if (has("map.bin") && !readsWhole<zmk::mapDataLocal>(folder + "/map.bin")) return folder + "/map.bin";
  if (has("mapData.bin") && !readsWhole<zmk::mapData>(folder + "/mapData.bin")) return folder + "/mapData.bin";
  if (has("cardEx.bin") && !readsWhole<zmk::extendCard>(folder + "/cardEx.bin")) return folder + "/cardEx.bin";
  if (has("thumb.png") && !pictureWhole(folder + "/thumb.png")) return folder + "/thumb.png";
  return std::nullopt;
}

std::optional<zmk::savedata> storedRecord(bool& unreadable) {
  unreadable = false;
  auto text = engine::files::readText(zmk::game::preferencesPath());
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    unreadable = true;
    return std::nullopt;
  }
  engine::Preferences store(zmk::game::preferencesPath());
  std::string key = zmk::savedata::getSaveDataKey();
  if (!store.has(key)) return std::nullopt;
  auto record = zmk::savedata::fromText(store.getString(key));
  unreadable = !record;
  return record;
}

std::string diskState() {
  bool unreadable = false;
  storedRecord(unreadable);
  if (unreadable) return "bad " + zmk::game::preferencesPath();
  for (const std::string& base : {zmk::GM::getPath(), zmk::GM::getCashPath()})
    for (const std::string& name : engine::files::list(base))
      if (engine::files::isDirectory(base + name))
        if (auto bad = badFileIn(base + name)) return "bad " + *bad;
  return "ok";
}

int debris() {
  int n = 0;
  std::error_code e;
  for (auto it = fs::recursive_directory_iterator(zmk::GM::dataFolder, e); !e && it != fs::end(it); it.increment(e))
    if (it->path().extension() == ".new") ++n;
  return n;
}

std::string slotState() {
  bool unreadable = false;
  auto record = storedRecord(unreadable);
  if (!record) return unreadable ? "unreadable record" : "ok";
  auto check = [](const auto& box, const char* what) -> std::optional<std::string> {
    for (size_t i = 0; i < box.size(); ++i) {
      const std::string& folder = box[i];
      if (folder.empty()) continue;
      if (!engine::files::isPlainName(folder) ||
          !readsWhole<zmk::dungeonCard>(zmk::GM::getPath() + folder + "/card.bin"))
        return std::string("lost ") + what + std::to_string(i);
    }
    return std::nullopt;
  };
  if (auto lost = check(record->myBox, "myBox.")) return *lost;
  if (auto lost = check(record->publishedBox, "publishedBox.")) return *lost;
  return "ok";
}

}  // namespace

void addDiskProbes() {
  engine::probes::add("disk", [](std::string_view) -> std::optional<std::string> { return diskState(); });
  engine::probes::add("disk.debris",
                      [](std::string_view) -> std::optional<std::string> { return std::to_string(debris()); });
  engine::probes::add("disk.slots", [](std::string_view) -> std::optional<std::string> { return slotState(); });
}

}  // namespace drive
