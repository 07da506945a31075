// The text table of GM and the operations on texts.
#include "app/global/gm.h"

namespace zmk {

// An empty entry counts as absent, so an untranslated text falls through to English. The result is
// a reference into the tables, or to the static empty string, and must not be kept across a change
// to them.
const std::string& GM::text(int id) {
  static const std::string none;
  auto in = [id](const std::vector<std::string>& table) -> const std::string* {
    if (id < 0 || static_cast<size_t>(id) >= table.size() || table[id].empty()) return nullptr;
    return &table[id];
  };
  if (const std::string* t = in(message)) return *t;
  if (const std::string* t = in(englishMessage)) return *t;
  return none;
}

std::vector<std::string> GM::splitMessage(int id) { return splitMessage(text(id)); }

std::vector<std::string> GM::splitMessage(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  // A separator on a line of its own, with either kind of line break, is one "|".
  constexpr std::string_view wrapped[] = {"\r\n|\r\n", "\n|\n"};
  // First shrinks wrapped separators, then cuts: "a\n|\nb|c" becomes "a|b|c" and gives three
  // pages.
  for (size_t i = 0; i < text.size();) {
    auto it = std::find_if(std::begin(wrapped), std::end(wrapped),
                           [&](std::string_view w) { return text.substr(i, w.size()) == w; });
    if (it != std::end(wrapped)) {
      joined += '|';
      i += it->size();
    } else {
      joined += text[i++];
    }
  }
  std::vector<std::string> pages;
  size_t start = 0;
  for (size_t bar; (bar = joined.find('|', start)) != std::string::npos; start = bar + 1)
    pages.push_back(joined.substr(start, bar - start));
  // Whatever follows the last bar is a page too, so an empty text yields one empty page, never an
  // empty list.
  pages.push_back(joined.substr(start));
  return pages;
}

std::string GM::RemoveNewLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::string GM::zeroText(int num, int keta) {
  std::string digits = std::to_string(num);
  // Pads only when short: 7 with keta 3 gives "007", while 1234 stays whole. The signed comparison
  // comes first, so the unsigned subtraction cannot wrap.
  if (static_cast<int>(digits.size()) < keta) digits.insert(0, static_cast<size_t>(keta) - digits.size(), '0');
  return digits;
}

}  // namespace zmk
