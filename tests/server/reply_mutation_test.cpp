// Every kind of record a server reply carries, damaged on purpose: each reply is read or
// refused, never a crash or a hang, and what is read encodes back to a reply that reads the same.
#include <random>

#include <gtest/gtest.h>

#include "server/records.h"
#include "server/reply.h"
#include "server/searchList.h"
#include "../support/mutation.h"

namespace zmk {
namespace {

constexpr std::string_view key = "0123456789abcdef0123456789ABCDEF", iv = "fedcba9876543210FEDCBA9876543210";
// Nine kinds: over 450,000 mutated replies in the long form.
const int repliesPerKind = testing::rounds(1500, 50000);

dungeonCard sampleCard(int64_t id) {
  dungeonCard c = dungeonCard::make("名前 name", "comment", 12, 9, 1, "English");
  c.id = id;
  c.userName = "maker";
  return c;
}

template <class T>
void mutateReplies(const T& sample, uint32_t kindSeed) {
  std::string body = encodeReply(sample, key, iv);
  ASSERT_TRUE(decodeReply<T>(body, key, iv));
  std::vector<uint8_t> plain = pack(sample);
  std::mt19937 random(20261229 + kindSeed);
  int read = 0;
  for (int i = 0; i < repliesPerKind; ++i) {
    std::string input;
    if (i % 5 == 0) {
      // The body as it came over the wire, cut or flipped: the cipher's door.
      std::vector<uint8_t> wire(body.begin(), body.end());
      wire = testing::mutate(wire, random);
      input.assign(wire.begin(), wire.end());
    } else {
      auto sealed = Crypt::AES::EncryptAES(testing::mutate(plain, random), key, iv);
      ASSERT_TRUE(sealed);
      input.assign(sealed->begin(), sealed->end());
    }
    auto first = decodeReply<T>(input, key, iv);
    if (!first) continue;
    ++read;
    auto second = decodeReply<T>(encodeReply(*first, key, iv), key, iv);
    ASSERT_TRUE(second) << "a reply that was read must read again once encoded";
    EXPECT_EQ(pack(*second), pack(*first));
  }
  // Both outcomes occur, so the damage reaches past the first byte.
  EXPECT_GT(read, 0);
  EXPECT_LT(read, repliesPerKind);
}

TEST(ReplyMutation, EveryReplyKindIsReadOrRefused) {
  searchList page = searchList::make(1, 3, List<dungeonCard>({sampleCard(5), sampleCard(6)}));
  extendCard ex = extendCard::make(5);
  ex.stringData.add("first clearer");
  page.extCards.add(ex);
  page.extCards.add(extendCard::make(6));
  page.totalCount = 40;
  mutateReplies(page, 1);

  deposit d;
  d.totalGold = 30, d.lastId = 9;
  depositInner row;
  row.dungeon_id = 5, row.title = "a road", row.clearTotalGold = 30;
  d.depositList.add(row);
  mutateReplies(d, 2);

  ranking r = ranking::make(3, 120);
  rankdata rd;
  rd.rank = 1, rd.name = "top", rd.userID = "123", rd.score = 500;
  r.ranklist.add(rd);
  mutateReplies(r, 3);

  firster f;
  f.name = "quick", f.userID = "44", f.playTime = 1234;
  mutateReplies(List<firster>({f, f}), 4);

  news n;
  n.id = 7, n.text = "page one\n|\npage two", n.date = 1700000000;
  mutateReplies(List<news>({n}), 5);

  presentData p;
  p.presentlist.add(present::make("12", 0, 500));
  p.presentlist.add(present::make("13", 2, 1065));
  p.description = "for you";
  mutateReplies(List<presentData>({p}), 6);

  mutateReplies(List<dyingMessageData>({dyingMessageData::make("here I fell", 3, 4)}), 7);
  mutateReplies(List<int64_t>({1, 2, int64_t{1} << 40}), 8);
  mutateReplies(std::vector<std::string>({"#tag", "タグ", ""}), 9);
  mutateReplies(sampleCard(77), 10);
}

}  // namespace
}  // namespace zmk
