// A driver script: one command a line, "#" starts a comment.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace drive {

struct Line {
  int number = 0;
  std::string command;
  std::vector<std::string> words;  // the arguments split at spaces
  std::string rest;                // everything after the command, trimmed
};

struct Script {
  std::vector<Line> lines;
};

// Reads a script's text. A "#" that begins a word starts a comment, so "#tag" inside a
// typed text survives only when it is not at a word's start; write such text with "type".
Script parse(const std::string& text);

}  // namespace drive
