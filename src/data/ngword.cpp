/*
 * Decides whether a typed text is acceptable by searching it with a list of compiled RE2
 * expressions. ngwordLists::load builds them from the word files and use() makes them current;
 * before that, builtIn() supplies the contact-data checks alone. The ngword constructor normalises
 * and escapes the text, tries NGWORDS in order up to the first match, and then may try the Chinese
 * set on the text escaped but not normalised. Listed words pass through the same steps as the text
 * they are compared with, so a change to normalised or escaped alters both sides at once.
 */
#include "data/ngword.h"

#include <cstdio>

#include <re2/re2.h>

#include "engine/system/files.h"
#include "app/global/gm.h"

namespace zmk {

namespace {

// The contact-data checks, between the listed words and the masked forms.
constexpr std::string_view mailAddress = "([a-zA-Z0-9.＿-])+([a-zA-Z0-9._\\-+])*@([a-zA-Z0-9＿-])+([a-zA-Z0-9._-]+)+";
constexpr std::string_view webAddress = "(https?|ftp):\\/\\/";
constexpr std::string_view commonDomains = "(\\.com|\\.net)";
constexpr std::string_view phoneNumber = "0\\d{2,6}-?\\d{3,4}-?\\d{3,4}";

// Long alternations need more than RE2's default memory to stay on its fast path.
constexpr int64_t listMemory = int64_t{64} << 20;

// ---- UTF-8, with bytes that are not part of a valid sequence passed through as they are.

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Five bits go into the lead byte and six into the next: U+00E9 becomes c3 a9.
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// Calls each(code point) for every character, or each(-1 - byte) for a stray byte.
template <typename Each>
void forEachCharacter(std::string_view s, Each&& each) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte on its own, such as 0x85, gives 0 and is treated as stray.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1f) : length == 3 ? (b & 0x0f) : (b & 0x07);
    bool valid = length > 0 && i + length <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      valid = (next & 0xc0) == 0x80;
      c = (c << 6) | (next & 0x3f);
    }
    // Refuses a character spelt with more bytes than it needs: c0 af decodes to 0x2f, below the
    // 0x80 where two-byte forms begin.
    if (valid && length > 1 && c < (length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u)) valid = false;
    if (!valid) {
      // The negative value cannot collide with a code point, and folded turns it back with the
      // same formula. Only one byte is skipped, so a valid character right after a broken one is
      // still found.
      each(-1 - static_cast<int64_t>(b));
      ++i;
      continue;
    }
    each(static_cast<int64_t>(c));
    i += static_cast<size_t>(length);
  }
}

char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0x80) return c;
  // In these Latin, Greek, Cyrillic and full-width ranges the small letter lies 0x20 above the
  // capital. U+00D7 is the multiplication sign and U+03A2 is unassigned, so both stay as they are.
  if ((c >= 0xc0 && c <= 0xde && c != 0xd7) || (c >= 0x391 && c <= 0x3a9 && c != 0x3a2) || (c >= 0x410 && c <= 0x42f) ||
      (c >= 0xff21 && c <= 0xff3a))
    return c + 0x20;
  // These Cyrillic capitals lie 0x50 below their small letters: U+0401 becomes U+0451.
  if (c >= 0x400 && c <= 0x40f) return c + 0x50;
  return c;
}

// The two kana blocks run in parallel 0x60 apart: U+30A2 becomes U+3042.
char32_t hiragana(char32_t c) { return c >= 0x30a1 && c <= 0x30f6 ? c - 0x60 : c; }

// Katakana to hiragana and lower case; the form of both the tested text and the words.
std::string folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  forEachCharacter(text, [&](int64_t c) {
    if (c < 0)
      out += static_cast<char>(-1 - c);
    else
      append(out, lower(hiragana(static_cast<char32_t>(c))));
  });
  return out;
}

// Gives null and fills error when RE2 rejects the pattern; RE2's own logging is off, so error is
// where the reason is found.
std::unique_ptr<re2::RE2> compile(std::string_view pattern, int64_t memory, std::string& error) {
  re2::RE2::Options options;
  options.set_log_errors(false);
  options.set_max_mem(memory);
  auto re = std::make_unique<re2::RE2>(re2::StringPiece(pattern.data(), pattern.size()), options);
  if (!re->ok()) {
    error = re->error();
    return nullptr;
  }
  return re;
}

struct listFile {
  std::string name;
  std::vector<std::pair<int, std::string>> lines;  // line number, text
};

std::optional<listFile> readList(const std::string& folder, std::string name, std::string& error) {
  auto text = engine::files::readText(folder + "/" + name);
  if (!text) {
    error = fmt::format("{}: cannot be read", name);
    return std::nullopt;
  }
  listFile file{std::move(name), {}};
  size_t start = 0;
  for (int number = 1; start <= text->size(); ++number) {
    size_t end = text->find('\n', start);
    // The last line needs no newline: end becomes the text's size, start then passes it and the
    // loop stops.
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Empty lines and lines starting with "#" are dropped but still counted, so number remains the
    // line's place in the file, as load reports it for patterns.txt.
    if (!line.empty() && line.front() != '#') file.lines.emplace_back(number, std::move(line));
    start = end + 1;
  }
  return file;
}

// A listed word as it stands in the prepared text: normalised as the text is (so a blank
// inside it is "_"), without the fences the text gets at its ends.
std::string normalisedWord(std::string_view word) {
  // normalised puts a "_" at each end even of an empty word, so there are always two characters to
  // cut off.
  std::string out = ngword::normalised(word);
  return out.substr(1, out.size() - 2);
}

// One alternation of the words of the files, each as the literal it becomes in the
// prepared text; whole words are fenced by "_" on both sides. Empty when no words.
std::string alternation(const std::vector<listFile>& files, bool normalise, bool whole) {
  std::string out;
  for (const listFile& file : files)
    for (const auto& [number, word] : file.lines) {
      if (!out.empty()) out += '|';
      // Two layers of backslashes: escaped gives the word those the prepared text will carry, and
      // QuoteMeta makes the result literal. The word a.b stands in the text as a\.b and in the
      // expression as a\\\.b.
      out += re2::RE2::QuoteMeta(ngword::escaped(normalise ? normalisedWord(word) : word));
    }
  if (out.empty()) return out;
  // The fences make "dog" match in "_bad_dog_" but not in "_bad_dogs_". The group is needed so
  // that they apply to every word and not just to the first and last.
  return whole ? "_(?:" + out + ")_" : out;
}

std::shared_ptr<const ngwordLists>& currentLists() {
  // Built by the first caller, so the contact-data checks work without any call of use().
  static std::shared_ptr<const ngwordLists> lists = ngwordLists::builtIn();
  return lists;
}

}  // namespace

ngwordLists::ngwordLists() = default;
ngwordLists::~ngwordLists() = default;

std::shared_ptr<const ngwordLists> ngwordLists::builtIn() {
  auto lists = std::make_shared<ngwordLists>();
  std::string error;
  for (std::string_view pattern : {mailAddress, webAddress, commonDomains, phoneNumber})
    lists->NGWORDS.push_back(compile(pattern, re2::RE2::Options().max_mem(), error));
  return lists;
}

std::shared_ptr<const ngwordLists> ngwordLists::load(const std::string& folder, std::string& error) {
  auto read = [&](std::initializer_list<const char*> names) -> std::optional<std::vector<listFile>> {
    std::vector<listFile> files;
    for (const char* name : names) {
      auto file = readList(folder, name, error);
      if (!file) return std::nullopt;
      files.push_back(std::move(*file));
    }
    return files;
  };
  auto anywhere = read({"Japanese.txt", "Korean.txt"});
  auto whole = read({"English.txt", "Russian.txt"});
  auto chinese = read({"ChineseSimplified.txt", "ChineseTraditional.txt"});
  auto patterns = read({"patterns.txt"});
  // All four groups have been read by now; if several failed, error tells of the last one.
  if (!anywhere || !whole || !chinese || !patterns) return nullptr;

  auto lists = std::make_shared<ngwordLists>();
  std::string problem;
  auto add = [&](std::string_view pattern, int64_t memory, std::string_view where) {
    // An empty expression would match every text, so a group without words adds nothing.
    if (pattern.empty()) return true;
    auto re = compile(pattern, memory, problem);
    if (!re) {
      error = fmt::format("{}: {}", where, problem);
      return false;
    }
    lists->NGWORDS.push_back(std::move(re));
    return true;
  };
  // The order of these calls is the order of the test: Japanese and Korean words anywhere in the
  // text, contact data, the patterns, then English and Russian words between fences.
  if (!add(alternation(*anywhere, true, false), listMemory, "Japanese.txt, Korean.txt")) return nullptr;
  for (std::string_view fixed : {mailAddress, webAddress, commonDomains, phoneNumber})
    if (!add(fixed, re2::RE2::Options().max_mem(), "contact data")) return nullptr;
  // Patterns are compiled as written, so they must be phrased for the prepared text: lower case,
  // "_" for a blank, a backslash before a dot.
  for (const auto& [number, pattern] : patterns->front().lines)
    if (!add(pattern, re2::RE2::Options().max_mem(), fmt::format("patterns.txt:{}", number))) return nullptr;
  if (!add(alternation(*whole, true, true), listMemory, "English.txt, Russian.txt")) return nullptr;

  // These words are escaped but not normalised, because the constructor searches a text in that
  // same form with them.
  if (std::string set = alternation(*chinese, false, false); !set.empty()) {
    lists->NGWORD = compile(set, listMemory, problem);
    if (!lists->NGWORD) {
      error = fmt::format("ChineseSimplified.txt, ChineseTraditional.txt: {}", problem);
      return nullptr;
    }
  }
  return lists;
}

void ngwordLists::use(std::shared_ptr<const ngwordLists> lists) {
  // A null argument, as a failed load returns, falls back to the built-in checks, so current() has
  // a list to refer to.
  currentLists() = lists ? std::move(lists) : builtIn();
}

// The reference lasts only as long as something shares that list; a later use() may free it.
const ngwordLists& ngwordLists::current() { return *currentLists(); }

std::string ngword::normalised(std::string_view text) {
  std::string out = "_";
  out.reserve(text.size() + 2);
  constexpr std::string_view pageMarker = "|*pg-~|";
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, pageMarker.size()) == pageMarker) {
      out += '_';
      i += pageMarker.size();
      continue;
    }
    char c = text[i++];
    // Each character is replaced by itself and runs are not merged: "A! b" ends as "_a__b_".
    // Working on bytes is enough, as the replaced characters are ASCII and never occur inside a
    // longer UTF-8 sequence.
    out += (c == '\r' || c == '\n' || c == '!' || c == '?' || c == ' ') ? '_' : c;
  }
  out += '_';
  return folded(out);
}

std::string ngword::escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\\':
      case '*':
      case '+':
      case '?':
      case '|':
      case '{':
      case '[':
      case '(':
      case ')':
      case '^':
      case '$':
      case '.':
      case '#':
      case ' ':
      case '\v':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool ngword::chineseSettings() {
  auto chinese = [](const std::string& language) { return language == "Chinese" || language == "ChineseSimplified"; };
  return chinese(GM::SYSYTEMLANGUAGE) || chinese(GM::SERVERLANGUAGE) || chinese(GM::LANGUAGE);
}

ngword::ngword(std::string_view word) {
  const ngwordLists& lists = ngwordLists::current();
  auto found = [](const re2::RE2& re, const std::string& text, size_t index) {
    re2::StringPiece match;
    if (!re.Match(text, 0, text.size(), re2::RE2::UNANCHORED, &match, 1)) return false;
    // The match is a view into text without a closing zero, so its length is passed as the
    // precision.
    std::fprintf(stderr, "ngword: expression %zu matched \"%.*s\"\n", index, static_cast<int>(match.size()),
                 match.data());
    return true;
  };
  std::string prepared = escaped(normalised(word));
  for (size_t i = 0; i < lists.NGWORDS.size(); ++i)
    if (found(*lists.NGWORDS[i], prepared, i)) {
      result = false;
      break;
    }
  // Here case, kana and blanks stay as typed. The index printed for this set is one past the last
  // of NGWORDS.
  if (lists.NGWORD && chineseSettings() && found(*lists.NGWORD, escaped(word), lists.NGWORDS.size())) result = false;
}

}  // namespace zmk
