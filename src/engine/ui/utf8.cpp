/*
 * Converts between UTF-8 bytes and code points and finds where code points begin. Decoding goes
 * through next, so decode, count and the offset functions split broken bytes in the same way, one
 * U+FFFD for one byte. append is the writing side, and sanitize joins the two by decoding and
 * encoding again.
 */
#include "engine/ui/utf8.h"

namespace engine::ui::utf8 {

// at must be below text.size(): the first byte is read without a check.
char32_t next(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t b0 = byte(at);
  if (b0 < 0x80) {
    ++at;
    return b0;
  }
  int length = 0;
  char32_t c = 0, least = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, c = b0 & 0x1F, least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, c = b0 & 0x0F, least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, c = b0 & 0x07, least = 0x10000;
  } else {
    ++at;
    return replacement;
  }
  if (at + length > text.size()) {
    ++at;
    return replacement;
  }
  for (int i = 1; i < length; ++i) {
    uint8_t b = byte(at + i);
    if ((b & 0xC0) != 0x80) {
      ++at;
      return replacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  // least is the smallest value that needs this length: C0 80 would give 0, below 0x80, and is
  // refused. Moving on by one byte lets the next byte be tried as a start of its own.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return replacement;
  }
  at += length;
  return c;
}

std::u32string decode(std::string_view text) {
  std::u32string out;
  // Each call of next uses at least one byte, so the byte count is enough room for the result.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) out.push_back(next(text, at));
  return out;
}

void append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append(out, c);
  return out;
}

std::string sanitize(std::string_view text) { return encode(decode(text)); }

size_t count(std::string_view text) {
  size_t n = 0;
  for (size_t at = 0; at < text.size(); ++n) next(text, at);
  return n;
}

size_t nextBoundary(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  next(text, at);
  return at;
}

size_t prevBoundary(std::string_view text, size_t at) {
  if (at == 0) return 0;
  // Step back over continuation bytes, then check that the sequence found really ends at `at`.
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80) --start;
  // For E3 81 82 and at = 3, start walks from 2 to 0 and next ends at 3, so the answer is 0. When
  // the sequence ends elsewhere, the byte before at is a broken one standing alone.
  size_t probe = start;
  next(text, probe);
  return probe == at ? start : at - 1;
}

size_t offsetOf(std::string_view text, size_t n) {
  size_t at = 0;
  for (size_t i = 0; i < n && at < text.size(); ++i) next(text, at);
  return at;
}

}  // namespace engine::ui::utf8
