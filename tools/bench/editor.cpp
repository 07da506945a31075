// The editor's fill: a 25 x 25 map holding 256 events, its whole floor painted over and
// cleared again, as the fill button does it.
#include <chrono>
#include <filesystem>

#include "app/global/gm.h"
#include "app/launch/kinds.h"
#include "bench.h"
#include "editor/editMapController.h"
#include "engine/content/library.h"
#include "engine/scene/scene.h"

namespace {

using namespace zmk;

constexpr int side = 25, events = 256, runs = 20;
constexpr int floorPart = 1, wallPart = 14, keyPart = 1006;

bench::Add editorFill("editor_fill", [] {
  engine::Scene scene;
  std::vector<engine::content::Problem> problems;
  scene.setTemplates(engine::content::Library::load(gameKinds(), std::string(ZMK_SOURCE_DIR) + "/content", problems));
  GM::setFolders((std::filesystem::temp_directory_path() / "zmk-bench-editor").string());
  auto& ed = scene.create("editMap").add<editMapController>();
  ed.card = dungeonCard::make("Bench", "", side, side);
  ed.map = mapDataLocal::make(ed.card);
  ed.initialize();
  ed.setPlayerAndGoal();
  ed.editMode = 1;
  ed.currentParts = ed.partById(keyPart);
  for (int c = 1; ed.map->eventData.size() < events; ++c)
    ed.putEvents(editMapController::cellCentre(c % side, c / side), c % side, c / side);
  std::vector<double> samples;
  ed.editMode = 0;
  for (int i = 0; i < runs; ++i) {
    ed.selectedTool = i % 3 == 2 ? 3 : 2;  // the eraser clears
    ed.currentParts = ed.partById(i % 2 ? wallPart : floorPart);
    auto begin = std::chrono::steady_clock::now();
    ed.fillDone();
    scene.frame(engine::Time::frameSeconds);
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  bench::report("editor_fill_ms", bench::median(samples));
  return true;
});

}  // namespace
