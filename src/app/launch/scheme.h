// The launch address: where it comes from, and the search it asks for under the query key "q".
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace zmk {

struct Scheme {
  // The address the game was started with, offered once a run: the first call gives it and
  // every later one "". A resume brings none on the desktop.
  static std::string getLauncherURI();
  static void setLauncherURI(std::string address);

  // The value under the key spelled exactly "q", or "".
  static std::string getTarget(std::string_view inputUri);
  // Keys met in any letter case are one key, spelled as first met; the values of a key are
  // joined with ",". An address without exactly one "?" has no query.
  static std::map<std::string, std::string> parseQueryString(std::string_view inputUri);
};

}  // namespace zmk
