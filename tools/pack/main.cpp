// zmk-pack COMMAND [ARGUMENTS]: the content tools of the build.
#include <cstdio>
#include <string>

#include "command.h"

namespace pack {
namespace {

// Commands register from other files during static initialisation, whose order across files is not
// fixed; a static inside the function is built on the first call, so the vector exists in time.
std::vector<const Command*>& table() {
  static std::vector<const Command*> all;
  return all;
}

void usage(std::FILE* to) {
  std::fprintf(to, "usage: zmk-pack COMMAND [ARGUMENTS]\n");
  for (const Command* c : commands())
    std::fprintf(to, "  %-8.*s %-22.*s %.*s\n", int(c->name.size()), c->name.data(), int(c->arguments.size()),
                 c->arguments.data(), int(c->summary.size()), c->summary.data());
}

}  // namespace

Command::Command(std::string_view n, std::string_view a, std::string_view s, Run r)
    : name(n), arguments(a), summary(s), run(r) {
  // The table keeps the address, so a Command must stay where it was built while the table is
  // used.
  table().push_back(this);
}

std::vector<const Command*> commands() {
  std::vector<const Command*> sorted = table();
  std::sort(sorted.begin(), sorted.end(), [](const Command* a, const Command* b) { return a->name < b->name; });
  return sorted;
}

std::string_view defaultContent() { return ZMK_SOURCE_DIR "/content"; }

bool readOptions(std::span<const std::string_view> arguments,
                 std::initializer_list<std::pair<std::string_view, std::string*>> named,
                 std::optional<std::string>& out) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view a = arguments[i];
    std::string* value = nullptr;
    for (const auto& [name, target] : named)
      if (a == name) value = target;
    if (value) {
      // Steps onto the value, so the loop does not read it again as a plain word: "--wav a b"
      // stores a and puts b into out.
      if (++i == arguments.size()) return false;
      *value = std::string(arguments[i]);
    } else if (a.starts_with("--") || out) {
      // A filled out marks that a plain word was already seen, so it has to be empty on entry.
      return false;
    } else {
      out = std::string(a);
    }
  }
  return true;
}

}  // namespace pack

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    // Asking for help succeeds on stdout; giving no command is a usage error on stderr.
    pack::usage(args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  for (const pack::Command* c : pack::commands())
    if (c->name == args[0]) return c->run(std::span(args).subspan(1));
  std::fprintf(stderr, "zmk-pack: no command \"%.*s\"\n", int(args[0].size()), args[0].data());
  pack::usage(stderr);
  return 2;
}
