// The cipher of every stored file and server record: Rijndael with a 256-bit block and a
// 256-bit key (14 rounds), in CBC mode, the last block filled with zero bytes.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zmk {

// The four key texts, each 32 ASCII characters: the server-data pair and the local-file pair.
struct cipherKeys {
  std::string key, iv, keyLocal, ivLocal;
};

namespace Crypt {

class AES {
public:
  static constexpr size_t blockBytes = 32;

  // Installs the key texts the short forms use. False, keeping the old ones, when a text
  // is not 32 bytes long.
  static bool configure(const cipherKeys& keys);

  // Enciphered bytes: the input rounded up to whole blocks, zero-filled. Nothing when a key
  // text or the IV text is not 32 bytes.
  static std::optional<std::vector<uint8_t>> EncryptAES(std::span<const uint8_t> plain, std::string_view key,
                                                        std::string_view iv);
  // Deciphered bytes, as long as the input (the zero fill stays). Nothing when the input is
  // not whole blocks or a text is not 32 bytes. Wrong keys give bytes, not a failure.
  static std::optional<std::vector<uint8_t>> DecryptAES(std::span<const uint8_t> data, std::string_view key,
                                                        std::string_view iv);

  // The server-data pair: built-in tables and server replies.
  static std::optional<std::vector<uint8_t>> EncryptAES(std::span<const uint8_t> plain);
  static std::optional<std::vector<uint8_t>> DecryptAES(std::span<const uint8_t> data);
  // The local-file pair: what the game writes itself.
  static std::optional<std::vector<uint8_t>> EncryptAESLocal(std::span<const uint8_t> plain);
  static std::optional<std::vector<uint8_t>> DecryptAESLocal(std::span<const uint8_t> data);

private:
  static inline cipherKeys keys_;
};

}  // namespace Crypt

// Rijndael with a 256-bit block and key: the key schedule and one block either way.
class rijndael256 {
public:
  using block = std::array<uint8_t, 32>;
  explicit rijndael256(std::span<const uint8_t, 32> key);
  void encrypt(block& b) const;
  void decrypt(block& b) const;

private:
  static constexpr int rounds = 14;
  std::array<uint8_t, 32 * (rounds + 1)> roundKeys_{};
  std::array<std::array<uint32_t, 8>, rounds + 1> roundKey_{}, inverseKey_{};
};

}  // namespace zmk
