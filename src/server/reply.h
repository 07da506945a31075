// The record form of server replies: a packed record enciphered with the server-data pair.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/cipher.h"
#include "data/record.h"

namespace zmk {

// One value of T read from an enciphered reply body; nothing when the body is not whole
// cipher blocks or does not hold such a value.
template <class T>
std::optional<T> decodeReply(std::string_view body, std::string_view key, std::string_view iv) {
  auto plain = Crypt::AES::DecryptAES(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), key, iv);
  if (!plain || plain->empty()) return std::nullopt;
  return unpack<T>(*plain);
}

// The same with the installed server-data pair.
template <class T>
std::optional<T> decodeReply(std::string_view body) {
  auto plain = Crypt::AES::DecryptAES(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  if (!plain || plain->empty()) return std::nullopt;
  return unpack<T>(*plain);
}

// The reply body of a value: packed, then enciphered.
template <class T>
std::string encodeReply(const T& value, std::string_view key, std::string_view iv) {
  auto sealed = Crypt::AES::EncryptAES(pack(value), key, iv);
  return sealed ? std::string(sealed->begin(), sealed->end()) : std::string();
}

}  // namespace zmk
