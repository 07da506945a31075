// The local server's frame: who is calling, the multipart form, and the reply forms.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

namespace zmkserver {

// One part of a received multipart form.
struct FormPart {
  std::string name, fileName, body;
};

// The parts of a request body, in order. Split by hand: the parts that carry files have no
// field name, which the HTTP library would drop.
struct Form {
  std::vector<FormPart> parts;
  // Null when the form has no text field of that name.
  const std::string* text(std::string_view name) const;
  std::vector<std::string> texts(std::string_view name) const;
  const std::string* file(std::string_view fileName) const;
  // False when the body is not a well-formed form of this boundary.
  static std::optional<Form> parse(std::string_view body, std::string_view boundary);
};

// The header that keeps a form's content type away from the library's own form reader.
inline constexpr const char* hiddenFormType = "X-Zmk-Form-Type";

std::string sha256Hex(std::string_view text);
std::string base64Decode(std::string_view text);
// Secure random text of the given length from the alphabet.
std::string randomText(size_t length, std::string_view alphabet);
inline constexpr std::string_view digits = "0123456789";
inline constexpr std::string_view alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view hexDigits = "0123456789abcdef";

// A user id's bare number, as the game shows it ("usr0001234" is "1234").
std::string bareNumber(const std::string& user);
// The user id of a bare number, or nothing.
std::optional<std::string> userOfNumber(std::string_view bare);

// Whole seconds since 1970.
int64_t now();
inline constexpr int64_t daySeconds = 86400;

// The four files of a dungeon, in the order the game uploads them.
inline constexpr const char* dungeonFiles[] = {"card.bin", "map.bin", "mapData.bin", "thumb.png"};
// The longest player name, dungeon name and comment, in bytes, and the widest map side.
inline constexpr size_t maxUserName = 64, maxDungeonName = 200, maxComment = 2000;
inline constexpr int32_t maxMapSide = 64;
// A decimal 64-bit number that is the whole text, or nothing.
std::optional<int64_t> number(std::string_view text);

}  // namespace zmkserver
