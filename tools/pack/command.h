// The subcommands of zmk-pack. Each lives in its own file and adds itself to the table with
// an object at namespace scope:
//   const pack::Command tables{"tables", "[CONTENT] [OUT]", "enciphers the built-in tables", runTables};
#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

// Exit codes: 0 done, 1 the input has problems, 2 the command line is wrong.
using Run = int (*)(std::span<const std::string_view> arguments);

struct Command {
  std::string_view name;
  std::string_view arguments;  // as shown in the usage line
  std::string_view summary;
  Run run;
  Command(std::string_view name, std::string_view arguments, std::string_view summary, Run run);
};

// Every command, in the order of their names.
std::vector<const Command*> commands();

// The content folder of the source tree, where a command is given none.
std::string_view defaultContent();

// Reads "--NAME VALUE" options into the strings named, and at most one plain word into out.
// False when an option is unknown or lacks its value, or a second plain word comes.
bool readOptions(std::span<const std::string_view> arguments,
                 std::initializer_list<std::pair<std::string_view, std::string*>> named,
                 std::optional<std::string>& out);

}  // namespace pack
