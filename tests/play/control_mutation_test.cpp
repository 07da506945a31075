// Play maps from outside, damaged on purpose: each is refused at the door or plays for ten
// seconds with the player walking about, and a play replays the same from the same seed.
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "data/record.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "../support/mutation.h"
#include "play_fixture.h"

namespace zmk {
namespace {

// Every sample drawing and every drawing of the journeys, compiled.
std::vector<mapData> samples() {
  std::vector<mapData> maps;
  for (const char* folder : {ZMK_SOURCE_DIR "/content/dungeons", ZMK_SOURCE_DIR "/tests/journeys/dungeons"})
    for (const std::string& name : engine::files::list(folder))
      if (name.ends_with(".dungeon"))
        if (auto text = engine::files::readText(std::string(folder) + "/" + name))
          maps.push_back(testing::compiled(*text));
  return maps;
}

struct played {
  bool refused = false;
  std::vector<int> cells;  // where the player stood, every half second
};

struct MutatedPlay : ::testing::Test {
  testing::playFolder folder;
  engine::Scene scene;
  gameController& GC = scene.create("gameController").add<gameController>();
  bool returned = false;

  // Writes the map as the dungeon's play map and plays it: the player takes a step in a
  // drawn direction every few frames.
  played play(const mapData& m, uint64_t seed, float seconds) {
    played out;
    mapData stored = m;
    static_cast<_localIO&>(stored) = folder.card;
    stored.filename = "mapData";
    EXPECT_TRUE(writeRecordFile(stored, pack(stored), GM::getPath()));
    returned = false;
    scene.random().seed(seed);
    playCaller back{{}, {}, [this](bool) { returned = true; }};
    GC.startDungeon(folder.card, std::nullopt, true, true, false, back);
    if (returned || !GC.inPlay()) {
      out.refused = true;
      return out;
    }
    std::mt19937 walk(static_cast<uint32_t>(seed));
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      scene.frame(engine::Time::frameSeconds);
      playerController* p = GC.playerScript();
      if (p && GC.nowPlaying && i % 12 == 0 && !p->nowMoving) {
        static constexpr float ways[] = {0.f, 90.f, 180.f, 270.f};
        p->direction = ways[walk() % 4];
        p->setDirCode();
        p->moveCharactor(p->direction);
      }
      if (i % 30 == 0 && p && GC.nowPlaying) out.cells.push_back(p->x + 1000 * p->y);
    }
    GC.quitClick(false);
    for (int i = 0; i < 10; ++i) scene.frame(engine::Time::frameSeconds);
    return out;
  }
};

// Changes one stored value of the map to something drawn: a size, a cell of a grid, an
// action code, option or weight of an event.
void mutate(mapData& m, std::mt19937& r) {
  auto pick = [&](size_t n) { return n == 0 ? size_t{0} : r() % n; };
  auto wild = [&]() -> int32_t {
    static constexpr int32_t edges[] = {-1,  0,   1,   2,   4,   5,   25,   26,    99,
                                        255, 256, 499, 500, 549, 550, 9999, 10000, 65535};
    return r() % 3 == 0 ? static_cast<int32_t>(r()) : edges[r() % std::size(edges)];
  };
  switch (r() % 9) {
    case 0:
      (r() % 2 ? m.xsize : m.ysize) = static_cast<uint16_t>(wild());
      break;
    case 1:
      if (!m.mapchip.empty()) m.mapchip[pick(m.mapchip.size())] = static_cast<uint16_t>(wild());
      break;
    case 2:
      if (!m.events.empty())
        m.events[pick(m.events.size())] = static_cast<uint16_t>(r() % (m.eventTableData.size() + 3));
      break;
    case 3:
      if (!m.rotateEv.empty()) m.rotateEv[pick(m.rotateEv.size())] = static_cast<uint8_t>(r() % 7);
      break;
    case 4:
      if (!m.mapchip.empty()) m.mapchip.pop_back();
      break;
    default: {
      if (m.eventTableData.empty()) break;
      eventTable& t = m.eventTableData[pick(m.eventTableData.size())];
      if (t.eventActions.empty()) break;
      eventAction& a = t.eventActions[pick(t.eventActions.size())];
      int what = static_cast<int>(r() % 4);
      if (what == 0) a.action = static_cast<int32_t>(r() % 160);
      if (what == 1 && !a.option.empty()) a.option[pick(a.option.size())] = wild();
      if (what == 2) a.random = wild();
      if (what == 3 && !a.option.empty()) a.option = sharedArray<int32_t>({a.option[0]});
      break;
    }
  }
}

TEST_F(MutatedPlay, EachIsRefusedOrPlaysTenSeconds) {
  std::vector<mapData> maps = samples();
  ASSERT_GE(maps.size(), 8u);
  std::mt19937 r(20261229);
  int refused = 0, playedThrough = 0;
  const int rounds = testing::rounds(24, 1000);
  for (int round = 0; round < rounds; ++round) {
    mapData m = maps[static_cast<size_t>(round) % maps.size()];
    int changes = 1 + static_cast<int>(r() % 4);
    for (int k = 0; k < changes; ++k) mutate(m, r);
    played p = play(m, static_cast<uint64_t>(round), 10.f);
    (p.refused ? refused : playedThrough) += 1;
  }
  if (testing::longForm()) std::printf("mutated plays: %d refused, %d played ten seconds\n", refused, playedThrough);
  // Both doors are taken: some damage is caught, some is harmless and plays.
  EXPECT_GT(refused, 0);
  EXPECT_GT(playedThrough, 0);
}

TEST_F(MutatedPlay, DamagedBytesAreRefusedOrPlay) {
  std::vector<mapData> maps = samples();
  std::mt19937 r(7);
  for (int round = 0; round < 12; ++round) {
    bytes b = pack(maps[static_cast<size_t>(round) % maps.size()]);
    for (int k = 0; k < 3; ++k) b[r() % b.size()] = static_cast<uint8_t>(r());
    auto m = unpack<mapData>(b);
    if (m) play(*m, static_cast<uint64_t>(round), 2.f);
  }
}

TEST_F(MutatedPlay, TheSameSeedAndStepsGiveTheSamePlay) {
  std::vector<mapData> maps = samples();
  for (size_t i = 0; i < maps.size(); ++i) {
    played a = play(maps[i], 42 + i, 6.f);
    played b = play(maps[i], 42 + i, 6.f);
    ASSERT_FALSE(a.refused) << "sample " << i;
    EXPECT_EQ(a.cells, b.cells) << "sample " << i;
  }
}

}  // namespace
}  // namespace zmk
