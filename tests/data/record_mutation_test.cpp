// Mutated records are read or refused: no crash, no hang, no large allocation, and what
// is read writes back to bytes that read the same.
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include <gtest/gtest.h>

#include "data/compiler.h"
#include "record_fixtures.h"

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};

void* allocate(size_t n) {
  if (watching.load(std::memory_order_relaxed)) {
    size_t seen = largest.load(std::memory_order_relaxed);
    while (n > seen && !largest.compare_exchange_weak(seen, n)) {
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace zmk {
namespace {

constexpr uint32_t seed = 20261229;
constexpr int mutationsPerKind = 2000;
constexpr size_t allocationLimit = 32u << 20;

// A play map with something in every field kind: 12 x 12 cells, a few dozen tables.
mapData samplePlayMap() {
  dungeonCard card = dungeonCard::make("mutation", "", 12, 12, 1, "English");
  mapDataLocal map = mapDataLocal::make(card);
  mapparts catalogue;
  int32_t placed[] = {1100, 1101, 1001, 1004, 1002, 1014, 1015, 1008, 1060, 1065, 1028, 1023, 1013, 1030};
  for (size_t i = 0; i < std::size(placed); ++i) {
    const parts* p = catalogue.getPartsByID(placed[i]);
    int32_t x = static_cast<int32_t>(i % 12), y = static_cast<int32_t>(i / 3);
    localEvent e =
        localEvent::make(p->id, x, y, 1, 2, x + y * 12, p->dualput, p->originalID, p->link, p->linkhole, p->raftput);
    e.message = "text テキスト", e.messageE = "text";
    map.eventData.add(e);
  }
  for (auto& cell : map.mapchip) cell = 2;
  auto play = ZMKcompiler(card).compile(map);
  play->initialize();
  return *play;
}

// True when the input was read (and then it must write back and read the same).
template <class T>
bool checkReadBack(std::span<const uint8_t> input) {
  auto first = unpack<T>(input);
  if (!first) return false;
  bytes again = pack(*first);
  auto second = unpack<T>(again);
  EXPECT_TRUE(second) << "what was read must read again once written";
  if (second) {
    EXPECT_EQ(pack(*second), again);
  }
  return true;
}

// One input mutated the four ways: cut short, bytes flipped, a count made huge, and a run
// of nested headers put in.
bytes mutate(const bytes& original, std::mt19937& random) {
  bytes b = original;
  auto at = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n ? n - 1 : 0)(random); };
  switch (random() % 4) {
    case 0:
      b.resize(at(b.size()));
      break;
    case 1:
      if (random() % 2) {
        if (!b.empty()) b[at(b.size())] ^= static_cast<uint8_t>(1u << (random() % 8));
      } else {
        for (int k = 1 + static_cast<int>(random() % 8); k > 0 && !b.empty(); --k)
          b[at(b.size())] ^= static_cast<uint8_t>(1 + random() % 255);
      }
      break;
    case 2: {
      static const uint8_t huge[] = {0xdd, 0xdf, 0xdb, 0xdc, 0xde, 0xda};
      size_t pos = at(b.size());
      uint8_t lead = huge[random() % std::size(huge)];
      bytes header{lead, 0xff, 0xff};
      if (lead == 0xdd || lead == 0xdf || lead == 0xdb)
        header.insert(header.end(), {0xff, static_cast<uint8_t>(random())});
      b.erase(b.begin() + static_cast<std::ptrdiff_t>(pos));
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(pos), header.begin(), header.end());
      break;
    }
    default: {
      static const uint8_t nest[] = {0x91, 0x81, 0xdc, 0xde};
      uint8_t lead = nest[random() % std::size(nest)];
      bytes run;
      for (int k = 0; k < 2000; ++k) {
        run.push_back(lead);
        if (lead == 0xdc || lead == 0xde) run.insert(run.end(), {0x00, 0x01});
        if (lead == 0x81 || lead == 0xde)
          run.insert(run.end(), {0xaa, 'l', 'i', 'n', 'k', 'T', 'a', 'r', 'g', 'e', 't'});
      }
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(b.size())), run.begin(), run.end());
    }
  }
  return b;
}

template <class T>
void mutateKind(const T& sample, uint32_t kindSeed) {
  bytes original = pack(sample);
  ASSERT_TRUE(unpack<T>(original));
  std::mt19937 random(seed + kindSeed);
  largest = 0;
  watching = true;
  int read = 0;
  for (int i = 0; i < mutationsPerKind; ++i) {
    bytes input = mutate(original, random);
    read += checkReadBack<T>(input);
    if (i % 8 == 0) {
      // Now and then the same through the cipher, zero fill and all, as files are read.
      auto enciphered = Crypt::AES::EncryptAESLocal(input);
      checkReadBack<T>(*Crypt::AES::DecryptAESLocal(*enciphered));
    }
    if (::testing::Test::HasFailure()) break;
  }
  watching = false;
  // Both outcomes occur, so the mutations reach past the first byte.
  EXPECT_GT(read, mutationsPerKind / 100);
  EXPECT_LT(read, mutationsPerKind);
  EXPECT_LT(largest.load(), allocationLimit) << "largest single allocation";
}

TEST(RecordMutation, CardIsReadOrRefused) { mutateKind(testing::knownCard(), 1); }
TEST(RecordMutation, EditorMapIsReadOrRefused) { mutateKind(testing::knownMap(), 2); }
TEST(RecordMutation, PlacedEventIsReadOrRefused) { mutateKind(testing::knownMap().eventData[3], 3); }
TEST(RecordMutation, PlayMapIsReadOrRefused) { mutateKind(samplePlayMap(), 4); }
TEST(RecordMutation, EventTableIsReadOrRefused) { mutateKind(samplePlayMap().eventTableData[8], 5); }

TEST(RecordMutation, ExtensionIsReadOrRefused) {
  extendCard ex = extendCard::make(1600000000);
  ex.stringData.add("first clearer");
  ex.stringData.add("U123");
  ex.intData.add(-5);
  ex.longData.add(int64_t{1} << 40);
  ex.boolData.add(true);
  mutateKind(ex, 6);
}

TEST(RecordMutation, EndlessLinkChainIsRefused) {
  bytes chain;
  for (int k = 0; k < 100000; ++k)
    chain.insert(chain.end(), {0x81, 0xaa, 'l', 'i', 'n', 'k', 'T', 'a', 'r', 'g', 'e', 't'});
  chain.push_back(0xc0);
  EXPECT_FALSE(unpack<localEvent>(chain));
  EXPECT_FALSE(unpack<mapDataLocal>(chain));
}

TEST(RecordMutation, HugeCountsOfSmallItemsStayWithinTheBudget) {
  // Ten megabytes of empty records in one list: honest counts, but more than any dungeon.
  bytes list{0x81, 0xa9, 'e', 'v', 'e', 'n', 't', 'D',  'a',  't',  'a',  0x83,
             0xa6, '_',  'i', 't', 'e', 'm', 's', 0xdd, 0x00, 0xa0, 0x00, 0x00};
  list.insert(list.end(), 0xa00000, 0x80);
  watching = true;
  largest = 0;
  EXPECT_FALSE(unpack<mapDataLocal>(list));
  watching = false;
  EXPECT_LT(largest.load(), allocationLimit);
}

}  // namespace
}  // namespace zmk
