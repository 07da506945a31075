// Mutated records are read or refused: no crash, no hang, no large allocation, and what
// is read writes back to bytes that read the same.
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include <gtest/gtest.h>

#include "data/compiler.h"
#include "data/savedata.h"
#include "../support/mutation.h"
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
// Seven kinds: over 700,000 mutated records in the long form.
const int mutationsPerKind = testing::rounds(2000, 100000);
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

template <class T>
void mutateKind(const T& sample, uint32_t kindSeed) {
  bytes original = pack(sample);
  ASSERT_TRUE(unpack<T>(original));
  std::mt19937 random(seed + kindSeed);
  largest = 0;
  watching = true;
  int read = 0;
  for (int i = 0; i < mutationsPerKind; ++i) {
    bytes input = testing::mutate(original, random);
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

TEST(RecordMutation, SaveRecordIsReadOrRefused) {
  savedata s = savedata::fresh();
  s.userId = "usr0000123", s.userName = "名前 name";
  s.myBox[0] = "AbCdE1600000000", s.publishedBox[1] = "XyZab1600000001";
  s.serachHistory.add("#tag");
  mutateKind(s, 7);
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
