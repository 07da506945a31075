// zmk-pack check [CONTENT]: reads every template and screen and reports each problem with
// its file and line.
#include <cstdio>
#include <string>

#include "engine/content/library.h"
#include "engine/system/files.h"
#include "command.h"
#include "kinds.h"

namespace pack {
namespace {

int check(std::span<const std::string_view> arguments) {
  if (arguments.size() > 1) {
    std::fprintf(stderr, "usage: zmk-pack check [CONTENT]\n");
    return 2;
  }
  // The copy gives fprintf a terminated string through c_str(), which a string_view does not
  // promise.
  std::string folder(arguments.empty() ? defaultContent() : arguments[0]);
  if (!engine::files::isDirectory(folder)) {
    std::fprintf(stderr, "%s: no such folder\n", folder.c_str());
    return 1;
  }
  std::vector<engine::content::Problem> problems;
  auto library = engine::content::Library::load(allKinds(), folder, problems);
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
  // Any problem ends the run here with 1, after all of them are printed, so library is
  // dereferenced below only when the load reported none.
  if (!problems.empty()) {
    std::fprintf(stderr, "%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("%zu templates\n", library->paths().size());
  return 0;
}

// Constructing this object at start-up is what puts check in the table; main finds it there by
// name.
const Command command{"check", "[CONTENT]", "reports every problem of the content folder", check};

}  // namespace
}  // namespace pack
