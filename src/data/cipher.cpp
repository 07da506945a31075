/*
 * Substitution and round tables are built once, on first use, and shared by the cipher objects. An
 * encrypt or decrypt call checks its text lengths, expands the 32-byte key into a fresh
 * rijndael256, then walks the data one 32-byte block at a time, each block chained to the
 * enciphered one before it. The short forms read the key texts held in keys_; these start empty,
 * which fails the length check, so they return nothing until configure has succeeded.
 */
#include "data/cipher.h"

#include <algorithm>

namespace zmk {
namespace {

// The byte substitution and its inverse, built once from the field inverse and the affine map.
struct tables {
  std::array<uint8_t, 256> sbox{}, inverse{};
  std::array<uint8_t, 256> mul2{}, mul3{}, mul9{}, mul11{}, mul13{}, mul14{};
  // A round of each direction in words: a column is one word, row r in byte r. te[k][x] is
  // the mixed column that byte x of row k contributes after substitution; td likewise for
  // the inverse.
  std::array<std::array<uint32_t, 256>, 4> te{}, td{};

  // Multiplies in the 256-element field by shift and add: a is doubled per bit of b, and 0x1b is
  // folded in when the top bit falls out. multiply(0x80, 2) doubles 0x80 to 0x1b and adds it once,
  // giving 0x1b.
  static uint8_t multiply(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    while (b) {
      if (b & 1) p ^= a;
      a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
      b >>= 1;
    }
    return p;
  }

  tables() {
    for (int x = 0; x < 256; ++x) {
      uint8_t inv = 0;
      // The inverse is found by trial. 0 has none, so the test on x skips the search and inv stays
      // 0.
      for (int y = 1; y < 256 && x; ++y)
        if (multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
          inv = static_cast<uint8_t>(y);
          break;
        }
      uint8_t s = inv;
      // Folds in the four left rotations of the inverse. For x = 1 the inverse is 1, the sum is
      // 0x1f, and 0x63 turns it into 0x7c.
      for (int k = 1; k <= 4; ++k) s ^= static_cast<uint8_t>((inv << k) | (inv >> (8 - k)));
      s ^= 0x63;
      sbox[x] = s;
      inverse[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
      auto b = static_cast<uint8_t>(x);
      mul2[x] = multiply(b, 2), mul3[x] = multiply(b, 3), mul9[x] = multiply(b, 9);
      mul11[x] = multiply(b, 11), mul13[x] = multiply(b, 13), mul14[x] = multiply(b, 14);
    }
    auto word = [](uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3) { return r0 | r1 << 8 | r2 << 16 | r3 << 24; };
    // This needs inverse complete, so it cannot join the first loop, which fills that table out of
    // order. For x = 0, e is 0x63, its double 0xc6 and its triple 0xa5, so te[0][0] is 0xa56363c6.
    for (int x = 0; x < 256; ++x) {
      uint8_t e = sbox[x], d = inverse[x];
      uint32_t e1 = e, e2 = multiply(e, 2), e3 = multiply(e, 3);
      te[0][x] = word(e2, e1, e1, e3), te[1][x] = word(e3, e2, e1, e1);
      te[2][x] = word(e1, e3, e2, e1), te[3][x] = word(e1, e1, e3, e2);
      uint32_t d9 = multiply(d, 9), d11 = multiply(d, 11), d13 = multiply(d, 13), d14 = multiply(d, 14);
      td[0][x] = word(d14, d9, d13, d11), td[1][x] = word(d11, d14, d9, d13);
      td[2][x] = word(d13, d11, d14, d9), td[3][x] = word(d9, d13, d11, d14);
    }
  }
};

const tables& T() {
  static const tables t;
  return t;
}

// With eight columns the rows shift by 0, 1, 3 and 4 (not AES's 0, 1, 2, 3).
constexpr int shift[4] = {0, 1, 3, 4};
constexpr int columns = 8;

void inverseMixColumns(rijndael256::block& s) {
  const auto& t = T();
  for (int c = 0; c < columns; ++c) {
    uint8_t* a = &s[4 * c];
    // All four inputs are saved first, since each output byte depends on the whole column being
    // overwritten.
    uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    a[0] = t.mul14[a0] ^ t.mul11[a1] ^ t.mul13[a2] ^ t.mul9[a3];
    a[1] = t.mul9[a0] ^ t.mul14[a1] ^ t.mul11[a2] ^ t.mul13[a3];
    a[2] = t.mul13[a0] ^ t.mul9[a1] ^ t.mul14[a2] ^ t.mul11[a3];
    a[3] = t.mul11[a0] ^ t.mul13[a1] ^ t.mul9[a2] ^ t.mul14[a3];
  }
}

using columnWords = std::array<uint32_t, columns>;

// Byte 0 goes to the low end whatever the machine's byte order, matching word and row; the table
// lookups depend on that agreement.
columnWords load(const uint8_t* b) {
  columnWords w;
  for (int c = 0; c < columns; ++c)
    w[c] =
        uint32_t{b[4 * c]} | uint32_t{b[4 * c + 1]} << 8 | uint32_t{b[4 * c + 2]} << 16 | uint32_t{b[4 * c + 3]} << 24;
  return w;
}

uint8_t row(uint32_t w, int r) { return static_cast<uint8_t>(w >> (8 * r)); }

std::span<const uint8_t> asBytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

rijndael256::rijndael256(std::span<const uint8_t, 32> key) {
  const auto& t = T();
  constexpr int nk = 8, words = columns * (rounds + 1);
  std::copy(key.begin(), key.end(), roundKeys_.begin());
  uint8_t rcon = 1;
  for (int i = nk; i < words; ++i) {
    uint8_t w[4];
    std::copy_n(&roundKeys_[4 * (i - 1)], 4, w);
    if (i % nk == 0) {
      // w[0] is overwritten before w[3] needs its old value.
      uint8_t first = w[0];
      w[0] = t.sbox[w[1]] ^ rcon, w[1] = t.sbox[w[2]], w[2] = t.sbox[w[3]], w[3] = t.sbox[first];
      // Doubling in the field keeps the constant within a byte: after 0x80 comes 0x1b, used at
      // word 72.
      rcon = tables::multiply(rcon, 2);
    } else if (i % nk == 4) {
      for (auto& b : w) b = t.sbox[b];
    }
    for (int k = 0; k < 4; ++k) roundKeys_[4 * i + k] = roundKeys_[4 * (i - nk) + k] ^ w[k];
  }
  // The inverse rounds add the round keys passed through the inverse column mixing.
  for (int round = 0; round <= rounds; ++round) {
    roundKey_[round] = load(&roundKeys_[32 * round]);
    // The td tables mix the columns before the key is added, so the key must be mixed too; mixing
    // is linear, which makes the result the same.
    block mixed;
    std::copy_n(&roundKeys_[32 * round], 32, mixed.begin());
    inverseMixColumns(mixed);
    inverseKey_[round] = load(mixed.data());
  }
}

void rijndael256::encrypt(block& b) const {
  const auto& t = T();
  columnWords w = load(b.data()), next;
  for (int c = 0; c < columns; ++c) w[c] ^= roundKey_[0][c];
  for (int round = 1; round < rounds; ++round) {
    // next is separate because each new column reads four old ones: column 6 takes its rows from
    // columns 6, 7, 1 and 2.
    for (int c = 0; c < columns; ++c)
      next[c] = t.te[0][row(w[c], 0)] ^ t.te[1][row(w[(c + shift[1]) % columns], 1)] ^
                t.te[2][row(w[(c + shift[2]) % columns], 2)] ^ t.te[3][row(w[(c + shift[3]) % columns], 3)] ^
                roundKey_[round][c];
    w = next;
  }
  // The last round has no column mixing, hence the plain byte table.
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < 4; ++r)
      b[4 * c + r] = t.sbox[row(w[(c + shift[r]) % columns], r)] ^ row(roundKey_[rounds][c], r);
}

void rijndael256::decrypt(block& b) const {
  const auto& t = T();
  columnWords w = load(b.data()), next;
  for (int c = 0; c < columns; ++c) w[c] ^= roundKey_[rounds][c];
  for (int round = rounds - 1; round >= 1; --round) {
    // Rows move back the other way; adding columns keeps the index from going negative: column 1,
    // row 3 reads 1 - 4 + 8 = 5.
    for (int c = 0; c < columns; ++c)
      next[c] = t.td[0][row(w[c], 0)] ^ t.td[1][row(w[(c - shift[1] + columns) % columns], 1)] ^
                t.td[2][row(w[(c - shift[2] + columns) % columns], 2)] ^
                t.td[3][row(w[(c - shift[3] + columns) % columns], 3)] ^ inverseKey_[round][c];
    w = next;
  }
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < 4; ++r)
      b[4 * c + r] = t.inverse[row(w[(c - shift[r] + columns) % columns], r)] ^ row(roundKey_[0][c], r);
}

namespace Crypt {

bool AES::configure(const cipherKeys& keys) {
  for (const auto* text : {&keys.key, &keys.iv, &keys.keyLocal, &keys.ivLocal})
    if (text->size() != blockBytes) return false;
  keys_ = keys;
  return true;
}

std::optional<std::vector<uint8_t>> AES::EncryptAES(std::span<const uint8_t> plain, std::string_view key,
                                                    std::string_view iv) {
  if (key.size() != blockBytes || iv.size() != blockBytes) return std::nullopt;
  rijndael256 cipher(asBytes(key).first<32>());
  // 33 bytes become 64 and 32 stay 32; empty input gives empty output. The real length is not
  // recorded, so a caller must know it or tolerate trailing zeros.
  std::vector<uint8_t> out((plain.size() + blockBytes - 1) / blockBytes * blockBytes, 0);
  std::copy(plain.begin(), plain.end(), out.begin());
  rijndael256::block chain;
  std::copy(iv.begin(), iv.end(), chain.begin());
  for (size_t at = 0; at < out.size(); at += blockBytes) {
    // chain holds the IV at first, then the block enciphered last; it is mixed with the plain
    // bytes and enciphered in place.
    for (size_t i = 0; i < blockBytes; ++i) chain[i] ^= out[at + i];
    cipher.encrypt(chain);
    std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

std::optional<std::vector<uint8_t>> AES::DecryptAES(std::span<const uint8_t> data, std::string_view key,
                                                    std::string_view iv) {
  if (key.size() != blockBytes || iv.size() != blockBytes || data.size() % blockBytes != 0) return std::nullopt;
  rijndael256 cipher(asBytes(key).first<32>());
  std::vector<uint8_t> out(data.size());
  rijndael256::block previous, b;
  std::copy(iv.begin(), iv.end(), previous.begin());
  for (size_t at = 0; at < data.size(); at += blockBytes) {
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), blockBytes, b.begin());
    // decrypt overwrites b, but the next block needs the enciphered bytes.
    rijndael256::block enciphered = b;
    cipher.decrypt(b);
    for (size_t i = 0; i < blockBytes; ++i) out[at + i] = b[i] ^ previous[i];
    previous = enciphered;
  }
  return out;
}

std::optional<std::vector<uint8_t>> AES::EncryptAES(std::span<const uint8_t> plain) {
  return EncryptAES(plain, keys_.key, keys_.iv);
}
std::optional<std::vector<uint8_t>> AES::DecryptAES(std::span<const uint8_t> data) {
  return DecryptAES(data, keys_.key, keys_.iv);
}
std::optional<std::vector<uint8_t>> AES::EncryptAESLocal(std::span<const uint8_t> plain) {
  return EncryptAES(plain, keys_.keyLocal, keys_.ivLocal);
}
std::optional<std::vector<uint8_t>> AES::DecryptAESLocal(std::span<const uint8_t> data) {
  return DecryptAES(data, keys_.keyLocal, keys_.ivLocal);
}

}  // namespace Crypt
}  // namespace zmk
