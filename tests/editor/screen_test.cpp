// The editor with its screen: touches through the interface, the palette, the tools, the link
// lines and the thumbnail.
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/input/input.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/kinds.h"
#include "app/common/services.h"
#include "play/control/kinds.h"
#include "play/objects/kinds.h"
#include "editor/editMapController.h"
#include "editor/kinds.h"

namespace zmk {
namespace {

constexpr glm::vec2 screenPixels{540.f, 960.f};

std::shared_ptr<engine::TemplateStore> contentWithScreens() {
  static std::shared_ptr<engine::TemplateStore> library = [] {
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    registerControlKinds(kinds);
    registerObjectKinds(kinds);
    registerEditorKinds(kinds);
    std::vector<engine::content::Problem> problems;
    return std::shared_ptr<engine::TemplateStore>(
        engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
  }();
  return library;
}

std::string msgText(int n) { return "msg" + std::to_string(n); }

// The portrait editor on a 540 × 960 screen, worked by SDL's own events.
struct screenStage {
  engine::Scene scene;
  engine::Input input;
  std::unique_ptr<engine::ui::Ui> ui;
  std::filesystem::path folder;
  editMapController* ed = nullptr;
  std::vector<std::string> told;

  screenStage() {
    folder = std::filesystem::temp_directory_path() / ("zmk-editor-screen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GM::setFolders(folder.string());
    GM::Landscape = 0;
    GM::ScreenWidth = 960.f, GM::ScreenHeight = 1706.f;
    GM::screenShort = 540, GM::screenLong = 960;
    GM::windowLock = GM::transitLock = GM::blackScreenON = false;
    GM::ALLEVENTOK = false;
    GM::englishMessage.assign(2000, "");
    for (size_t n = 0; n < GM::englishMessage.size(); ++n) GM::englishMessage[n] = msgText(static_cast<int>(n));
    GM::message.clear();
    MyData = savedata{};
    MyData.myBox.assign(4, "");
    services::input = &input;
    services::playSE = [](int) {};
    inputController& menuKeys = scene.create("inputController").add<inputController>();
    menuKeys.init(&input);
    menuKeys.serve();
    services::dotsPerInch = 100.f;
    input.setViewport({0.f, 0.f}, 1.f, screenPixels);
    scene.setTemplates(contentWithScreens());
    ui = std::make_unique<engine::ui::Ui>(scene);
    engine::Object& canvas = scene.create("frontCanvas");
    canvas.add<engine::ui::RectTransform>();
    auto& c = canvas.add<engine::ui::Canvas>();
    c.referenceResolution = glm::vec2(960.f);
    c.match = 0.f;
    engine::Object* screen = scene.instantiate("screens/editor/editMap_portrait", &canvas);
    EXPECT_NE(screen, nullptr);
    if (!screen) return;
    screen->setName("editMap");
    ed = screen->get<editMapController>();
    ed->host.askDialog = [](const std::string&, std::function<void(bool)> reply) { reply(true); };
    ed->host.viewMessage = [this](const std::string& text) { told.push_back(text); };
    ed->host.viewTutorial = [](const std::string&, std::vector<std::string>) {};
    ed->host.saveMydata = [] {};
    ed->makeListPanelRef.nowBoxNumber = [] { return 1; };
    ed->makeListPanelRef.setDetail = [](const dungeonCard&) {};
    frame();
  }
  ~screenStage() {
    services::input = nullptr;
    services::playSE = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void frame(std::initializer_list<SDL_Event> events = {}) {
    input.beginFrame();
    for (const SDL_Event& e : events) input.handle(e);
    ui->layout(screenPixels);
    ui->signature(screenPixels);  // the hit list, as a drawn frame leaves it
    for (const engine::InputEvent& e : input.events()) ui->handle(e);
    scene.frame(engine::Time::frameSeconds);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void open(int w, int h) {
    ed->newFile("Test", "", w, h);
    frames(20);  // the panel has slid in
  }

  static SDL_Event finger(uint32_t type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / screenPixels.x;
    e.tfinger.y = at.y / screenPixels.y;
    return e;
  }
  static SDL_Event mouse(bool down, glm::vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
  }
  // A finger that goes down, rests `held` frames, moves to `to` and lifts there.
  void fingerStroke(glm::vec2 from, glm::vec2 to, int held) {
    frame({finger(SDL_FINGERDOWN, from)});
    frames(held);
    frame({finger(SDL_FINGERMOTION, to)});
    frame({finger(SDL_FINGERUP, to)});
    frames(1);
  }
  int paintedCells() const {
    int n = 0;
    for (uint16_t v : ed->map->mapchip) n += v != 0;
    return n;
  }
  engine::Object* cursor(int cell) const {
    engine::Object* g = ed->gridSquare(cell);
    return g ? g->child("select") : nullptr;
  }
};

constexpr glm::vec2 mapMiddle{270.f, 480.f}, mapLower{270.f, 560.f}, topPanel{270.f, 100.f};

TEST(EditorScreen, OnlyATouchThatBeganOnTheMapPaintsIt) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  ASSERT_EQ(s.ed->selectedTool, 2);
  // A finger that lands on the palette and slides onto the map paints nothing, even though
  // the last touch's tap had started.
  s.fingerStroke(mapMiddle, mapMiddle, 8);
  ASSERT_EQ(s.paintedCells(), 1);
  s.fingerStroke(topPanel, mapLower, 8);
  EXPECT_EQ(s.paintedCells(), 1);
  // A finger lifted within the tap delay paints nothing; a mouse click, however short, does.
  s.frame({screenStage::finger(SDL_FINGERDOWN, mapLower)});
  s.frame({screenStage::finger(SDL_FINGERUP, mapLower)});
  s.frames(6);
  EXPECT_EQ(s.paintedCells(), 1);
  s.frame({screenStage::mouse(true, mapLower), screenStage::mouse(false, mapLower)});
  s.frames(1);
  EXPECT_EQ(s.paintedCells(), 2);
}

TEST(EditorScreen, TheWheelZoomsAndTheRightButtonPansButNotOverAPanel) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(8, 8);
  auto wheel = [&](glm::vec2 at, float turn) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<int>(at.x), motion.motion.y = static_cast<int>(at.y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<int>(turn);
    e.wheel.preciseY = turn;
    s.frame({motion, e});
  };
  float zoom = s.ed->cameraZoomPercent;
  wheel(topPanel, 1.f);
  EXPECT_FLOAT_EQ(s.ed->cameraZoomPercent, zoom);
  wheel(mapMiddle, 1.f);
  EXPECT_LT(s.ed->cameraZoomPercent, zoom);
  EXPECT_FLOAT_EQ(s.ed->mapCamera->orthographicSize, 3.f + 50.f * s.ed->cameraZoomPercent);

  auto button = [](uint32_t type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = static_cast<int>(at.x), e.button.y = static_cast<int>(at.y);
    return e;
  };
  auto drag = [](glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_RMASK;
    e.motion.x = static_cast<int>(at.x), e.motion.y = static_cast<int>(at.y);
    return e;
  };
  engine::Vec3 before = s.ed->mapCameraTarget->local().position;
  s.frame({button(SDL_MOUSEBUTTONDOWN, topPanel)});
  s.frame({drag(topPanel + glm::vec2(60.f, 0.f))});
  s.frame({button(SDL_MOUSEBUTTONUP, topPanel + glm::vec2(60.f, 0.f))});
  EXPECT_EQ(s.ed->mapCameraTarget->local().position, before);
  s.frame({button(SDL_MOUSEBUTTONDOWN, mapMiddle)});
  s.frame({drag(mapMiddle + glm::vec2(60.f, 0.f))});
  s.frame({button(SDL_MOUSEBUTTONUP, mapMiddle + glm::vec2(60.f, 0.f))});
  EXPECT_NE(s.ed->mapCameraTarget->local().position, before);
  EXPECT_EQ(s.paintedCells(), 0);
}

TEST(EditorScreen, ACellOutsideTheMapNamesNoCursor) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  engine::Object* rowEnd = s.cursor(4);  // what (-1, 1) would name as an index
  ASSERT_TRUE(rowEnd);
  rowEnd->setActive(true);
  s.ed->lastx = -1, s.ed->lasty = 1;
  s.ed->nowTwofinger = true;
  s.ed->cancelTwoFinger();
  EXPECT_FALSE(s.ed->nowTwofinger);
  EXPECT_TRUE(rowEnd->activeSelf());
  s.ed->lastx = 4, s.ed->lasty = 0;
  s.ed->cancelTwoFinger();
  EXPECT_FALSE(rowEnd->activeSelf());
}

TEST(EditorScreen, ThePaletteListsFreeOwnedAndInTheDemoUnsecretParts) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  auto listed = [&](int id) {
    s.ed->setTab(0);
    return s.ed->at("toppanel/paletGroup/list/GridGroup/tp" + std::to_string(id)) != nullptr;
  };
  const parts* priced = s.ed->mapParts.getPartsByID(4);
  ASSERT_TRUE(priced && priced->price > 0 && priced->tab == 0);
  EXPECT_TRUE(listed(1));
  EXPECT_FALSE(listed(4));
  GM::ALLEVENTOK = true;
  EXPECT_TRUE(listed(4));
  GM::ALLEVENTOK = false;
  MyData.getParts(4);
  EXPECT_TRUE(listed(4));
  // Choosing a part frames it, and the pen is the tool.
  s.ed->changeTool(3);
  s.ed->clickchangeCurrentParts(4);
  EXPECT_EQ(s.ed->selectedTool, 2);
  engine::Object* frame = s.ed->at("toppanel/paletGroup/list/GridGroup/tp4/select");
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->activeSelf());
}

// The colour of each link line drawn for the selection.
std::vector<engine::Color> lineColours(screenStage& s) {
  std::vector<engine::Color> out;
  for (engine::Object* o : s.ed->lineCanvas->children())
    if (auto* l = o->get<engine::LineRenderer>(); l && o->alive()) out.push_back(l->colour);
  return out;
}

TEST(EditorScreen, LinkLinesShowWhetherTheirChainCarriesASignal) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(6, 6);
  s.ed->changeMode(1, false);
  auto place = [&](int part, int x, int y) {
    s.ed->currentParts = s.ed->partById(part);
    s.ed->selectedTool = 2;
    s.ed->placeEventAt(x, y);
  };
  place(1004, 2, 2);  // a door
  place(1004, 4, 2);  // another door
  place(1001, 2, 4);  // a lever
  s.ed->selectedTool = 1;
  s.ed->selectCell(2, 2);
  s.ed->linkToCell(4, 2);
  s.ed->selectCell(2, 2);
  s.ed->checkDrawLine();
  auto off = lineColours(s);
  ASSERT_EQ(off.size(), 1u);
  s.ed->selectCell(2, 4);
  s.ed->linkToCell(2, 2);
  s.ed->selectCell(2, 4);
  s.ed->checkDrawLine();
  auto on = lineColours(s);
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(on[0], on[1]);
  EXPECT_NE(on[0], off[0]);
  // Pressing link twice goes back to the select tool with the lever still selected.
  s.ed->changeTool(6);
  EXPECT_EQ(s.ed->selectedTool, 6);
  s.ed->changeTool(6);
  EXPECT_EQ(s.ed->selectedTool, 1);
  const localEvent* e = s.ed->selected();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->id, 1001);
  EXPECT_TRUE(s.ed->selectBox->activeSelf());
}

TEST(EditorScreen, TheThumbnailAndItsFingerprintAreStoredTogether) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  s.ed->card.permit = true;  // a change of the card in memory that no save has stored
  s.ed->changeTool(8);
  s.ed->targetSize = {64, 48};
  s.ed->targetTexture.assign(64 * 48 * 3, 0);
  for (size_t i = 0; i < s.ed->targetTexture.size(); ++i) s.ed->targetTexture[i] = static_cast<uint8_t>(i * 7);
  s.ed->clickThumb();
  auto bytes = engine::files::read(s.ed->thumbnailPath());
  ASSERT_TRUE(bytes);
  auto picture = engine::decodePng(bytes->data(), bytes->size());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 256);
  EXPECT_EQ(picture->height, 256);
  std::string key = editMapController::makeThumbKey(*bytes);
  EXPECT_FALSE(key.empty());
  EXPECT_EQ(s.ed->card.thumbKey, key);
  auto stored = loadRecord<dungeonCard>(s.ed->card, GM::getPath());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->thumbKey, key);
  EXPECT_FALSE(stored->permit);
  EXPECT_FALSE(s.ed->captureWindow);
  // The help line says the picture was taken; the thumbnail camera stays the tool.
  auto* help = s.ed->at("toppanel/helptext/Text")->get<engine::ui::Text>();
  EXPECT_EQ(help->text, msgText(msg::thumbnailSet));
  EXPECT_EQ(s.ed->selectedTool, 8);

  // The fingerprint follows the bytes it samples.
  std::vector<uint8_t> changed = *bytes;
  changed.back() ^= 0xff;
  EXPECT_NE(editMapController::makeThumbKey(changed), key);
  EXPECT_EQ(editMapController::makeThumbKey(std::vector<uint8_t>(8, 1)), "");

  // Each write that fails is reported and leaves the picture and both fingerprints as they
  // were: the stored card that cannot be read, the card that cannot be written, the picture
  // that cannot be written, and a disk that has room for the card but not the picture.
  std::filesystem::path cardFile = std::filesystem::path(s.ed->folder()) / "card.bin";
  std::filesystem::path thumbFile = s.ed->thumbnailPath();
  auto readBack = [](const std::filesystem::path& p) {
    return engine::files::read(p.string()).value_or(std::vector<uint8_t>{});
  };
  std::vector<uint8_t> cardBytes = readBack(cardFile);
  struct failure {
    const char* what;
    std::function<void()> arrange, undo;
  };
  const failure failures[] = {
      {"unreadable card", [&] { engine::files::replace(cardFile.string(), std::vector<uint8_t>(40, 7)); },
       [&] { engine::files::replace(cardFile.string(), cardBytes); }},
      {"card in the way", [&] { std::filesystem::create_directories(cardFile.string() + ".new/x"); },
       [&] { std::filesystem::remove_all(cardFile.string() + ".new"); }},
      {"picture in the way", [&] { std::filesystem::create_directories(thumbFile.string() + ".new/x"); },
       [&] { std::filesystem::remove_all(thumbFile.string() + ".new"); }},
      {"disk full after the card", [&] { engine::files::simulateDiskRoom(cardBytes.size()); },
       [&] { engine::files::simulateDisk(engine::files::Disk::normal); }},
  };
  s.ed->lastModify = false;
  for (const failure& f : failures) {
    f.arrange();
    std::vector<uint8_t> cardBefore = readBack(cardFile);
    s.told.clear();
    s.ed->setHelpText("");
    s.ed->targetSize = {64, 48};
    s.ed->targetTexture.assign(64 * 48 * 3, 200);
    s.ed->clickThumb();
    ASSERT_EQ(s.told.size(), 1u) << f.what;
    EXPECT_EQ(help->text, "") << f.what;
    EXPECT_EQ(s.told[0], msgText(msg::saveFailed)) << f.what;
    EXPECT_EQ(readBack(thumbFile), *bytes) << f.what;
    if (auto now = loadRecord<dungeonCard>(s.ed->card, GM::getPath()))
      EXPECT_EQ(now->thumbKey, key) << f.what;
    else
      EXPECT_EQ(readBack(cardFile), cardBefore) << f.what;
    EXPECT_EQ(s.ed->card.thumbKey, key) << f.what;
    EXPECT_FALSE(s.ed->lastModify) << f.what;
    f.undo();
  }
}

// A help text still showing when the editor closes does not wait on the closed editor: the
// next dungeon opens with an empty help line.
TEST(EditorScreen, LeavingTheEditorClearsTheHelpLine) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  engine::Object* help = s.ed->at("toppanel/helptext");
  ASSERT_TRUE(help);
  s.ed->setHelpText(msg::cellTaken);
  ASSERT_TRUE(help->activeSelf());
  s.ed->quit();
  s.frames(40);
  s.open(6, 6);
  EXPECT_FALSE(help->activeSelf());
  auto* text = s.ed->at("toppanel/helptext/Text")->get<engine::ui::Text>();
  EXPECT_EQ(text->text, "");
}

// A finger that went down on the map just before the editor closed leaves a tap delay
// running; when it runs out there is no map, and the tool's first step changes nothing.
TEST(EditorScreen, ATapDelayRunningOutAfterTheEditorClosedChangesNothing) {
  struct toolCase {
    int mode, tool, part;
  };
  for (toolCase c : {toolCase{editorMode::terrain, editTool::pen, 3},
                     {editorMode::terrain, editTool::eraser, 0},
                     {editorMode::events, editTool::pen, 1001},
                     {editorMode::events, editTool::select, 0},
                     {editorMode::events, editTool::eraser, 0},
                     {editorMode::events, editTool::link, 0},
                     {editorMode::events, editTool::target, 0}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", tool " + std::to_string(c.tool));
    screenStage s;
    ASSERT_TRUE(s.ed);
    s.open(5, 5);
    s.fingerStroke(mapMiddle, mapMiddle, 8);  // something on the map to erase or select
    ASSERT_TRUE(s.ed->save());
    s.ed->changeMode(c.mode, false);
    s.ed->changeTool(c.tool, false);
    if (c.part) s.ed->changeCurrentParts(c.part);
    s.ed->selectCell(2, 2);
    std::filesystem::path dungeon = s.folder / "zmkdata" / s.ed->card.getName();
    auto card = engine::files::read((dungeon / "card.bin").string());
    auto map = engine::files::read((dungeon / "map.bin").string());
    ASSERT_TRUE(card && map);

    s.frame({screenStage::finger(SDL_FINGERDOWN, mapMiddle)});
    s.ed->quit();
    ASSERT_FALSE(s.ed->map);
    s.frames(10);
    s.frame({screenStage::finger(SDL_FINGERMOTION, mapLower)});
    s.frame({screenStage::finger(SDL_FINGERUP, mapLower)});
    s.frames(30);
    EXPECT_FALSE(s.ed->map);
    EXPECT_EQ(engine::files::read((dungeon / "card.bin").string()), card);
    EXPECT_EQ(engine::files::read((dungeon / "map.bin").string()), map);
  }
}

// Escape asks to leave when it is let go, so a long press does not also answer the question
// it opened; a press that came while something else held the keys opens nothing.
TEST(EditorScreen, EscapeAsksToLeaveWhenLetGo) {
  screenStage s;
  ASSERT_TRUE(s.ed);
  s.open(5, 5);
  int asked = 0;
  s.ed->host.askDialog = [&asked](const std::string&, std::function<void(bool)>) { ++asked; };
  auto escape = [](bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    return e;
  };
  s.frame({escape(true)});
  s.frames(30);
  EXPECT_EQ(asked, 0);
  s.frame({escape(false)});
  EXPECT_EQ(asked, 1);
  GM::blackScreenON = true;
  s.frame({escape(true)});
  GM::blackScreenON = false;
  s.frame({escape(false)});
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace zmk
