// Every test of this program lays tiles from the content's own terrain table, the one the
// build packs into the game.
#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "play/field/terrainTable.h"

namespace {

struct contentTerrain : testing::Environment {
  void SetUp() override {
    std::vector<std::string> problems;
    auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/tables/terrain.json");
    auto table = zmk::parseTerrainTable(text.value_or(""), problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    zmk::useTerrainTable(std::move(table));
  }
};

[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new contentTerrain);

}  // namespace
