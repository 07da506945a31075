// UTF-8 as the UI reads it: every byte sequence decodes, broken parts as U+FFFD.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui::utf8 {

constexpr char32_t replacement = 0xFFFD;

// Decodes one code point at text[at] and moves at past it. A malformed, overlong or
// truncated sequence, a surrogate or a value past U+10FFFF gives U+FFFD and consumes one byte.
char32_t next(std::string_view text, size_t& at);
std::u32string decode(std::string_view text);
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);
// The text with every malformed part replaced, so it can be stored and shown.
std::string sanitize(std::string_view text);

size_t count(std::string_view text);  // code points
// Byte offsets of code-point boundaries around at (which must itself be one).
size_t nextBoundary(std::string_view text, size_t at);
size_t prevBoundary(std::string_view text, size_t at);
// Byte offset of the n-th code point (text.size() when n is past the end).
size_t offsetOf(std::string_view text, size_t n);

}  // namespace engine::ui::utf8
