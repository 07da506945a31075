// Shared by the element readers and the loader: one file being read for one variant.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/content/kinds.h"

namespace engine::content {

struct Expansion {
  std::string file;                   // as problems show it
  const std::string* root = nullptr;  // the content folder
  const std::vector<ptrdiff_t>* lineStarts = nullptr;
  std::map<std::string, std::string, std::less<>> parameters;  // "variant" among them
  std::set<Problem>* problems = nullptr;
  std::vector<std::pair<Problem, std::string>>* references = nullptr;  // where, template path
  int reported = 0;                                                    // problems reported, repeats included

  int lineOf(const pugi::xml_node& node) const;
  void report(int line, std::string message);
  // Puts the parameters into a value: $name or ${name}; $$ is a dollar sign.
  std::optional<std::string> substitute(std::string_view value, int line);
};

}  // namespace engine::content
