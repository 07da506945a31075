/*
 * Checks the AES wrappers against stored answers, then the clock helpers and the loading of
 * settings that supply the cipher keys. Encryption fills the last block with zeros and records no
 * length, so decrypted data comes back at the padded size. The configured keys and the clock are
 * global, so a test that replaces them puts them back at its end.
 */
#include "data/cipher.h"

#include <gtest/gtest.h>

#include "data/config.h"
#include "data/timeUtil.h"
#include "record_fixtures.h"

namespace zmk {
namespace {

using testing::fromHex;
using testing::toHex;

TEST(Cipher, KnownAnswersBothWays) {
  const auto& answers = testing::knownAnswers();
  std::string key = answers["key"], iv = answers["iv"];
  int checked = 0;
  for (const auto& c : answers["cases"]) {
    auto plain = fromHex(c["plain"].get<std::string>());
    auto enciphered = Crypt::AES::EncryptAES(plain, key, iv);
    ASSERT_TRUE(enciphered);
    EXPECT_EQ(toHex(*enciphered), c["enciphered"].get<std::string>()) << c["name"];
    auto back = Crypt::AES::DecryptAES(*enciphered, key, iv);
    ASSERT_TRUE(back);
    // The zero fill stays at the end.
    std::vector<uint8_t> filled = plain;
    // Decryption returns as many bytes as it was given, so the plain text is widened with zeros to
    // the same size before comparing.
    filled.resize(enciphered->size(), 0);
    EXPECT_EQ(*back, filled) << c["name"];
    ++checked;
  }
  // Without this count, an empty or shortened answer list would pass with nothing checked.
  EXPECT_EQ(checked, 6);
}

TEST(Cipher, LengthsAndRefusals) {
  std::string key(32, 'k'), iv(32, 'v');
  std::vector<uint8_t> plain(33, 7);
  auto out = Crypt::AES::EncryptAES(plain, key, iv);
  ASSERT_TRUE(out);
  // Blocks are 32 bytes, not the 16 of standard AES: 33 bytes need two blocks, hence 64, where
  // 16-byte blocks would give 48.
  EXPECT_EQ(out->size(), 64u);
  EXPECT_EQ(Crypt::AES::EncryptAES(std::vector<uint8_t>(64), key, iv)->size(), 64u) << "whole blocks get no extra one";
  EXPECT_EQ(Crypt::AES::EncryptAES({}, key, iv)->size(), 0u);
  // 33 is not a multiple of the block size, so it is refused outright.
  EXPECT_FALSE(Crypt::AES::DecryptAES(std::vector<uint8_t>(33), key, iv));
  EXPECT_FALSE(Crypt::AES::EncryptAES(plain, "short", iv));
  auto wrong = Crypt::AES::DecryptAES(*out, std::string(32, 'x'), iv);
  ASSERT_TRUE(wrong) << "a wrong key gives bytes, not a failure";
  EXPECT_NE(*wrong, *Crypt::AES::DecryptAES(*out, key, iv));
}

TEST(Cipher, ShortFormsUseTheirPairs) {
  // The order is key, iv, local key, local iv: EncryptAES uses the a and b pair, EncryptAESLocal
  // the c and d pair.
  ASSERT_TRUE(
      Crypt::AES::configure({std::string(32, 'a'), std::string(32, 'b'), std::string(32, 'c'), std::string(32, 'd')}));
  std::vector<uint8_t> plain{1, 2, 3};
  EXPECT_EQ(*Crypt::AES::EncryptAES(plain), *Crypt::AES::EncryptAES(plain, std::string(32, 'a'), std::string(32, 'b')));
  EXPECT_EQ(*Crypt::AES::EncryptAESLocal(plain),
            *Crypt::AES::EncryptAES(plain, std::string(32, 'c'), std::string(32, 'd')));
  EXPECT_FALSE(Crypt::AES::configure({"short", "", "", ""}));
  EXPECT_EQ(*Crypt::AES::EncryptAES(plain), *Crypt::AES::EncryptAES(plain, std::string(32, 'a'), std::string(32, 'b')))
      << "a refused configuration keeps the old keys";
  // The keys set above would otherwise stay in force for later tests in the same process.
  testing::useDefaultKeys();
}

TEST(TimeUtil, CountsOnTheLocalClockTruncated) {
  using namespace std::chrono;
  // One day is 86400 s, and the extra 999 ms are dropped, not rounded up.
  EXPECT_EQ(timeUtil::getUnixTime(timeUtil::UnixEpoch + days(1) + milliseconds(999)), 86400);
  EXPECT_EQ(timeUtil::getDays(timeUtil::UnixEpoch + hours(23) + minutes(59)), 0);
  EXPECT_EQ(timeUtil::getDays(timeUtil::UnixEpoch + days(2)), 2);
  // -1.5 s becomes -1; rounding down would give -2.
  EXPECT_EQ(timeUtil::getUnixTime(timeUtil::UnixEpoch - milliseconds(1500)), -1) << "toward zero, not down";
  EXPECT_EQ(timeUtil::getUnixTime(timeUtil::getDateTime(1600000000)), 1600000000);
  timeUtil::setClock([] { return timeUtil::getDateTime(42); });
  EXPECT_EQ(timeUtil::getUnixTime(timeUtil::now()), 42);
  // An empty function brings the real clock back, which the next line confirms by a time well past
  // the fixed 42.
  timeUtil::setClock({});
  EXPECT_GT(timeUtil::getUnixTime(timeUtil::now()), 1600000000);
}

TEST(Settings, OverrideFileReplacesTheKeysItNames) {
  std::string folder = ZMK_BINARY_DIR "/tests-data-settings";
  engine::files::makeDirectories(folder);
  engine::files::replace(folder + "/over.json",
                         std::string_view(R"({"iv": "0123456789abcdef0123456789abcdef", "extra": 3})"));
  engine::files::replace(folder + "/broken.json", std::string_view("[1, 2"));
  std::string error;
  // The override is laid over the defaults key by key: iv is replaced, extra is added, and the
  // keys it doesn't name keep their default, so a full cipher key set can still be read below.
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", folder + "/over.json", error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ((*settings)["iv"], "0123456789abcdef0123456789abcdef");
  EXPECT_EQ((*settings)["extra"], 3);
  auto keys = cipherKeysFrom(*settings, error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(keys->keyLocal.size(), 32u);

  EXPECT_FALSE(loadSettings(ZMK_SOURCE_DIR "/config/default.json", folder + "/broken.json", error));
  // The error must name the file that failed, since two files take part in the load.
  EXPECT_NE(error.find("broken.json"), std::string::npos);
  EXPECT_FALSE(loadSettings(folder + "/absent.json", std::nullopt, error));
  (*settings)["key"] = "too short";
  // A key of the wrong length is refused here, before it reaches the cipher, and the message
  // quotes the setting's name.
  EXPECT_FALSE(cipherKeysFrom(*settings, error));
  EXPECT_NE(error.find("\"key\""), std::string::npos);
}

}  // namespace
}  // namespace zmk
