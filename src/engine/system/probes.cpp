/*
 * Keeps readers in one map by name and finds them by exact name first, then by ever shorter
 * prefixes ending in a dot.
 */
#include "engine/system/probes.h"

#include <map>

namespace engine::probes {
namespace {

// A static inside a function exists from its first use, so probes may be registered during static
// initialisation.
std::map<std::string, Reader, std::less<>>& table() {
  static std::map<std::string, Reader, std::less<>> readers;
  return readers;
}

}  // namespace

void add(std::string name, Reader reader) { table()[std::move(name)] = std::move(reader); }

void remove(std::string_view name) {
  auto it = table().find(name);
  if (it != table().end()) table().erase(it);
}

std::optional<std::string> read(std::string_view probe) {
  auto& readers = table();
  if (auto it = readers.find(probe); it != readers.end()) return it->second("");
  // "a.b.c" tries "a.b." with "c", then "a." with "b.c"; the longest registered prefix wins.
  for (size_t dot = probe.rfind('.'); dot != std::string_view::npos && dot > 0; dot = probe.rfind('.', dot - 1)) {
    if (auto it = readers.find(probe.substr(0, dot + 1)); it != readers.end()) return it->second(probe.substr(dot + 1));
    if (dot == 0) break;
  }
  return std::nullopt;
}

}  // namespace engine::probes
