// The packer's thumbnails, taken in the game's own editor: one packed after another dungeon
// is the same picture as when packed alone, and the card carries that picture's fingerprint.
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/painter.h"
#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
#include "data/record.h"
#include "editor/editMapController.h"

namespace fs = std::filesystem;

namespace {

const std::string samples = ZMK_SOURCE_DIR "/content/dungeons/samples/";

std::string packInto(const fs::path& out, const std::string& drawings) {
  // Emptied first, so that the picture read below cannot be one left by an earlier run.
  fs::remove_all(out);
  // These SDL drivers let the packer draw without a display and run without a sound device.
  std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " ZMK_BINARY_DIR
                        "/zmk-pack dungeon --by-file --pictures " +
                        out.string() + " " + drawings + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return *engine::files::readText((out / "garden" / "thumb.png").string());
}

}  // namespace

TEST(PackThumbnails, ADungeonPackedAfterAnotherLooksAsWhenPackedAlone) {
  if (!fs::exists(ZMK_BINARY_DIR "/zmk-pack")) GTEST_SKIP() << "zmk-pack is not built";
  fs::path dir = fs::temp_directory_path() / ("zmk-pack-thumbnails-" + std::to_string(::getpid()));
  std::string alone = packInto(dir / "alone", samples + "garden.dungeon");
  // The treasure room goes first, so anything it left in the editor would show up in the garden's
  // picture.
  std::string after = packInto(dir / "after", samples + "treasure.dungeon " + samples + "garden.dungeon");
  EXPECT_EQ(alone, after) << "the treasure room's objects were left in the garden's picture";

  // The comparison above is of file bytes; decoding shows that they are a real picture of the
  // expected size.
  auto picture = engine::decodePng(reinterpret_cast<const uint8_t*>(alone.data()), alone.size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 256);
  EXPECT_EQ(picture->height, 256);

  std::string error;
  auto settings = zmk::loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  ASSERT_TRUE(settings) << error;
  auto keys = zmk::cipherKeysFrom(*settings, error);
  ASSERT_TRUE(keys) << error;
  // The keys must be in place before the card is decrypted. They come from the default settings,
  // so the test relies on the packer having sealed the card with the same ones.
  ASSERT_TRUE(zmk::Crypt::AES::configure(*keys));
  auto sealed = engine::files::read((dir / "alone" / "garden" / "card.bin").string());
  ASSERT_TRUE(sealed);
  auto plain = zmk::Crypt::AES::DecryptAESLocal(*sealed);
  ASSERT_TRUE(plain);
  auto card = zmk::unpack<zmk::dungeonCard>(*plain);
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->thumbKey);
  // The fingerprint is taken over the bytes of the PNG file, not over its decoded pixels.
  EXPECT_EQ(*card->thumbKey, zmk::editMapController::makeThumbKey(std::vector<uint8_t>(alone.begin(), alone.end())));
  // Reached only if no ASSERT above has failed, as those return early; after such a failure the
  // packed files stay on disk.
  fs::remove_all(dir);
}
