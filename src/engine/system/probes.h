// Named read-only values that the driver prints and waits for ("screen", "player.x",
// "flag.12"). The game registers them; nothing here changes state.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::probes {

// A reader gets what follows its name: "" for "gold", "12" for "flag.12" under "flag.".
// It gives nothing when the value does not exist now.
using Reader = std::function<std::optional<std::string>(std::string_view rest)>;

// Registers a probe; a name ending in "." takes an argument. A later registration of the
// same name replaces the earlier one.
void add(std::string name, Reader reader);
void remove(std::string_view name);
std::optional<std::string> read(std::string_view probe);

}  // namespace engine::probes
