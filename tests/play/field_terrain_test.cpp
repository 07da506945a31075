// The terrain-variant table: the packed built-in form reads back as the content wrote it, the
// content's checks catch a broken row, and a variant is drawn by its weight.
#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
#include "play/field/terrainTable.h"

namespace zmk {
namespace {

std::vector<mapTable> contentTable() {
  std::vector<std::string> problems;
  auto table =
      parseTerrainTable(engine::files::readText(ZMK_SOURCE_DIR "/content/tables/terrain.json").value_or(""), problems);
  EXPECT_TRUE(problems.empty());
  return table;
}

TEST(TerrainTable, ThePackedTableIsTheContentsOwn) {
  std::string error;
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  auto keys = settings ? cipherKeysFrom(*settings, error) : std::nullopt;
  // The keys must be configured before the packed table is read, since reading it depends on them.
  ASSERT_TRUE(keys && Crypt::AES::configure(*keys)) << error;
  // The root is shared by the whole program. It points at the build's data for this test and is
  // cleared at the end, so later tests do not read from there.
  localData::root = ZMK_BINARY_DIR "/data";
  auto packed = readTerrainResource();
  ASSERT_TRUE(packed) << "the build packs data/partsTable/1";
  std::vector<mapTable> written = contentTable();
  ASSERT_EQ(packed->size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ((*packed)[i].id, written[i].id);
    EXPECT_EQ((*packed)[i].chip, written[i].chip);
    EXPECT_EQ((*packed)[i].rand, written[i].rand);
    EXPECT_EQ((*packed)[i].walkable, written[i].walkable);
    EXPECT_EQ((*packed)[i].pitfall, written[i].pitfall);
  }
  // Rows are stored in id order starting from 1, so the row of an id sits at index id - 1.
  EXPECT_TRUE((*packed)[terrain::lava - 1u].pitfall[0]) << "lava is a walkable pit";
  EXPECT_FALSE((*packed)[terrain::hardWallFirst - 1u].walkable[0]);
  localData::root.clear();
}

TEST(TerrainTable, BrokenRowsAreNamed) {
  struct broken {
    const char* row;
    const char* says;
  };
  // Each row has one fault: two chips against one weight, weights that add up to 9000 and not
  // 10000, a chip of 101, a first row with id 2, and a number where a truth value belongs.
  for (broken b :
       {broken{R"({"id": 1, "chip": [1, 2], "rand": [10000], "walkable": [true], "pitfall": [false]})",
               "differ in length"},
        broken{R"({"id": 1, "chip": [1], "rand": [9000], "walkable": [true], "pitfall": [false]})", "add up to 9000"},
        broken{R"({"id": 1, "chip": [101], "rand": [10000], "walkable": [true], "pitfall": [false]})", "out of range"},
        broken{R"({"id": 2, "chip": [], "rand": [], "walkable": [], "pitfall": []})", "id must be"},
        broken{R"({"id": 1, "chip": [1], "rand": [10000], "walkable": [1], "pitfall": [false]})", "true and false"}}) {
    std::vector<std::string> problems;
    parseTerrainTable(std::string("[") + b.row + "]", problems);
    bool named = false;
    // One matching problem is enough, so the parser is free to report others for the same row.
    for (const std::string& p : problems) named = named || p.find(b.says) != std::string::npos;
    EXPECT_TRUE(named) << b.row;
  }
}

TEST(TerrainTable, AVariantIsDrawnByItsWeight) {
  mapTable row;
  row.chip = {4, 5, 6};
  row.rand = {2000, 3000, 5000};
  row.walkable = {true, false, true};
  row.pitfall = {false, false, true};
  struct draw {
    int a, chip;
  };
  // The weights are added up in order to the limits 2000, 5000 and 10000, and each limit belongs
  // to its own variant: 2000 still gives chip 4, and 2001 is the first to give 5. The draws sit on
  // both sides of each limit.
  for (draw d : {draw{0, 4}, draw{2000, 4}, draw{2001, 5}, draw{5000, 5}, draw{5001, 6}, draw{9999, 6}}) {
    auto v = row.getChip([a = d.a](int, int) { return a; });
    EXPECT_EQ(v.chip, d.chip) << d.a;
  }
  row.rand = {10, 10, 10};
  // These weights add up to just 30, so a draw of 5000 falls beyond all of them and the first chip
  // is the fallback.
  EXPECT_EQ(row.getChip([](int, int) { return 5000; }).chip, 4) << "past the weights: the first";
}

}  // namespace
}  // namespace zmk
