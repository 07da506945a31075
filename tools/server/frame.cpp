/*
 * Reads and encodes the plain data that requests are made of. Form::parse splits a multipart body
 * into parts, with quoted reading their names, and gives nothing when it meets a malformed piece;
 * text, texts and file then look the parts up. The parts are copies, so a Form can outlive the
 * body it came from. The other functions keep no state between calls.
 */
#include "frame.h"

#include <charconv>
#include <chrono>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zmkserver {

namespace {

// The value of key="..." in a Content-Disposition line, or nothing.
std::optional<std::string> quoted(std::string_view line, std::string_view key) {
  // The leading "; " keeps the key name from matching inside filename="card.bin", where no "; "
  // stands right before name.
  std::string needle = "; " + std::string(key) + "=\"";
  size_t at = line.find(needle);
  if (at == std::string_view::npos) return std::nullopt;
  at += needle.size();
  size_t end = line.find('"', at);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(line.substr(at, end - at));
}

}  // namespace

// An empty fileName marks a text field. The first of several equal names wins, and the pointer is
// good only while parts stays unchanged.
const std::string* Form::text(std::string_view name) const {
  for (const FormPart& p : parts)
    if (p.fileName.empty() && p.name == name) return &p.body;
  return nullptr;
}

std::vector<std::string> Form::texts(std::string_view name) const {
  std::vector<std::string> out;
  for (const FormPart& p : parts)
    if (p.fileName.empty() && p.name == name) out.push_back(p.body);
  return out;
}

const std::string* Form::file(std::string_view fileName) const {
  for (const FormPart& p : parts)
    if (p.fileName == fileName) return &p.body;
  return nullptr;
}

std::optional<Form> Form::parse(std::string_view body, std::string_view boundary) {
  // 70 characters is the longest boundary the multipart standard allows.
  if (boundary.empty() || boundary.size() > 70) return std::nullopt;
  const std::string delimiter = "--" + std::string(boundary);
  // The first delimiter may stand at the very start or after a line break.
  size_t at = body.find(delimiter);
  if (at == std::string_view::npos || (at != 0 && body.substr(0, at) != "\r\n")) return std::nullopt;
  Form form;
  // Holds the line break too, since the one before a delimiter belongs to the delimiter and not to
  // the part's body.
  const std::string next = "\r\n" + delimiter;
  while (true) {
    // Here at stands on the "--" of a delimiter in each round. In a body that ends right after it,
    // the two-byte substr comes out short, matches neither case and fails the parse.
    at += delimiter.size();
    if (body.substr(at, 2) == "--") return form;  // the closing delimiter
    if (body.substr(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    size_t headersEnd = body.find("\r\n\r\n", at);
    size_t end = body.find(next, at);
    if (headersEnd == std::string_view::npos || end == std::string_view::npos || headersEnd > end) return std::nullopt;
    FormPart part;
    std::string_view headers = body.substr(at, headersEnd - at);
    bool disposition = false;
    while (!headers.empty()) {
      size_t eol = headers.find("\r\n");
      std::string_view line = headers.substr(0, eol);
      if (line.starts_with("Content-Disposition: form-data")) {
        disposition = true;
        part.name = quoted(line, "name").value_or("");
        part.fileName = quoted(line, "filename").value_or("");
      }
      // The last header line has no line break after it: eol is npos, line took all that was left,
      // and the loop ends.
      headers = eol == std::string_view::npos ? std::string_view{} : headers.substr(eol + 2);
    }
    if (!disposition) return std::nullopt;
    part.body = std::string(body.substr(headersEnd + 4, end - headersEnd - 4));
    form.parts.push_back(std::move(part));
    at = end + 2;
  }
}

std::string sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hexDigits[digest[i] >> 4];
    out += hexDigits[digest[i] & 15];
  }
  return out;
}

std::string base64Decode(std::string_view text) {
  // Room for three bytes per four characters and one spare group: 8 characters get 9 bytes, of
  // which the decoder fills 6.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  // EVP_DecodeBlock counts padding as zero bytes. "QQ==" gives n = 3, and taking off the pad of 2
  // leaves the one byte "A".
  size_t pad = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && pad < 2; --i) ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

std::string randomText(size_t length, std::string_view alphabet) {
  std::string out;
  // For 62 letters the limit is 256 - 8 = 248: bytes 248 to 255 are dropped, and each letter keeps
  // exactly four byte values. The alphabet must not be empty.
  const unsigned limit = 256 - 256 % alphabet.size();  // no bias toward the first letters
  while (out.size() < length) {
    unsigned char bytes[64];
    if (RAND_bytes(bytes, sizeof bytes) != 1) continue;
    for (unsigned char b : bytes)
      if (b < limit && out.size() < length) out += alphabet[b % alphabet.size()];
  }
  return out;
}

int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<int64_t> number(std::string_view text) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // "12x" stops before the end and a value beyond 64 bits sets ec, so both give nothing. A minus
  // sign is read, but a plus sign or a leading space is not.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

}  // namespace zmkserver
