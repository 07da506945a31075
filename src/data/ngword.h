// The forbidden-word test on a text a player typed for others to see or to search with.
// A text is refused for a listed word, for contact data (an e-mail or web address, ".com"
// or ".net", a phone number) or for a masked form of a listed word. Matching runs on RE2,
// so a test takes time linear in the text's length whatever the text holds.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace zmk {

// The compiled expressions, tried in order, and the Chinese set. Built from the word lists
// of a content folder; without any, only the contact-data checks stand.
class ngwordLists {
public:
  // The lists of folder (see its README). Nothing, with error naming the file and line,
  // when a file is missing or a pattern does not compile.
  static std::shared_ptr<const ngwordLists> load(const std::string& folder, std::string& error);
  static std::shared_ptr<const ngwordLists> builtIn();

  // The lists every later test uses.
  static void use(std::shared_ptr<const ngwordLists> lists);
  static const ngwordLists& current();

  ngwordLists();
  ~ngwordLists();

  std::vector<std::unique_ptr<re2::RE2>> NGWORDS;
  std::unique_ptr<re2::RE2> NGWORD;  // the Chinese set; null when it lists nothing
};

class ngword {
public:
  // Tests word with the current lists; result tells whether it is acceptable.
  explicit ngword(std::string_view word);

  bool result = true;

  // The text as the expressions see it: katakana as hiragana, blanks, line breaks, "!" and
  // "?" and the page marker as "_", "_" at both ends, lower case.
  static std::string normalised(std::string_view text);
  // A backslash before each character that a regular expression would read as syntax.
  static std::string escaped(std::string_view text);
  // Whether the Chinese set applies to the current language settings.
  static bool chineseSettings();
};

}  // namespace zmk
