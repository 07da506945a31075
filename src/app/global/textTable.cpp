/*
 * Reads text tables and message names into ordered maps, checks them against each other and turns
 * them into array form. The parsers return nothing if they found a problem, while the checks
 * return no verdict and only append to the caller's list. That list may already hold entries, so
 * the parsers compare its size before and after instead of testing for empty. English is checked
 * against the names, and a translation against English.
 */
#include "app/global/textTable.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <re2/re2.h>

namespace zmk::texts {

namespace {

// A key of the table's object: decimal digits without a leading zero, below numberLimit.
std::optional<int> messageNumber(std::string_view key) {
  // The cap of five digits keeps n at 99999 or less, so the sum below cannot overflow. Refusing
  // "007" but allowing "0" gives each number a single spelling, so two different keys cannot land
  // on the same entry.
  if (key.empty() || key.size() > 5 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  int n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n >= numberLimit) return std::nullopt;
  return n;
}

}  // namespace

std::optional<table> parse(std::string_view json, std::vector<std::string>& problems) {
  // The parser keeps the last of two equal keys; the callback sees both.
  std::set<std::string> seen;
  std::vector<std::string> twice;
  auto noteKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Depth 1 is the outermost object; keys nested deeper are ignored here, as their enclosing
    // value is reported later for not being a text.
    if (event == nlohmann::json::parse_event_t::key && depth == 1) {
      const auto& key = parsed.get_ref<const std::string&>();
      if (!seen.insert(key).second) twice.push_back(key);
    }
    // Returning true keeps the element; false would drop it from the parsed result.
    return true;
  };
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(json.begin(), json.end(), noteKeys);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back(fmt::format("not valid JSON: {}", e.what()));
    return std::nullopt;
  }
  // This must come before the loop: items() on an array yields its indexes as keys, so ["a","b"]
  // would pass as messages 0 and 1.
  if (!object.is_object()) {
    problems.push_back("not one JSON object");
    return std::nullopt;
  }
  size_t before = problems.size();
  for (const auto& key : twice) problems.push_back(fmt::format("\"{}\" stands twice", key));
  table texts;
  for (const auto& [key, value] : object.items()) {
    auto number = messageNumber(key);
    if (!number)
      problems.push_back(fmt::format("\"{}\" is not a message number", key));
    else if (!value.is_string())
      problems.push_back(fmt::format("number {}: the value is not a text", *number));
    else
      texts[*number] = value.get<std::string>();
  }
  // Problems are gathered over the whole table first, so one run reports all bad keys and values
  // together.
  if (problems.size() != before) return std::nullopt;
  return texts;
}

std::optional<names> parseNames(std::string_view header, std::vector<std::string>& problems) {
  static const RE2 line(R"(constexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;)");
  names named;
  size_t before = problems.size();
  re2::StringPiece rest(header.data(), header.size());
  std::string name;
  int number = 0;
  // Each match moves rest past itself, and text between matches is skipped. A line "constexpr int
  // abc = 12;" adds 12 with the name "abc".
  while (RE2::FindAndConsume(&rest, line, &name, &number)) {
    // emplace leaves an existing entry alone, so at->second is the first name given to the number.
    auto [at, added] = named.emplace(number, name);
    if (!added) problems.push_back(fmt::format("number {} has two names, {} and {}", number, at->second, name));
  }
  if (named.empty()) problems.push_back("no message number is named");
  if (problems.size() != before) return std::nullopt;
  return named;
}

// Agrees with the number of pages GM::splitMessage makes, since a wrapped separator also holds
// exactly one bar.
int pageCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '|')); }

std::string marksOf(std::string_view text) {
  std::string found;
  // Grouping by mark makes the result independent of word order: "#a*b*" and "*a#b*" both give
  // "**#", so comparing two strings compares the counts.
  for (char mark : fillMarks) found.append(static_cast<size_t>(std::count(text.begin(), text.end(), mark)), mark);
  return found;
}

void checkPageLayout(const table& texts, std::vector<std::string>& problems) {
  for (const auto& [number, text] : texts) {
    for (size_t i = text.find('|'); i != std::string::npos; i = text.find('|', i + 1)) {
      // Testing for '\n' alone also covers "\r\n" before the bar. After the bar both forms need a
      // test, because '\r' comes first there. A bar at the very start or end of a text fails.
      bool before = i > 0 && text[i - 1] == '\n';
      std::string_view after = std::string_view(text).substr(i + 1);
      bool lineAfter = after.starts_with('\n') || after.starts_with("\r\n");
      if (!before || !lineAfter) {
        problems.push_back(fmt::format("number {}: a \"|\" needs a line break on each side", number));
        // One report per text is enough, however many bars are misplaced.
        break;
      }
    }
  }
}

void checkEnglish(const table& english, const names& named, std::vector<std::string>& problems) {
  for (const auto& [number, name] : named) {
    auto it = english.find(number);
    if (it == english.end())
      problems.push_back(fmt::format("number {} ({}) has no text", number, name));
    else if (it->second.empty())
      problems.push_back(fmt::format("number {} ({}) has an empty text", number, name));
  }
  // The reverse direction: the loop above finds names without a text, this one finds texts without
  // a name.
  for (const auto& [number, text] : english)
    if (!named.contains(number)) problems.push_back(fmt::format("number {} has no name in msg.h", number));
  checkPageLayout(english, problems);
}

void checkTranslation(const table& english, const table& translation, std::vector<std::string>& problems,
                      coverage held) {
  if (held == coverage::whole)
    for (const auto& [number, text] : english)
      if (!translation.contains(number)) problems.push_back(fmt::format("number {} has no text", number));
  for (const auto& [number, text] : translation) {
    auto it = english.find(number);
    if (it == english.end()) {
      problems.push_back(fmt::format("number {} is not in English", number));
      // Without an English text there is nothing to compare pages or marks with, and it must not
      // be dereferenced.
      continue;
    }
    if (text.empty()) {
      if (held == coverage::whole) problems.push_back(fmt::format("number {} has an empty text", number));
      continue;  // a difference left empty shows English
    }
    if (int pages = pageCount(text), want = pageCount(it->second); pages != want)
      problems.push_back(
          fmt::format("number {}: {} page{}, English has {}", number, pages, pages == 1 ? "" : "s", want));
    if (std::string marks = marksOf(text), want = marksOf(it->second); marks != want)
      problems.push_back(fmt::format("number {}: fill-in marks \"{}\", English has \"{}\"", number, marks, want));
  }
  checkPageLayout(translation, problems);
}

std::vector<std::string> asArray(const table& texts) {
  // The map is ordered, so its last key is the largest. Numbers 0 and 3 give four elements, with 1
  // and 2 empty. Keys must not be negative, which parse ensures.
  std::vector<std::string> array(texts.empty() ? 0 : static_cast<size_t>(texts.rbegin()->first) + 1);
  for (const auto& [number, text] : texts) array[static_cast<size_t>(number)] = text;
  return array;
}

table overlay(table base, const table& over) {
  // An empty text in over also replaces the one in base; it is not skipped.
  for (const auto& [number, text] : over) base[number] = text;
  return base;
}

}  // namespace zmk::texts
