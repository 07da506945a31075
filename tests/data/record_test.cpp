/*
 * Pins the bytes of stored records in both directions. Single values and the sample struct are
 * packed or unpacked against MessagePack hex written by hand, first for the writer, then for what
 * the reader accepts and refuses. The last test does the same with a whole card and editor map:
 * knownCard and knownMap build the records, and the known answers give the expected plain and
 * enciphered bytes.
 */
#include "data/record.h"

#include <gtest/gtest.h>

#include "data/cipher.h"
#include "record_fixtures.h"

namespace zmk {
namespace {

using testing::fromHex;
using testing::toHex;

// A record of every stored kind, small enough to write out by hand.
struct sample {
  int32_t i = 0;
  int64_t l = 0;
  uint8_t b = 0;
  uint16_t u = 0;
  float f = 0;
  bool flag = false;
  std::string s;
  // Nil and the empty text stay different values here, whereas a plain std::string reads nil as
  // "".
  optionalText n;
  std::vector<uint16_t> a;
  List<int32_t> list;
  // nullable lets the struct contain its own type, which the nesting test uses to build a deep
  // chain from one repeated key.
  nullable<sample> child;

  // Ties each key in the bytes to its member. A key that is not in this table makes the reader
  // refuse the whole record, while a member whose key is absent from the bytes stays blank.
  static constexpr auto fields() {
    return std::tuple{field("i", &sample::i),       field("l", &sample::l),        field("b", &sample::b),
                      field("u", &sample::u),       field("f", &sample::f),        field("flag", &sample::flag),
                      field("s", &sample::s),       field("n", &sample::n),        field("a", &sample::a),
                      field("list", &sample::list), field("child", &sample::child)};
  }
};

// The argument's type counts as well as its value: int32_t{200} and uint16_t{200} give different
// bytes.
template <class T>
std::string packed(const T& v) {
  return toHex(pack(v));
}

TEST(RecordForm, WriterPicksTheShortestForm) {
  struct row {
    std::string got, want;
  };
  // The type's signedness picks the token family and the value picks the width. A signed 200 is
  // past 127, the int8 limit, so it takes two bytes after d1, while an unsigned 200 fits in one
  // after cc. -32 is the last negative that fits in the token itself. A text of 32 bytes goes
  // straight to da with its 16-bit length, not to the 8-bit d9 that the reader also takes.
  row rows[] = {
      {packed(int32_t{200}), "d100c8"},
      {packed(uint16_t{200}), "ccc8"},
      {packed(int32_t{-33}), "d0df"},
      {packed(int32_t{-32}), "e0"},
      {packed(int32_t{127}), "7f"},
      {packed(int32_t{-128}), "d080"},
      {packed(int32_t{-129}), "d1ff7f"},
      {packed(int32_t{40000}), "d200009c40"},
      {packed(int64_t{1} << 40), "d30000010000000000"},
      {packed(uint16_t{65535}), "cdffff"},
      {packed(uint64_t{1} << 32), "cf0000000100000000"},
      {packed(1.5f), "ca3fc00000"},
      {packed(2.0), "cb4000000000000000"},
      {packed(true), "c3"},
      {packed(optionalText{}), "c0"},
      {packed(std::string(31, 'x')).substr(0, 2), "bf"},
      {packed(std::string(32, 'x')).substr(0, 6), "da0020"},
      {packed(std::string(70000, 'x')).substr(0, 10), "db00011170"},
      {packed(std::vector<uint8_t>(16)).substr(0, 6), "dc0010"},
      {packed(std::vector<uint8_t>(15)).substr(0, 2), "9f"},
      {packed(std::vector<uint8_t>{200}), "91ccc8"},  // bytes are an array of integers
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(RecordForm, ListWritesItsCapacityWithZeroSlots) {
  List<int32_t> numbers;
  // The first add makes room for four, so three adds still write an array of four slots (94), and
  // only _size tells that the last one is spare. _version counts the adds.
  for (int v : {5, 6, 7}) numbers.add(v);
  // {"_items": [5, 6, 7, 0], "_size": 3, "_version": 3}
  EXPECT_EQ(packed(numbers), "83a65f6974656d739405060700a55f73697a6503a85f76657273696f6e03");

  List<std::string> texts;
  texts.add("a");
  // These 24 hex digits end at the first spare slot: map header, "_items", array of four, "a",
  // nil.
  EXPECT_EQ(packed(texts).substr(0, 24), "83a65f6974656d7394a161c0") << "text slots past the size are nil";

  // A list built from a vector has no spare slots, so its capacity equals its size.
  List<int32_t> exact(std::vector<int32_t>{1, 2});
  EXPECT_EQ(exact.capacity(), 2u);
}

TEST(RecordForm, ReaderTakesTheTolerantForms) {
  struct row {
    std::string hex;
    int64_t want;
  };
  // A signed 32-bit field read from each token the table allows.
  row signed32[] = {{"05", 5},          {"ff", -1},    {"d080", -128},    {"d1ff7f", -129},
                    {"d2ffffffff", -1}, {"ccc8", 200}, {"cdffff", 65535}, {"ce80000000", INT32_MIN},
                    {"cefffffffe", -2}};
  // An unsigned 32-bit token is taken by its bits: ce80000000 is 2^31, which becomes INT32_MIN
  // here but stays 2147483648 in the 64-bit table below.
  for (const auto& r : signed32) EXPECT_EQ(unpack<int32_t>(fromHex(r.hex)), r.want) << r.hex;
  row signed64[] = {{"d3fffffffffffffffe", -2}, {"cfffffffffffffffff", -1}, {"ce80000000", 2147483648}, {"e0", -32}};
  for (const auto& r : signed64) EXPECT_EQ(unpack<int64_t>(fromHex(r.hex)), r.want) << r.hex;
  // Too wide an unsigned value is cut, not refused: 0x12345 keeps its low 16 bits, and 0x0102
  // below keeps its low byte.
  EXPECT_EQ(unpack<uint16_t>(fromHex("ce00012345")), 0x2345);
  EXPECT_EQ(unpack<uint8_t>(fromHex("cd0102")), 2);
  EXPECT_EQ(unpack<float>(fromHex("cd0102")), 258.f);
  EXPECT_EQ(unpack<float>(fromHex("cb3ff8000000000000")), 1.5f);
  EXPECT_EQ(unpack<std::string>(fromHex("d903616263")), "abc");
  EXPECT_EQ(unpack<std::string>(fromHex("c0")), "");
  auto nil = unpack<optionalText>(fromHex("c0"));
  ASSERT_TRUE(nil);
  EXPECT_FALSE(*nil) << "nil reads as no text";
  // The one bad byte becomes the three bytes of U+FFFD, so the text grows from 3 bytes to 5.
  EXPECT_EQ(unpack<std::string>(fromHex("a3ff6162")),
            "\xef\xbf\xbd"
            "ab")
      << "bad UTF-8 decodes to U+FFFD";
}

TEST(RecordForm, ReaderRefusesTokensOutsideItsTable) {
  // The token decides, not the value: 1 would fit in 32 bits and is still refused.
  EXPECT_FALSE(unpack<int32_t>(fromHex("d30000000000000001")));  // int64 into 32 bits
  EXPECT_FALSE(unpack<int32_t>(fromHex("c3")));
  EXPECT_FALSE(unpack<uint16_t>(fromHex("ff")));  // negative into unsigned
  EXPECT_FALSE(unpack<uint16_t>(fromHex("cf0000000000000001")));
  EXPECT_FALSE(unpack<float>(fromHex("01")));  // a fixnum is not a float here
  EXPECT_FALSE(unpack<bool>(fromHex("00")));
  EXPECT_FALSE(unpack<std::string>(fromHex("91a0")));
  EXPECT_FALSE(unpack<std::vector<int32_t>>(fromHex("a0")));
  EXPECT_FALSE(unpack<sample>(fromHex("90")));
  EXPECT_FALSE(unpack<int32_t>(fromHex("")));
  EXPECT_FALSE(unpack<sample>(fromHex("c0"))) << "a nil record is no record";
  EXPECT_FALSE(unpack<dungeonCard>(fromHex("c000000000"))) << "nor is a nil in zero fill";
}

TEST(RecordForm, RecordRoundTripsEveryKind) {
  sample s;
  s.i = -70000, s.l = int64_t{1} << 50, s.b = 255, s.u = 300, s.f = 0.25f, s.flag = true;
  s.s = "dungeon 迷宮", s.n = "", s.a = {1, 500, 65535};
  s.list.add(4), s.list.add(-4);
  s.child = sample{};
  s.child->n = "inner";
  auto back = unpack<sample>(pack(s));
  ASSERT_TRUE(back);
  // sample has no operator==, so the packed bytes are compared. A field that pack left out would
  // be missing on both sides, which is why some members are also checked one by one.
  EXPECT_EQ(pack(*back), pack(s));
  EXPECT_EQ(back->s, s.s);
  ASSERT_TRUE(back->n);
  EXPECT_EQ(*back->n, "") << "an empty text is not nil";
  EXPECT_EQ(back->list.capacity(), 4u);
  // Two adds gave version 2; it is read from the bytes, as is the capacity, and not counted
  // afresh.
  EXPECT_EQ(back->list.version(), 2);
  ASSERT_TRUE(back->child);
  EXPECT_FALSE(back->child->child);
}

TEST(RecordForm, KeysComeInAnyOrderAndAbsentOnesStayBlank) {
  // {"s": "x", "i": 3}: the rest is blank, including the nullable text.
  auto r = unpack<sample>(fromHex("82a173a178a16903"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->i, 3);
  EXPECT_EQ(r->s, "x");
  EXPECT_FALSE(r->n);
  EXPECT_TRUE(r->a.empty());

  // A new event has targets of -1; one read without those keys has 0.
  auto e = unpack<localEvent>(fromHex("81a26964d103ec"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->id, 1004);
  EXPECT_EQ(e->targetx, 0);
  EXPECT_FALSE(e->message);
}

TEST(RecordForm, ReaderRefusesWhatCannotBeHonest) {
  struct row {
    const char* why;
    std::string hex;
  };
  // Each row breaks one rule in otherwise short input. In "a size beyond the items" the array 91
  // 01 holds one item while _size says 2; in "a negative size" the token ff is -1; the last row
  // announces two pairs and ends after one.
  row rows[] = {
      {"an unknown key", "81a17a00"},
      {"a key that is not a text", "810100"},
      {"a map count beyond the bytes", "df7fffffff"},
      {"an array count beyond the bytes", "81a161dd7fffffff01"},
      {"a raw length beyond the bytes", "81a173dbffffffff61"},
      {"a size beyond the items", "81a46c69737483a65f6974656d739101a55f73697a6502a85f76657273696f6e00"},
      {"a negative size", "81a46c69737482a65f6974656d739101a55f73697a65ff"},
      {"a list key it does not have", "81a46c69737481a17800"},
      {"the end inside a record", "82a16903"},
  };
  for (const auto& r : rows) EXPECT_FALSE(unpack<sample>(fromHex(r.hex))) << r.why;

  // A list of records whose slot inside the size is nil.
  EXPECT_FALSE(unpack<List<sample>>(fromHex("83a65f6974656d7392c080a55f73697a6502a85f76657273696f6e00")));
  // The same two slots as above in the other order, with _size 1: the nil now lies past the size,
  // where the writer itself puts it.
  EXPECT_TRUE(unpack<List<sample>>(fromHex("83a65f6974656d739280c0a55f73697a6501a85f76657273696f6e00")));
}

TEST(RecordForm, NestingIsBounded) {
  std::string deep;
  // Each step is a map of one pair whose value is the next map. The closing nil is a valid child,
  // so both inputs are well formed and differ only in depth; the limit lies between 20 and 5000
  // levels.
  for (int i = 0; i < 5000; ++i) deep += "81a56368696c64";  // {"child": {"child": ...
  deep += "c0";
  EXPECT_FALSE(unpack<sample>(fromHex(deep)));
  std::string shallow;
  for (int i = 0; i < 20; ++i) shallow += "81a56368696c64";
  shallow += "c0";
  EXPECT_TRUE(unpack<sample>(fromHex(shallow)));
}

// A deciphered record can be followed by zero fill, so bytes after the first complete value must
// not make the read fail.
TEST(RecordForm, ReadingStopsAfterOneValue) {
  auto r = unpack<sample>(fromHex("81a169070000000000"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->i, 7);
}

TEST(RecordForm, KnownRecordsBothWays) {
  const auto& keys = testing::knownAnswers();
  std::string key = keys["key"], iv = keys["iv"];
  for (auto [name, bytes] :
       {std::pair{"card", pack(testing::knownCard())}, std::pair{"editor map", pack(testing::knownMap())}}) {
    const auto& c = testing::knownCase(name);
    EXPECT_EQ(toHex(bytes), c["plain"].get<std::string>()) << name;
    // The key and iv come from the known answers, so the result does not depend on the keys
    // installed for the test run.
    auto enciphered = Crypt::AES::EncryptAES(bytes, key, iv);
    ASSERT_TRUE(enciphered);
    EXPECT_EQ(toHex(*enciphered), c["enciphered"].get<std::string>()) << name;
  }

  // The way back starts from the stored enciphered bytes, not from those made above, so reading is
  // checked independently of writing.
  auto cardBytes =
      Crypt::AES::DecryptAES(fromHex(testing::knownCase("card")["enciphered"].get<std::string>()), key, iv);
  ASSERT_TRUE(cardBytes);
  auto card = unpack<dungeonCard>(*cardBytes);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->name, "Lever 試練");
  EXPECT_EQ(card->id, -1);
  EXPECT_FALSE(card->userName);
  // The name is the prefix followed by dateMake, both of which knownCard fixes so that the bytes
  // can be repeated.
  EXPECT_EQ(card->getName(), "AbCdE1600000000");
  EXPECT_EQ(pack(*card), pack(testing::knownCard()));

  auto mapBytes =
      Crypt::AES::DecryptAES(fromHex(testing::knownCase("editor map")["enciphered"].get<std::string>()), key, iv);
  ASSERT_TRUE(mapBytes);
  auto map = unpack<mapDataLocal>(*mapBytes);
  ASSERT_TRUE(map);
  ASSERT_EQ(map->eventData.size(), 4u);
  // knownMap adds the lever last, after the start, goal and door, so it is at index 3. Its link is
  // a separate stub holding just the door's id and mapid.
  const localEvent& lever = map->eventData[3];
  ASSERT_TRUE(lever.linkTarget);
  EXPECT_EQ(lever.linkTarget->id, 1004);
  EXPECT_EQ(lever.linkTarget->mapid, 12);
  EXPECT_FALSE(lever.linkTarget->message) << "a stub's texts are nil";
  EXPECT_EQ(pack(*map), pack(testing::knownMap()));
}

}  // namespace
}  // namespace zmk
