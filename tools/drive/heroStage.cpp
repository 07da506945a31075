#include "heroStage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/textTable.h"
#include "play/control/character.h"
#include "play/control/gameController.h"

namespace drive {

namespace {

// <heroStand body="36" sword="2" shield="3"/>: the model of that body with that equipment, under
// this object; sword or shield 0 leaves it out.
struct heroStand : engine::Component {
  int body = 0, sword = 0, shield = 0;
  void start() override {
    zmk::characterModel c = zmk::initChara(scene(), body, true, sword, shield, false);
    if (c.model) c.model->setParent(&object());
  }
};

// <endStand end="pause|gameover|clear"/>: a play controller that starts a play of a made-up
// card and pauses it, ends it or clears it at once, so that the panel shows on this stage's
// "gameCanvas".
struct endStand : engine::Component {
  std::string end = "pause";
  // The English texts, as the game's launch reads them from the built-in table.
  static void loadEnglish() {
    std::ifstream in(std::string(ZMK_SOURCE_DIR) + "/content/text/English.json");
    std::stringstream json;
    json << in.rdbuf();
    std::vector<std::string> problems;
    auto table = zmk::texts::parse(json.str(), problems);
    if (!table || table->empty()) return;
    zmk::GM::message.assign(static_cast<size_t>(table->rbegin()->first) + 1, std::string());
    for (auto& [number, text] : *table) zmk::GM::message[static_cast<size_t>(number)] = text;
  }

  void start() override {
    loadEnglish();
    // A stage keeps the best times it stores out of every real data folder.
    if (zmk::GM::dataFolder.empty()) {
      std::filesystem::path folder = std::filesystem::temp_directory_path() / "zmk-stage";
      std::filesystem::create_directories(folder);
      zmk::GM::dataFolder = folder.string();
    }
    auto& GC = scene().create("gameController").add<zmk::gameController>();
    zmk::dungeonCard card;
    card.name = "The Lantern Cellar";
    card.comment = "Three levers, one door, and a pit you will fall into once.";
    card.price = 30;
    card.userID = "someone else";
    card.mapSizeX = card.mapSizeY = 9;
    zmk::GM::Landscape = wide() ? 1 : 0;
    // The play canvas's short side is 960 units, as the game's.
    if (engine::Object* canvas = scene().find("gameCanvas"))
      if (auto* c = canvas->get<engine::ui::Canvas>()) c->match = wide() ? 1.f : 0.f;
    GC.startDungeon(card, std::nullopt, false, false, false, {});
    GC.startGame();
    GC.startAfterAfter();
    if (end == "gameover")
      GC.gameOver(0.f);
    else if (end == "clear")
      GC.clearGame();
    else
      GC.pauseClick(false, false);
  }
  bool wide() const { return zmk::GM::ScreenWidth > zmk::GM::ScreenHeight; }
};

}  // namespace

void registerHeroStageKinds(engine::content::Kinds& kinds) {
  kinds.add("endStand", [](engine::content::Element& e) -> engine::content::Build {
    std::string end = e.text("end", "pause");
    return [=](engine::Object& o) { o.add<endStand>().end = end; };
  });
  kinds.add("heroStand", [](engine::content::Element& e) -> engine::content::Build {
    int body = e.integer("body", 0), sword = e.integer("sword", 0), shield = e.integer("shield", 0);
    return [=](engine::Object& o) {
      heroStand& h = o.add<heroStand>();
      h.body = body, h.sword = sword, h.shield = shield;
    };
  });
}

}  // namespace drive
