/*
 * Collects text and file parts and writes them out as a multipart/form-data body. The same
 * boundary must go to encode() and contentType(), or the receiver cannot split the body.
 */
#include <openssl/rand.h>

#include "engine/net/http.h"

namespace engine {

void HttpForm::addText(std::string name, std::string_view value) {
  parts.push_back({std::move(name), "", "text/plain; encoding=utf-8", std::string(value)});
}

void HttpForm::addFile(std::string fileName, std::string bytes) {
  parts.push_back({"", std::move(fileName), "application/octet-stream", std::move(bytes)});
}

std::string HttpForm::encode(std::string_view boundary) const {
  std::string out;
  for (const HttpPart& p : parts) {
    // The line break belongs to the delimiter, not to the body before it, so part bodies come
    // through unchanged. A form without parts yields just the closing delimiter.
    out += "\r\n--";
    out += boundary;
    out += "\r\nContent-Disposition: form-data";
    if (!p.name.empty()) out += "; name=\"" + p.name + "\"";
    if (!p.fileName.empty()) out += "; filename=\"" + p.fileName + "\"";
    out += "\r\nContent-Type: " + p.contentType + "\r\n\r\n";
    out += p.body;
  }
  out += "\r\n--";
  out += boundary;
  out += "--\r\n";
  return out;
}

std::string HttpForm::contentType(std::string_view boundary) {
  return "multipart/form-data; boundary=" + std::string(boundary);
}

std::string HttpForm::makeBoundary() {
  static constexpr std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr size_t length = 40;
  // Bytes from the largest whole multiple of the alphabet's size: no letter comes up more often.
  static constexpr unsigned limit = 256 - 256 % alphabet.size();
  std::string out;
  while (out.size() < length) {
    unsigned char bytes[64];
    if (RAND_bytes(bytes, sizeof bytes) != 1) continue;
    // 256 % 62 is 8, so limit is 248: byte 247 gives 247 % 62 = 61, the last letter, and bytes 248
    // to 255 are skipped.
    for (unsigned char b : bytes)
      if (b < limit && out.size() < length) out += alphabet[b % alphabet.size()];
  }
  return out;
}

}  // namespace engine
