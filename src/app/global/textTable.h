// The text tables as they are written, content/text/<Language>.json: one JSON object from
// message number to text. The build checks each against English and the names of msg.h
// before it packs them into their built-in form.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zmk::texts {

using table = std::map<int, std::string>;
using names = std::map<int, std::string>;  // message number → its name in msg.h

// The marks that code replaces in a text ("*", "@", "#"); a translation keeps the same ones.
inline constexpr std::string_view fillMarks = "*@#";
// Message numbers stay below this, so that a table's array form stays small.
inline constexpr int numberLimit = 10000;

// The table a file holds. Nothing, with the reasons added to problems, when the text is not
// one JSON object, a key is not a message number (decimal digits, no leading zero, below
// numberLimit) or stands twice, or a value is not a text.
std::optional<table> parse(std::string_view json, std::vector<std::string>& problems);

// The numbers that msg.h names, from its "constexpr int name = number;" lines. Nothing, with
// the reasons added, when it names no number or gives one number two names.
std::optional<names> parseNames(std::string_view header, std::vector<std::string>& problems);

// The pages of a text: one more than its "|" separators.
int pageCount(std::string_view text);
// The fill-in marks a text holds, in the order of fillMarks, each as often as it stands there.
std::string marksOf(std::string_view text);

// Problems of English itself: a named number that it lacks or leaves empty, a number that no
// name in msg.h names, and the page layout below.
void checkEnglish(const table& english, const names& named, std::vector<std::string>& problems);
// What a translation holds: a whole table of its own language, or only the texts in which an
// edition differs from its base table (the review edition).
enum class coverage { whole, differences };
// Problems of a translation: a number that English lacks, another page count or other
// fill-in marks than English has there, and the page layout below. A whole table must also
// have a text, not empty, for every number English has; a list of differences may leave
// any out, and an empty text in it stands for the English one.
void checkTranslation(const table& english, const table& translation, std::vector<std::string>& problems,
                      coverage held = coverage::whole);
// A "|" that does not stand on a line of its own (a line break on each side).
void checkPageLayout(const table& texts, std::vector<std::string>& problems);

// The built-in form's order: element n is the text of number n, empty where the table has none.
std::vector<std::string> asArray(const table& texts);
// base with every text of over put over it (the review edition's table over its base).
table overlay(table base, const table& over);

}  // namespace zmk::texts
