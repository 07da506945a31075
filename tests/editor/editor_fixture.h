// An editor on its own scene with the game's content, a data folder of its own, and the
// dialogs and the maker's list answered by the test.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/kinds.h"
#include "app/common/services.h"
#include "play/control/kinds.h"
#include "play/objects/kinds.h"
#include "editor/editMapController.h"
#include "../play/game_content.h"

namespace zmk::testing {

// The text of message n as the stage's table holds it.
inline std::string msgText(int n) { return "msg" + std::to_string(n); }

struct editorStage {
  engine::Scene scene;
  engine::Input input;
  std::filesystem::path folder;
  editMapController* ed = nullptr;
  bool answer = true;               // what the dialog answers
  std::vector<std::string> asked;   // questions put
  std::vector<std::string> told;    // speech-window texts
  std::vector<dungeonCard> detail;  // cards handed back to the maker's list
  int stored = 0;                   // save-record stores
  std::vector<int> played;

  editorStage() {
    folder = std::filesystem::temp_directory_path() /
             ("zmk-editor-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GM::setFolders(folder.string());
    GM::Landscape = 0;
    GM::windowLock = GM::transitLock = GM::blackScreenON = false;
    GM::englishMessage.assign(800, "");
    for (size_t n = 0; n < GM::englishMessage.size(); ++n) GM::englishMessage[n] = msgText(static_cast<int>(n));
    GM::message.clear();
    MyData = savedata{};
    MyData.myBox.assign(4, "");
    services::input = &input;
    services::playSE = [this](int n) { played.push_back(n); };
    inputController& menuKeys = scene.create("inputController").add<inputController>();
    menuKeys.init(&input);
    menuKeys.serve();
    services::dotsPerInch = 100.f;
    scene.setTemplates(gameContent());
    ed = &scene.create("editMap").add<editMapController>();
    ed->host.askDialog = [this](const std::string& text, std::function<void(bool)> reply) {
      asked.push_back(text);
      reply(answer);
    };
    ed->host.viewMessage = [this](const std::string& text) { told.push_back(text); };
    ed->host.viewTutorial = [](const std::string&, std::vector<std::string>) {};
    ed->host.saveMydata = [this] { ++stored; };
    ed->makeListPanelRef.nowBoxNumber = [] { return 1; };
    ed->makeListPanelRef.setDetail = [this](const dungeonCard& c) { detail.push_back(c); };
    frames(1);
  }
  ~editorStage() {
    services::input = nullptr;
    services::playSE = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  static int& counter() {
    static int n = 0;
    return n;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      input.beginFrame();
      scene.frame(engine::Time::frameSeconds);
    }
  }
  // A new dungeon, opened and built, its slide in ended.
  void open(int w, int h) {
    ed->newFile("Test", "A test dungeon", w, h);
    frames(2);
    for (int i = 0; i < 60 && GM::transitLock; ++i) frames(1);
  }
  // Reopens the dungeon from its files and lets the build finish.
  bool reopen() {
    dungeonCard c = ed->card;
    ed->deleteAll();
    bool ok = ed->loadAndInit(c);
    frames(ed->map ? ed->map->ysize + ed->map->eventData.size() / 10 + 4 : 2);
    return ok;
  }
  mapDataLocal& map() { return *ed->map; }
  std::filesystem::path dungeonFolder() const { return folder / "zmkdata" / ed->card.getName(); }

  // The pen in the given mode with the part current.
  void pen(int mode, int partId) {
    ed->editMode = mode;
    ed->selectedTool = 2;
    ed->currentParts = ed->partById(partId);
  }
  // A terrain stroke over the cells, committed as the pen's end does.
  void stroke(int partId, std::vector<std::pair<int, int>> cells) {
    pen(0, partId);
    ed->lastx = ed->lasty = editMapController::noCell;
    ed->putxy.clear();
    ed->drawed = false;
    ed->permitionBeforeDone = ed->card.permit;
    for (auto [x, y] : cells) ed->paintCell(x, y);
    ed->penDone();
    frames(1);
  }
  // Places an event of the part on the cell as the pen's release does.
  void place(int partId, int x, int y) {
    pen(1, partId);
    ed->permitionBeforeDone = ed->card.permit;
    ed->placeEventAt(x, y);
    frames(1);
  }
  localEvent* eventAt(int x, int y, int id) { return map().isEventExist(x, y, id); }
  void select(int x, int y) {
    ed->editMode = 1;
    ed->selectedTool = 1;
    ed->permitionBeforeDone = ed->card.permit;
    ed->selectCell(x, y);
  }
  // A select-tool touch: selects the cell, drags through the cells, and releases.
  void drag(int x, int y, std::vector<std::pair<int, int>> through) {
    select(x, y);
    ed->moved = !through.empty();
    for (auto [cx, cy] : through) ed->dragToCell(cx, cy);
    if (!through.empty()) ed->px = through.back().first, ed->py = through.back().second;
    ed->moveDone();
    frames(1);
  }

  // What the edit scene shows, against the map: the names of terrain objects and holders.
  std::set<std::string> shownTerrain() const { return childNames("mapLayer"); }
  std::set<std::string> shownEvents() const { return childNames("eventLayer"); }
  std::set<std::string> childNames(std::string_view layerName) const {
    std::set<std::string> names;
    if (engine::Object* l = ed->layer(layerName))
      for (engine::Object* o : l->children())
        if (o->alive() && !o->name().empty()) names.insert(o->name());
    return names;
  }
  std::set<std::string> expectedTerrain() const {
    std::set<std::string> names;
    for (size_t c = 0; c < ed->map->mapchip.size(); ++c)
      if (ed->map->mapchip[c] != 0) names.insert("m" + std::to_string(c));
    return names;
  }
  std::set<std::string> expectedEvents() const {
    std::set<std::string> names;
    for (const localEvent& e : ed->map->eventData)
      names.insert("e" + std::to_string(e.mapid) + "_" + std::to_string(e.id));
    return names;
  }
};

}  // namespace zmk::testing
