// Editor maps damaged on disk, bytes or values: each is refused when opened, with its files
// untouched, or opens, takes edits, saves and opens again.
#include <cstdio>
#include <random>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "../support/mutation.h"
#include "editor_fixture.h"

namespace zmk::testing {
namespace {

// One stored value of the map changed to something drawn: a side, a cell, or a field of a
// placed event.
void mutateValues(mapDataLocal& m, std::mt19937& r) {
  // Values on and beside limits: on the 8 by 8 map 7 is the last cell and 8 the first outside, and
  // 1100 and 1101 are the start and the goal. Stored in a 16-bit field, -1 becomes 65535.
  static constexpr int32_t edges[] = {-1, 0, 1, 5, 7, 8, 9, 40, 41, 999, 1000, 1077, 1078, 1100, 1101, 65535};
  auto wild = [&]() -> int32_t { return r() % 4 == 0 ? static_cast<int32_t>(r()) : edges[r() % std::size(edges)]; };
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : r() % n; };
  // One draw in five changes a side without resizing the cells, one in five a cell, and the other
  // three an event's field.
  switch (r() % 5) {
    case 0:
      (r() % 2 ? m.xsize : m.ysize) = static_cast<uint16_t>(wild());
      break;
    case 1:
      if (!m.mapchip.empty()) m.mapchip[pick(m.mapchip.size())] = static_cast<uint16_t>(wild());
      break;
    default: {
      if (m.eventData.empty()) break;
      localEvent& e = m.eventData[pick(m.eventData.size())];
      int32_t* fields[] = {&e.id, &e.x, &e.y, &e.rotation, &e.color, &e.targetx, &e.targety, &e.mapid, &e.originalID};
      *fields[pick(std::size(fields))] = wild();
    }
  }
}

TEST(EditorMutatedMaps, EachIsRefusedUntouchedOrOpensEditsAndSaves) {
  editorStage s;
  s.open(8, 8);
  s.stroke(3, {{1, 1}, {2, 1}, {3, 1}});
  for (auto [id, x, y] : std::vector<std::tuple<int, int, int>>{
           {1100, 0, 0}, {1101, 7, 7}, {1001, 2, 2}, {1004, 3, 3}, {1014, 4, 4}, {1060, 5, 5}, {1008, 6, 2}})
    s.place(id, x, y);
  ASSERT_TRUE(s.ed->save());
  const std::string file = (s.dungeonFolder() / "map.bin").string();
  const auto original = engine::files::read(file);
  ASSERT_TRUE(original);
  // Damage goes into the decrypted bytes, which are then sealed again, so that it reaches the
  // unpacking and the map's checks instead of stopping at the cipher.
  const auto plain = Crypt::AES::DecryptAESLocal(*original);
  ASSERT_TRUE(plain);
  // A copy, because the editor's own card changes as rounds open and save.
  const dungeonCard card = s.ed->card;

  std::mt19937 r(20261229);
  const int maps = rounds(60, 1000);
  int refused = 0, opened = 0;
  for (int round = 0; round < maps; ++round) {
    bytes damaged;
    // Even rounds damage raw bytes; odd rounds keep a well-formed record and change one to three
    // of its values.
    if (round % 2 == 0) {
      damaged = mutate(*plain, r);
    } else {
      auto m = unpack<mapDataLocal>(*plain);
      ASSERT_TRUE(m);
      for (int k = 1 + static_cast<int>(r() % 3); k > 0; --k) mutateValues(*m, r);
      damaged = pack(*m);
    }
    auto sealed = Crypt::AES::EncryptAESLocal(damaged);
    ASSERT_TRUE(sealed && engine::files::replace(file, *sealed));
    s.ed->deleteAll();
    s.told.clear();
    if (!s.ed->loadAndInit(card)) {
      ++refused;
      EXPECT_EQ(engine::files::read(file), sealed) << "round " << round << ": a refused map is left as it was";
    } else {
      ++opened;
      // The same wait as in reopen(): 8 rows and 7 events give 8 + 0 + 4 = 12 frames for the
      // build.
      s.frames(s.map().ysize + static_cast<int>(s.map().eventData.size()) / 10 + 4);
      s.stroke(3, {{static_cast<int>(r() % 8), static_cast<int>(r() % 8)}});
      s.place(1002, static_cast<int>(r() % 8), static_cast<int>(r() % 8));
      ASSERT_TRUE(s.ed->save()) << "round " << round;
      EXPECT_TRUE(s.reopen()) << "round " << round << ": what the editor saved must open again";
    }
    // An opened round has saved over the file, so each round starts again from the undamaged map.
    ASSERT_TRUE(engine::files::replace(file, *original));
    if (::testing::Test::HasFailure()) break;
  }
  if (longForm()) std::printf("mutated editor maps: %d refused, %d opened, edited and saved\n", refused, opened);
  // Both outcomes must occur, or one branch above was never tested.
  EXPECT_GT(refused, 0);
  EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace zmk::testing
