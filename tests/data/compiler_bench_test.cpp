/*
 * Turns a large drawing into a saved dungeon folder, times its compilation and prints both
 * timings, then reads the stored play map back to see that all 256 events got a table.
 */
#include <gtest/gtest.h>

#include "data/compileBench.h"
#include "data/drawing.h"
#include "record_fixtures.h"

namespace zmk {
namespace {

// The crowded sample is the measured dungeon: 25 x 25 cells, 256 events.
TEST(CompilerMeasure, CrowdedHallCompilesAndIsTimed) {
  std::string user = ZMK_BINARY_DIR "/tests-data-measure/";
  // What an earlier run left is removed, so the map read back below comes from this run.
  engine::files::removeTree(user);
  std::string error;
  auto d = readDrawing(*engine::files::readText(ZMK_SOURCE_DIR "/content/dungeons/crowd.dungeon"), "crowd", error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->map.eventData.size(), 256u);
  ASSERT_EQ(d->map.mapchip.size(), 625u);
  ASSERT_TRUE(saveDrawing(*d, user, error)) << error;
  auto t = measureCompile(d->card, user, 5);
  ASSERT_TRUE(t);
  // No upper limit is set, so a slow machine cannot fail this.
  EXPECT_GT(t->milliseconds, 0);
  std::printf("compile_ms=%.2f\ncompile_ms_without_disk=%.2f\n", t->milliseconds, t->withoutDiskMs);
  _localIO where = d->card;
  where.filename = "mapData";
  auto play = loadRecord<mapData>(where, user);
  ASSERT_TRUE(play);
  EXPECT_EQ(play->eventTableData.size(), 256u);
}

}  // namespace
}  // namespace zmk
