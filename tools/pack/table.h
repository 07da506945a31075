// The step every table command shares: zmk-pack NAME [--table FILE] [--config FILE] [OUT] reads
// the table, checks it, and with OUT writes its packed form enciphered to OUT/FILE.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct tableCommand {
  std::string_view name;          // the command, as its usage line shows it
  std::string_view defaultTable;  // the table under the content folder, where --table is not given
  std::string_view outFile;       // the name of the enciphered table under OUT
  std::string_view rows;          // what one row is, as the count is printed: "monster kinds"
};

struct checkedTable {
  std::vector<uint8_t> packed;
  size_t rows = 0;
};

// The table's packed form from its text, or nothing with at least one problem added.
using CheckTable = std::function<std::optional<checkedTable>(const std::string& text, const std::string& file,
                                                             std::vector<std::string>& problems)>;

// Runs a table command: 2 when the command line is wrong, 1 when the table cannot be read, has
// problems (each printed against the file) or cannot be written, else 0.
int packTable(std::span<const std::string_view> arguments, const tableCommand& command, const CheckTable& check);

}  // namespace pack
