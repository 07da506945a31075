/*
 * Turns a script's text into commands, one per line, by cutting comments and then splitting off
 * the arguments. Blank and comment lines give no entry but are still counted, so each number
 * matches the line in the text.
 */
#include "script.h"

#include <sstream>

namespace drive {
namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The line without its comment. "type" keeps its whole text.
std::string stripComment(const std::string& raw) {
  std::string line = trim(raw);
  if (line.rfind("type ", 0) == 0) return line;
  // "step up # go" becomes "step up", while "a#b" stays whole.
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return trim(line.substr(0, i));
  return line;
}

}  // namespace

Script parse(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = stripComment(raw);
    if (line.empty()) continue;
    Line parsed;
    parsed.number = number;
    size_t space = line.find(' ');
    // Without a space, npos takes the whole line as the command and leaves rest and words empty.
    parsed.command = line.substr(0, space);
    if (space != std::string::npos) parsed.rest = trim(line.substr(space + 1));
    std::istringstream words(parsed.rest);
    for (std::string w; words >> w;) parsed.words.push_back(w);
    script.lines.push_back(std::move(parsed));
  }
  return script;
}

}  // namespace drive
