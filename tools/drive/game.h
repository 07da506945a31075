// The game's probes: screen, gold and text.PATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class App;
class Object;
class Scene;
}  // namespace engine

namespace drive {

void addProbes(engine::Scene& scene);
// The probes of a running play: player.x, player.y, player.hp, keys, monsters, flag.N,
// walkable.X.Y, pit.X.Y and the play's state.
void addPlayProbes(engine::Scene& scene);
// The editor's probes (editor.cpp).
void addEditorProbes(engine::Scene& scene);
// What the game left on disk: disk, disk.debris, disk.slots (disk.cpp).
void addDiskProbes();

// The one shown object whose path ends with end ("btns/btn2"); a hidden one only when no
// shown one matches. Null, with the problem said, when none or several match.
engine::Object* element(engine::Scene& scene, std::string_view end, std::string& problem);
std::string pathOf(const engine::Object& o);
// Every object at or below o whose path ends with end, shown or not.
void collect(engine::Object& o, std::string_view end, std::vector<engine::Object*>& found);

// Probes of the engine's own widgets: text.PATH, toggle.PATH, slider.PATH, objects,
// and pressed (the last key or pad button that went down).
void addEngineProbes(engine::App& app);

}  // namespace drive
