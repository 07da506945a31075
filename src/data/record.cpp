/*
 * Writes and reads values in the MessagePack format. recordWriter picks a lead byte by the value's
 * range and appends the rest big-endian. recordReader::next cuts the data into tokens of lead
 * byte, family and number, and the pack_detail functions accept or refuse a token for the type
 * they read. For a raw token next delivers only the length, so rawBytes must fetch the bytes
 * before the next token is read.
 */
#include "data/record.h"

#include <array>
#include <bit>
#include <cstring>

namespace zmk {

void recordWriter::bigEndian(uint64_t v, int size) {
  // Sends the low size bytes of v, highest first. Dropping the upper bits keeps two's complement
  // intact: -200 in two bytes is ff 38.
  for (int i = size - 1; i >= 0; --i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void recordWriter::signedInt(int64_t v) {
  if (v >= 0 && v <= 127) {
    out_.push_back(static_cast<uint8_t>(v));
  } else if (v >= -32 && v < 0) {
    // The low byte of -32 to -1 is 0xe0 to 0xff, which is already the lead byte of a negative
    // fixnum.
    out_.push_back(static_cast<uint8_t>(v));
  } else if (v >= -128 && v < -32) {
    out_.push_back(0xd0);
    bigEndian(static_cast<uint64_t>(v), 1);
  } else if (v >= -32768 && v <= 32767) {
    // Signed codes are used for positive values too: 200 does not fit int8 and goes out as d1 00
    // c8, where unsignedInt writes cc c8.
    out_.push_back(0xd1);
    bigEndian(static_cast<uint64_t>(v), 2);
  } else if (v >= INT32_MIN && v <= INT32_MAX) {
    out_.push_back(0xd2);
    bigEndian(static_cast<uint64_t>(v), 4);
  } else {
    out_.push_back(0xd3);
    bigEndian(static_cast<uint64_t>(v), 8);
  }
}

void recordWriter::unsignedInt(uint64_t v) {
  if (v <= 127) {
    out_.push_back(static_cast<uint8_t>(v));
  } else if (v <= 0xff) {
    out_.push_back(0xcc);
    bigEndian(v, 1);
  } else if (v <= 0xffff) {
    out_.push_back(0xcd);
    bigEndian(v, 2);
  } else if (v <= 0xffffffff) {
    out_.push_back(0xce);
    bigEndian(v, 4);
  } else {
    out_.push_back(0xcf);
    bigEndian(v, 8);
  }
}

void recordWriter::float32(float v) {
  out_.push_back(0xca);
  bigEndian(std::bit_cast<uint32_t>(v), 4);
}

void recordWriter::float64(double v) {
  out_.push_back(0xcb);
  bigEndian(std::bit_cast<uint64_t>(v), 8);
}

void recordWriter::text(std::string_view v) {
  size_t n = v.size();
  if (n < 32) {
    out_.push_back(static_cast<uint8_t>(0xa0 | n));
  } else if (n < 65536) {
    // Lengths from 32 to 255 also take the two-byte count: 40 bytes start with da 00 28. The
    // one-byte form 0xd9 is read by next but not written here.
    out_.push_back(0xda);
    bigEndian(n, 2);
  } else {
    out_.push_back(0xdb);
    bigEndian(n, 4);
  }
  out_.insert(out_.end(), v.begin(), v.end());
}

// Writes the count alone; the caller must follow it with exactly n values.
void recordWriter::arrayHeader(size_t n) {
  if (n < 16) {
    out_.push_back(static_cast<uint8_t>(0x90 | n));
  } else if (n < 65536) {
    out_.push_back(0xdc);
    bigEndian(n, 2);
  } else {
    out_.push_back(0xdd);
    bigEndian(n, 4);
  }
}

// n counts pairs, so n keys, each followed by its value, must come next.
void recordWriter::mapHeader(size_t n) {
  if (n < 16) {
    out_.push_back(static_cast<uint8_t>(0x80 | n));
  } else if (n < 65536) {
    out_.push_back(0xde);
    bigEndian(n, 2);
  } else {
    out_.push_back(0xdf);
    bigEndian(n, 4);
  }
}

namespace {

// What a lead byte from 0xc0 up to 0xdf says: its family, how many bytes of value or count
// follow it, and the value of the two that carry it in themselves (nil, false, true).
struct leadByte {
  recordReader::family kind = recordReader::family::other;
  uint8_t width = 0;
  uint8_t bits = 0;
};

constexpr std::array<leadByte, 0x20> leadBytes = [] {
  using family = recordReader::family;
  // Codes not set below (0xc1, 0xc4 to 0xc9, 0xd4 to 0xd8) stay in family other with width 0. next
  // reports them without skipping their contents, and the typed readers refuse them.
  std::array<leadByte, 0x20> table{};
  auto set = [&table](uint8_t lead, family kind, uint8_t width, uint8_t bits = 0) {
    table[lead - 0xc0] = {kind, width, bits};
  };
  set(0xc0, family::nil, 0);
  set(0xc2, family::boolean, 0, 0);
  set(0xc3, family::boolean, 0, 1);
  set(0xca, family::floating, 4);
  set(0xcb, family::floating, 8);
  constexpr uint8_t widths[] = {1, 2, 4, 8};
  for (uint8_t i = 0; i < 4; ++i) {
    set(static_cast<uint8_t>(0xcc + i), family::integer, widths[i]);  // unsigned 8 to 64 bits
    set(static_cast<uint8_t>(0xd0 + i), family::integer, widths[i]);  // signed 8 to 64 bits
  }
  set(0xd9, family::raw, 1);
  set(0xda, family::raw, 2);
  set(0xdb, family::raw, 4);
  set(0xdc, family::array, 2);
  set(0xdd, family::array, 4);
  set(0xde, family::map, 2);
  set(0xdf, family::map, 4);
  return table;
}();

}  // namespace

// False means that the data ended or a count cannot fit in what is left. The position is not put
// back, so reading cannot be retried from the same token.
bool recordReader::next(token& t) {
  if (pos_ >= data_.size()) return false;
  uint8_t b = data_[pos_++];
  t = token{};
  t.lead = b;
  if (b <= 0x7f || b >= 0xe0) {
    t.kind = family::integer;
    // Going through int8_t extends the sign: 0xff becomes -1 in all 64 bits.
    t.bits = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(b)));
    if (b <= 0x7f) t.bits = b;
    return true;
  }
  if (b <= 0x8f) {
    t.kind = family::map;
    // The count sits in the low bits of the lead byte: 0x82 is a map of two pairs, 0x93 an array
    // of three, 0xa5 a raw of five bytes.
    t.bits = b & 0x0f;
  } else if (b <= 0x9f) {
    t.kind = family::array;
    t.bits = b & 0x0f;
  } else if (b <= 0xbf) {
    t.kind = family::raw;
    t.bits = b & 0x1f;
  } else {
    const leadByte& lead = leadBytes[b - 0xc0];
    t.kind = lead.kind;
    t.bits = lead.bits;
    // Tested before the loop so that a value cut off by the end of the data is refused and not
    // read past it.
    if (data_.size() - pos_ < lead.width) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < lead.width; ++i) v = (v << 8) | data_[pos_++];
    // Codes of width 0 keep the value from the table; without the test 0xc3 would read as false.
    if (lead.width > 0) t.bits = v;
  }
  // Each element of an array takes at least one byte, each pair of a map two, each byte
  // of a raw one: a count larger than what is left cannot be honest.
  size_t left = data_.size() - pos_;
  if (t.kind == family::array || t.kind == family::raw) return t.bits <= left;
  if (t.kind == family::map) return t.bits <= left / 2;
  return true;
}

namespace {

// Replaces what is not well-formed UTF-8 with U+FFFD, as a UTF-8 decoder does.
void decodeUtf8(std::string& s) {
  auto valid = [&](size_t i, size_t& len) {
    auto c = static_cast<uint8_t>(s[i]);
    uint32_t cp;
    if (c < 0x80) return len = 1, true;
    // 0xc0 and 0xc1 could only spell ASCII in two bytes, and 0xf5 upwards would lie beyond
    // U+10FFFF, so none of them starts a character.
    if (c >= 0xc2 && c <= 0xdf)
      len = 2, cp = c & 0x1f;
    else if (c >= 0xe0 && c <= 0xef)
      len = 3, cp = c & 0x0f;
    else if (c >= 0xf0 && c <= 0xf4)
      len = 4, cp = c & 0x07;
    else
      return false;
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      auto d = static_cast<uint8_t>(s[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3f);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff))) return false;
    // Surrogates, U+D800 to U+DFFF, are not characters in UTF-8.
    return !(cp >= 0xd800 && cp <= 0xdfff);
  };
  size_t len = 0, i = 0;
  while (i < s.size() && valid(i, len)) i += len;
  // A wholly well-formed text returns here without being copied.
  if (i == s.size()) return;
  std::string out(s, 0, i);
  while (i < s.size()) {
    if (valid(i, len)) {
      out.append(s, i, len);
      i += len;
    } else {
      // One replacement for each refused byte: the surrogate ed a0 80 becomes three U+FFFD.
      out += "\xef\xbf\xbd";
      ++i;
    }
  }
  s = std::move(out);
}

}  // namespace

bool recordReader::rawBytes(size_t n, std::string& out) {
  // The length is compared with what is left first, so spend is asked only for bytes that exist.
  if (data_.size() - pos_ < n || !spend(n)) return false;
  out.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  // n counts the bytes in the data; out can end up longer, since one replaced byte grows to three.
  decodeUtf8(out);
  return true;
}

namespace pack_detail {

using family = recordReader::family;

bool readBool(recordReader& r, bool& out) {
  recordReader::token t;
  if (!r.next(t) || t.kind != family::boolean) return false;
  out = t.bits != 0;
  return true;
}

namespace {

bool isPositiveFix(uint8_t b) { return b <= 0x7f; }
bool isNegativeFix(uint8_t b) { return b >= 0xe0; }

// The value of a signed token (fixnums, int8 to int64) sign-extended.
int64_t signedValue(const recordReader::token& t) {
  // next leaves int8 to int32 values zero-extended, so each is narrowed to its own width to regain
  // its sign: d1 ff 38 holds 0xff38 and gives -200. Fixnums and int64 are complete already.
  switch (t.lead) {
    case 0xd0:
      return static_cast<int8_t>(t.bits);
    case 0xd1:
      return static_cast<int16_t>(t.bits);
    case 0xd2:
      return static_cast<int32_t>(t.bits);
    default:
      return static_cast<int64_t>(t.bits);
  }
}

}  // namespace

// Refuses both 64-bit codes, even for a small value. A uint32 above INT32_MAX wraps: ce ff ff ff
// ff gives -1.
bool readSigned32(recordReader& r, int64_t& out) {
  recordReader::token t;
  if (!r.next(t) || t.kind != family::integer) return false;
  uint8_t b = t.lead;
  if (isPositiveFix(b) || isNegativeFix(b) || b == 0xd0 || b == 0xd1 || b == 0xd2)
    out = signedValue(t);
  else if (b == 0xcc || b == 0xcd || b == 0xce)
    out = static_cast<int32_t>(static_cast<uint32_t>(t.bits));
  else
    return false;
  return true;
}

bool readSigned64(recordReader& r, int64_t& out) {
  recordReader::token t;
  if (!r.next(t) || t.kind != family::integer) return false;
  uint8_t b = t.lead;
  // A uint64 above INT64_MAX comes out negative, its bits unchanged.
  if (b == 0xcc || b == 0xcd || b == 0xce || b == 0xcf)
    out = static_cast<int64_t>(t.bits);
  else
    out = signedValue(t);
  return true;
}

bool readUnsigned(recordReader& r, uint64_t& out, bool wide) {
  recordReader::token t;
  if (!r.next(t) || t.kind != family::integer) return false;
  uint8_t b = t.lead;
  // Signed codes are refused even for positive values, so the d1 00 c8 that signedInt writes for
  // 200 does not pass here. Only wide admits uint64.
  if (!(isPositiveFix(b) || b == 0xcc || b == 0xcd || b == 0xce || (wide && b == 0xcf))) return false;
  out = t.bits;
  return true;
}

// With single set, a double is rounded to float precision and 8- and 16-bit unsigned integers are
// taken as well, which a float holds exactly. Fixnums are refused either way.
bool readFloat(recordReader& r, double& out, bool single) {
  recordReader::token t;
  if (!r.next(t)) return false;
  if (t.lead == 0xca)
    out = std::bit_cast<float>(static_cast<uint32_t>(t.bits));
  else if (t.lead == 0xcb)
    out =
        single ? static_cast<double>(static_cast<float>(std::bit_cast<double>(t.bits))) : std::bit_cast<double>(t.bits);
  else if (single && (t.lead == 0xcc || t.lead == 0xcd))
    out = static_cast<double>(t.bits);
  else
    return false;
  return true;
}

bool readText(recordReader& r, std::string& out, bool& present) {
  recordReader::token t;
  if (!r.next(t)) return false;
  // Nil succeeds with present false, which keeps a null text apart from an empty one.
  if (t.kind == family::nil) {
    present = false;
    out.clear();
    return true;
  }
  if (t.kind != family::raw) return false;
  present = true;
  return r.rawBytes(t.bits, out);
}

bool readHeader(recordReader& r, family kind, bool& present, size_t& count) {
  recordReader::token t;
  if (!r.next(t)) return false;
  // Nil passes for any kind, as absent with count 0. On a wrong kind both outputs are already set,
  // so the result must be checked before they are used.
  present = t.kind != family::nil;
  count = present ? t.bits : 0;
  return !present || t.kind == kind;
}

// Unlike readText, a nil is refused here: a key must be a text.
bool readKey(recordReader& r, std::string& key) {
  recordReader::token t;
  if (!r.next(t) || t.kind != family::raw) return false;
  return r.rawBytes(t.bits, key);
}

}  // namespace pack_detail
}  // namespace zmk
