/*
 * Keeps one pending launch address in a file-wide string and reads query values out of whatever
 * address a caller passes in. getTarget relies on parseQueryString, which cuts the text with
 * split, decodes the pieces and merges repeated keys. The two halves are independent: parsing
 * neither reads nor clears the pending address.
 */
#include "app/launch/scheme.h"

#include <vector>

namespace zmk {
namespace {

std::string pendingAddress;

// Empty pieces are kept, so there is at least one part: "a&&b" gives "a", "" and "b". The views
// point into the caller's text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i; (i = text.find(at, start)) != std::string_view::npos; start = i + 1)
    parts.push_back(text.substr(start, i - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string plusToBlank(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '+', ' ');
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%41" becomes "A"; a "%" not followed by two hex digits stays as it is.
std::string unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Folds ASCII letters only, so the bytes of UTF-8 characters pass through unchanged.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string Scheme::getLauncherURI() { return std::exchange(pendingAddress, std::string()); }

void Scheme::setLauncherURI(std::string address) { pendingAddress = std::move(address); }

std::map<std::string, std::string> Scheme::parseQueryString(std::string_view inputUri) {
  std::map<std::string, std::string> result;
  auto pieces = split(inputUri, '?');
  if (pieces.size() != 2) return result;
  std::vector<std::pair<std::string, std::string>> keys;  // lower-cased key, key as first met
  for (std::string_view part : split(pieces[1], '&')) {
    auto sides = split(part, '=');
    // A part without "=" is skipped, while "q=" counts as a key with an empty value.
    if (sides.size() < 2) continue;
    std::string key = plusToBlank(sides[0]);
    // Plus signs are replaced before unescaping, so an escaped one survives: "a+b%2Bc" becomes "a
    // b+c". Keys are not unescaped.
    std::string value = unescape(plusToBlank(sides[1]));
    std::string folded = lower(key);
    // For "?q=a&Q=b" the second key folds to the known "q", so the result is one entry, "q" with
    // "a,b".
    auto known = std::find_if(keys.begin(), keys.end(), [&](auto& k) { return k.first == folded; });
    if (known == keys.end()) {
      keys.emplace_back(folded, key);
      result[key] = value;
    } else {
      // The values of a key, each split at "," after unescaping, all joined with ",".
      result[known->second] += "," + value;
    }
  }
  return result;
}

std::string Scheme::getTarget(std::string_view inputUri) {
  auto query = parseQueryString(inputUri);
  auto it = query.find("q");
  return it == query.end() ? std::string() : it->second;
}

}  // namespace zmk
