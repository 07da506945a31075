// A dungeon on disk for the play controller's tests: the lever-and-door drawing written into
// a data folder of the test's own, both as an own dungeon and as a downloaded one.
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/drawing.h"
#include "field_fixture.h"

namespace zmk::testing {

struct playFolder {
  dungeonCard card;

  playFolder() {
    static int counter = 0;
    GM::dataFolder = (std::filesystem::temp_directory_path() /
                      ("zmk-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                         .string();
    std::filesystem::create_directories(GM::dataFolder);
    std::string error;
    auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
    auto keys = settings ? cipherKeysFrom(*settings, error) : std::nullopt;
    EXPECT_TRUE(keys && Crypt::AES::configure(*keys)) << error;
    auto drawing = readDrawing(leverDoor, "lever.dungeon", error);
    EXPECT_TRUE(drawing) << error;
    if (!drawing) return;
    EXPECT_TRUE(saveDrawing(*drawing, GM::getPath(), error)) << error;
    EXPECT_TRUE(saveDrawing(*drawing, GM::getCashPath(), error)) << error;
    card = drawing->card;
  }
  ~playFolder() { std::filesystem::remove_all(GM::dataFolder); }
};

}  // namespace zmk::testing
