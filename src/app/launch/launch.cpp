/*
 * Brings the game up in two stages and shuts it down. prepare reads the settings, sets the cipher
 * keys and folders, takes the folder lock and opens the preferences, stopping at the first
 * failure. start then loads the content, makes the canvases and screens, adds main and lets the
 * wire functions fill the hooks through which the screens reach the sound, the server and each
 * other. Those hooks must stand before main's begin runs, except the settings panel's, which are
 * filled afterwards. close writes the record and the preferences, unless main was left without
 * saving.
 */
#include "app/launch/launch.h"

#include <cstdio>

#include "engine/content/library.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/desktop.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "engine/ui/fonts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/global/settings.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
#include "data/ngword.h"
#include "data/preferenceStore.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "server/gameHost.h"
#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/helpView.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "editor/editMapController.h"
#include "editor/partPictures.h"
#include "maker/makeListPanel.h"
#include "browse/playDungeonList.h"
#include "browse/playListPanel.h"
#include "browse/rankingPanel.h"
#include "browse/title.h"
#include "account/config.h"
#include "account/languageWin.h"
#include "account/loginMenu.h"
#include "account/presentWin.h"
#include "account/staffroll.h"
#include "app/launch/kinds.h"
#include "app/launch/scheme.h"

namespace zmk {
namespace {

constexpr const char* preferencesFile = "preferences.json";

// The screens of the menu canvas, each by its template and the name it takes, in drawing
// order: the title at the bottom, then the loading screen and the cover; the toast, the
// dialog and the speech window over the cover, since the launch link's question and the
// title's news come while it is still up. The speech window stands over the dialog, as its
// keys do: it tells of a refused word in the dialog's text.
struct screenEntry {
  // The name is the key by which start and the wire functions find the screen later with child(),
  // so it must stay in step with those lookups.
  std::string_view path;
  std::string_view name;
};
constexpr screenEntry frontScreens[] = {
    {"screens/title/topPanel", "topPanel"},
    {"screens/browse/ranking", "rankingPanel"},
    {"screens/browse/play", "play"},
    {"screens/account/equipPanel", "equipPanel"},
    {"screens/maker/make", "make"},
    {"screens/editor/editMap", "editMap"},
    {"screens/account/config", "configPanel"},
    {"screens/account/staffroll", "staffroll"},
    {"screens/account/guildPanel", "guildPanel"},
    {"screens/account/shopPanel", "shopPanel"},
    {"screens/common/loading", "loadingPanel"},
    {"screens/common/cover", "blackScreen"},
    {"screens/account/transferView", "transferView"},
    {"screens/account/loginMenu", "loginMenu"},
    {"screens/account/presentWin", "presentWin"},
    {"screens/account/keyPanel", "keyPanel"},
    {"screens/common/toast", "helpView"},
    {"screens/common/dialog", "dialog"},
    {"screens/common/message", "messageView"},
};

engine::Object& makeCanvas(engine::Scene& scene, std::string name, int order) {
  engine::Object& o = scene.create(std::move(name));
  o.add<engine::ui::RectTransform>();
  auto& canvas = o.add<engine::ui::Canvas>();
  canvas.sortOrder = order;
  return o;
}

// The shared screens reach the services through these hooks; the overlays through main's.
void wireServices(engine::App& app, main& m) {
  services::input = &app.input();
  services::preferences = m.preferences;
  services::playSE = [&m](int number) { m.GC->playSE(number); };
  m.IC->serve();
  // Without a dialog or toast screen the hook stays empty; main's toast and clickQuitApp and the
  // editor's askDialog test it before the call.
  if (auto* d = m.mainDialog.get() ? m.mainDialog->get<dialog>() : nullptr)
    m.askDialog = [d](const std::string& text, std::function<void(bool)> answer) { d->view(std::move(answer), text); };
  if (auto* toast = m.helpView.get() ? m.helpView->get<helpView>() : nullptr)
    m.showToast = [toast](const std::string& text, float seconds) { toast->show(text, seconds); };
}

// The settings panel's services, then its start-up read of the preferences.
void wireConfig(engine::App& app, main& m, engine::Object& frontCanvas) {
  engine::Object* panel = frontCanvas.child("configPanel");
  auto* c = panel ? panel->get<config>() : nullptr;
  // With no settings panel in the content nothing is wired, and that includes the official list
  // and staff roll hooks set further down.
  if (!c) return;
  configHost& h = c->host;
  h.store = m.preferences;
  h.playSE = [&m](int number) { m.GC->playSE(number); };
  h.applyVolumes = [&m] { m.GC->applyVolumes(); };
  h.setShadows = [&app](bool on) { app.renderer().setShadows(on); };
  // The order matters: the new text table has to be in place before the title sets its texts
  // again.
  h.reloadTexts = [&m] {
    m.loadMessage();
    if (auto* ui = engine::ui::Ui::of(m.scene())) ui->language = engine::ui::languageFromName(GM::LANGUAGE);
    if (auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr) title->setText();
  };
  h.showTitle = [&m] {
    if (auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr) {
      title->setText();
      title->show();
    }
  };
  h.applyPlayControls = [&m] {
    if (engine::Object* pad = m.scene().find("VirtualPad")) pad->setActive(GM::virtualPad);
    if (engine::Object* o = m.scene().find("gameController"))
      if (auto* play = o->get<gameController>()) play->setRatio();
  };
  if (auto* speech = m.mainMessage.get() ? m.mainMessage->get<messageView>() : nullptr)
    h.screenNotice = [speech](std::function<void()> closed) {
      speech->view([closed = std::move(closed)](bool) { closed(); }, GM::text(msg::screenChangeNotice));
    };
  h.quitWithSaving = [&m] { m.clickQuitApp(); };
  h.quitWithoutSaving = [&m] { m.quitWithoutSaving(); };
  languageWin::loadOfficialList = [&m] { m.loadOfficialList(); };
  h.nowButtonPressed = [&m] { return m.nowButtonPressed; };
  h.setButtonPressed = [&m](bool on) { m.nowButtonPressed = on; };
  h.moveCursor = [&m] { m.IC->moveCursor(); };
  // The host is filled first, so that initialize finds the hooks above in place.
  c->initialize();
  if (engine::Object* roll = frontCanvas.child("staffroll"))
    if (auto* s = roll->get<staffroll>()) {
      s->playBGM = [&m](int number) { m.GC->playBGM(number); };
      s->getGold = [&m](int gold) { m.getGold(gold); };
    }
}

// The login edition's window: the account table from the settings, and the start-up steps
// that wait for the account.
void wireLogin(main& m, const nlohmann::json& settings) {
  engine::Object* win = m.frontCanvas.get() ? m.frontCanvas->child("loginMenu") : nullptr;
  auto* login = win ? win->get<loginMenu>() : nullptr;
  if (!login) return;
  std::vector<std::string> problems;
  login->accounts = readAccounts(settings, problems);
  for (const std::string& p : problems) std::fprintf(stderr, "zmk: %s\n", p.c_str());
  loginHost& h = login->host;
  h.titleReady = [&m] {
    if (auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr) title->initOk();
  };
  h.initializeOrien = [&m] { m.initializeOrien(); };
  h.loadTagList = [&m] { m.loadTagList(); };
  h.loadSettings = [&m] {
    engine::Object* panel = m.frontCanvas.get() ? m.frontCanvas->child("configPanel") : nullptr;
    if (auto* c = panel ? panel->get<config>() : nullptr) c->initialize();
  };
  // begin skips this check in the login edition, so it is up to the window to call it.
  h.checkLocalFolders = [] { makeListPanel::checkLocalFolderAndAdd(); };
  h.makeChineseSample = [] { main::makeChineseSamples(); };
  h.setUserId = [&m] { m.api->setUserId(); };
  // The same five steps as main's leaveTitle, which does this for the play and make buttons; a
  // change to one belongs in the other too.
  h.resetMenuInput = [&m] {
    m.IC->bowBtnon = false;
    m.IC->btntim = 0.f;
    m.IC->dontHideOneTime = false;
    m.IC->hideCursor();
    m.IC->moveScene(screen::animating);
  };
  // A handle rather than the bare pointer: the title's hook may be called after the window is
  // gone, and then answers false, so that the caller still gets its reply.
  engine::Handle<loginMenu> window(login);
  if (auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr)
    title->host.showLogin = [window](std::function<void(bool)> answer) {
      if (loginMenu* w = window.get())
        w->showStart(std::move(answer));
      else
        answer(false);
    };
}

// The title's services: requests, the cover, the speech window, sounds, input and the quit
// question, each from the room that has it.
void wireTitle(main& m, const nlohmann::json& settings) {
  auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr;
  if (!title) return;
  titleHost& h = title->host;
  // Pointers to main's own flags, not copies: the title sees it at once when begin sets startGame
  // near its end or a link clears nowTitle.
  h.startGame = &m.startGame;
  h.nowTitle = &m.nowTitle;
  // Mode 2 stands for the title; main sets 0 for the play side and 1 for the maker. With
  // deepLinkOK set, a link that comes on a resume is asked about instead of going to the history.
  h.titleShown = [] {
    GM::nowMode = 2;
    GM::deepLinkOK = true;
  };
  h.playSE = [&m](int number) { m.GC->playSE(number); };
  h.playBGM = [&m](int number) { m.GC->playBGM(number); };
  h.getGold = [&m](int gold) { m.getGold(gold); };
  h.getDepositGold = [&m, title](std::function<void()> done, std::function<void()> failed) {
    title->start(m.api->getDepositGold(std::move(done), std::move(failed)));
  };
  h.getNews = [&m](std::function<void(const List<news>&)> done, std::function<void()> failed) {
    m.GC->start(m.api->getNews(std::move(done), std::move(failed)));
  };
  h.getPresents = [&m](std::function<void(const List<presentData>&)> done, std::function<void()> failed) {
    m.GC->start(m.api->getPresents(std::move(done), std::move(failed)));
  };
  if (auto* cover = m.blackscreen.get() ? m.blackscreen->get<blackScreen>() : nullptr)
    h.fadeCover = [cover](float seconds, std::function<void()> gone) { cover->hide(std::move(gone), seconds); };
  if (auto* speech = m.mainMessage.get() ? m.mainMessage->get<messageView>() : nullptr) {
    h.viewNews = [speech](const std::string& key, std::vector<std::string> pages, std::function<void()> closed) {
      auto back = [closed = std::move(closed)](bool) { closed(); };
      if (key.empty())
        speech->viewNews(back, pages);
      else
        speech->viewNews(back, key, pages);
    };
    h.viewNotice = [speech](const std::string& text, std::function<void()> closed) {
      speech->chineseArrView([closed = std::move(closed)](bool) { closed(); }, text);
    };
    h.viewTutorial = [speech](const std::vector<std::string>& after, const std::string& key,
                              std::vector<std::string> pages) {
      if (after.empty())
        speech->viewTutrial(key, pages);
      else
        speech->viewTutrial(after, key, pages);
    };
  }
  if (engine::Object* win = m.frontCanvas.get() ? m.frontCanvas->child("presentWin") : nullptr) {
    // The screen may be there without its presentWin, or be gone by the time of the call; in both
    // cases done runs at once, so the caller is not left waiting.
    engine::Handle<presentWin> presents(win->get<presentWin>());
    h.showPresent = [presents](const presentData& record, std::function<void()> done) {
      if (presentWin* w = presents.get())
        w->showStart(std::move(done), record);
      else
        done();
    };
  }
  h.moveScene0 = [&m] { m.IC->moveScene(screen::title); };
  h.hideCursor = [&m] { m.IC->hideCursor(); };
  h.moveCursor = [&m] { m.IC->moveCursor(); };
  h.loadTagList = [&m] { m.loadTagList(); };
  h.quitConfirm = [&m] { m.clickQuitApp(); };
  h.openAddress = [](const std::string& address) { engine::desktop::openUrl(address); };
  h.padPressed = [&m] { return m.IC->cotrollerMode; };
  h.backReleased = [&m] { return m.IC->backReleased(); };
  // GC need not be a playGate: the cast then gives null and the dialogue test counts as false. The
  // cast is done once, here, so the hook holds a bare pointer that is good for as long as the play
  // controller lives.
  auto* gate = dynamic_cast<playGate*>(m.GC);
  h.menuBlocked = [gate] {
    return GM::uibaseON || GM::winbaseON || GM::configON || GM::transitLock || (gate && gate->dialogueON);
  };
  h.termsAddress = settings.value("agreementUrl", std::string());
  h.betaAddress = settings.value("betaUrl", std::string());
}

// The play side opens from the title's play button and from launch links; the dungeon
// list's world switch is one of the stored settings.
void wirePlay(main& m) {
  engine::Handle<engine::Object> side = m.frontCanvas.get() ? m.frontCanvas->child("play") : nullptr;
  if (engine::Object* s = side.get()) s->setActive(false);
  m.openHub = [side](const std::string& target, bool fromLink) {
    engine::Object* s = side.get();
    engine::Object* panel = s ? s->child("playListPanel") : nullptr;
    if (auto* hub = panel ? panel->get<playListPanel>() : nullptr) hub->showStart(target, fromLink);
  };
  m.addHistory = [](const std::string& word) { playListPanel::addHistory(word); };
  engine::Handle<engine::Object> ranking = m.frontCanvas.get() ? m.frontCanvas->child("rankingPanel") : nullptr;
  if (engine::Object* r = ranking.get()) r->setActive(false);
  if (auto* title = m.topPanel.get() ? m.topPanel->get<topPanel>() : nullptr)
    title->host.rankingStart = [ranking] {
      if (auto* r = ranking.get() ? ranking->get<rankingPanel>() : nullptr) r->showStart();
    };
  // This hook and storeWorld below belong to their classes, not to an object, so a later start
  // replaces them, and they must not be called once main is gone.
  rankingPanel::showLink = [&m](const std::string& target) { m.showLink(target); };
  playDungeonList::storeWorld = [&m](bool on) {
    // The host got its copy of the switch from GM once, in begin, so it has to be told of a change
    // here; the settings are written right after.
    m.host().worlddata = on;
    writeSettings(*m.preferences);
  };
}

// The maker's list opens from the title's make button.
void wireMaker(main& m, const nlohmann::json& settings) {
  std::string site = settings.value("siteUrl", std::string());
  // Without a site the help address stays empty; a bare "/help" would look like an address that
  // can be opened.
  makeListPanel::host.helpAddress = site.empty() ? std::string() : site + "/help";
  engine::Handle<engine::Object> make = m.frontCanvas.get() ? m.frontCanvas->child("make") : nullptr;
  m.openMaker = [make](bool fromPad) {
    engine::Object* side = make.get();
    engine::Object* panel = side ? side->child("makeListPanel") : nullptr;
    if (auto* list = panel ? panel->get<makeListPanel>() : nullptr) list->showStart(fromPad);
  };
  // The editor slides in over the list, saves into the list's current slot and hands its card
  // back to the list when it closes.
  engine::Object* listObject = make.get() ? make->child("makeListPanel") : nullptr;
  auto* editor = m.editMap.get() ? m.editMap->get<editMapController>() : nullptr;
  engine::Handle<makeListPanel> list(listObject ? listObject->get<makeListPanel>() : nullptr);
  // openMaker is already set by now, so the list still opens when there is no editor; its editor
  // hooks then stay as they were.
  if (!editor || !list.get()) return;
  engine::Handle<editMapController> edit(editor);
  // The number is read at the time of the call, not stored, so it follows the list; 0 stands in
  // when the list is gone.
  editor->makeListPanelRef.nowBoxNumber = [list] { return list.get() ? list->nowBoxNumber : 0; };
  editor->makeListPanelRef.setDetail = [list](const dungeonCard& card) {
    if (auto* l = list.get()) l->setDetail(card);
  };
  // Shared by newFile and loadAndInit: before the editor opens it is moved under the list's
  // object, which puts it over the list. Gives null when the editor is gone, and the caller then
  // does nothing.
  auto overList = [edit, list]() -> editMapController* {
    editMapController* e = edit.get();
    if (e && list.get()) e->setParent(&list->object());
    return e;
  };
  makeListPanel::host.newFile = [overList](const std::string& name, const std::string& comment, int x, int y) {
    if (editMapController* e = overList()) e->newFile(name, comment, x, y);
  };
  makeListPanel::host.loadAndInit = [overList](const dungeonCard& card) {
    if (editMapController* e = overList()) e->loadAndInit(card);
  };
  makeListPanel::host.makeThumbKey = [](const bytes& thumb) { return editMapController::makeThumbKey(thumb); };
}

// The editor's panel in the layout of the orientation (the screen's path with "_landscape"
// or "_portrait"); a bare panel while the layout is missing, so the maker can still open it.
engine::Object* makeEditor(engine::Scene& scene, engine::Object& canvas, std::string_view path, int landscape) {
  // Orientation 1 gives the landscape layout and any other value the portrait one:
  // "screens/editor/editMap" with 1 becomes "screens/editor/editMap_landscape".
  std::string variant = std::string(path) + (landscape == 1 ? "_landscape" : "_portrait");
  engine::Object* o = scene.instantiate(variant, &canvas);
  if (!o) {
    o = &scene.create("editMap", &canvas);
    o->add<engine::ui::RectTransform>().stretch();
  }
  // A layout may come without the controller, and the bare panel always does; wireEditor and
  // wireMaker find the editor by this component.
  if (!o->get<editMapController>()) o->add<editMapController>();
  o->setActive(false);
  // The colour window beside it, where the editor looks for it.
  if (engine::Object* colours = scene.instantiate("screens/editor/winParts", &canvas)) colours->setActive(false);
  return o;
}

// The editor asks its questions and tells its failures through the shared overlays.
void wireEditor(main& m) {
  auto* editor = m.editMap.get() ? m.editMap->get<editMapController>() : nullptr;
  if (!editor) return;
  editor->host.saveMydata = [&m] { m.saveMydata(); };
  editor->host.askDialog = [&m](const std::string& text, std::function<void(bool)> answer) {
    if (m.askDialog) m.askDialog(text, std::move(answer));
  };
  if (auto* speech = m.mainMessage.get() ? m.mainMessage->get<messageView>() : nullptr) {
    editor->host.viewMessage = [speech](const std::string& text) { speech->view([](bool) {}, text); };
    editor->host.viewTutorial = [speech](const std::string& key, std::vector<std::string> pages) {
      speech->viewTutrial(key, pages);
    };
  }
}

// Shared pictures go where the player keeps pictures ($XDG_PICTURES_DIR, else ~/Pictures),
// in a folder of the game's; with a data folder given, into it, so a test leaves no trace.
std::string picturesFolder(const std::optional<std::string>& dataFolder) {
  if (dataFolder) return *dataFolder + "/pictures";
  // An empty variable counts as unset, for HOME as well: with neither set the folder is
  // ./Pictures/ZMK.
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && *set) return std::string(set) + "/ZMK";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/Pictures/ZMK";
}

}  // namespace

// The settings, the flags and the keys are all accepted before a folder is made, so a bad settings
// file leaves nothing on the disk. A failure gives nullptr, with the reason in error.
std::unique_ptr<game> game::prepare(const std::string& settingsFile, const std::optional<std::string>& overrideFile,
                                    const std::optional<std::string>& dataFolder, std::string& error) {
  auto settings = loadSettings(settingsFile, overrideFile, error);
  if (!settings) return nullptr;
  auto flags = buildFlags::fromSettings(*settings, error);
  if (!flags) return nullptr;
  auto keys = cipherKeysFrom(*settings, error);
  if (!keys) return nullptr;
  // The built-in text and monster tables are decrypted with these keys in main's begin, so they
  // must be set first.
  Crypt::AES::configure(*keys);
  GM::create(*flags);
  GM::setFolders(dataFolder);
  if (!engine::files::makeDirectories(GM::getSavePath())) {
    error = "cannot make the folder " + GM::getSavePath();
    return nullptr;
  }
  engine::files::makeDirectories(GM::temporaryFolder);
  // Taken before the preferences are opened, so that a second copy turns back before it reads or
  // writes that file. The lock then moves into the game and is held until the game is destroyed.
  auto lock = engine::files::FolderLock::take(GM::dataFolder);
  if (!lock) {
    error = "another copy of the game is using " + GM::dataFolder;
    return nullptr;
  }

  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<game> g(new game());
  g->lock_ = std::move(lock);
  // Moved only now, since the flags and keys above were read from it.
  g->settings_ = std::move(*settings);
  g->pictures_ = picturesFolder(dataFolder);
  g->preferences_ = std::make_unique<engine::Preferences>(preferencesPath());
  // An adapter over preferences_, which it refers to; savedata is given a bare pointer to it, so
  // the destructor takes that back.
  g->store_ = std::make_unique<preferencesOf<engine::Preferences>>(*g->preferences_);
  savedata::attach(g->store_.get());
  return g;
}

// The store lies in the default user folder: the login edition's accounts share one record.
std::string game::preferencesPath() { return GM::dataFolder + "/" + GM::defaultUserFolder + "/" + preferencesFile; }

// The body runs before the members are destroyed, so savedata lets go of store_ while it still
// exists.
game::~game() { savedata::attach(nullptr); }

int game::storedLandscape() const { return readOrientation(*preferences_).landscape; }

main& game::start(engine::App& app, launchOptions options) {
  engine::Scene& scene = app.scene();
  options.settings = settings_;

  std::vector<engine::content::Problem> problems;
  auto library = engine::content::Library::load(gameKinds(), options.content, problems);
  for (const auto& p : problems) std::fprintf(stderr, "zmk: %s\n", p.text().c_str());
  scene.setTemplates(library);

  std::string error;
  auto words = ngwordLists::load(options.content + "/ngword", error);
  if (!words) {
    std::fprintf(stderr, "zmk: %s\n", error.c_str());
    // The built-in lists take the place of those that could not be loaded; the error is printed
    // and the start goes on.
    words = ngwordLists::builtIn();
  }
  ngwordLists::use(words);
  // This and the link below must be set before begin: it reads the text tables from this root and
  // starts the check of the launch link.
  localData::root = options.builtIn;
  Scheme::setLauncherURI(options.link);

  // Input: the default bindings with the player's own laid over them; texts by number.
  app.input().setMaps(defaultInputMaps());
  app.input().usePreferences(preferences_.get());
  if (auto* ui = engine::ui::Ui::of(scene))
    ui->lookupText = [](const std::string& key) {
      // The whole key has to be a number: "12" looks up text 12, while "12a" and an empty key give
      // an empty string.
      char* end = nullptr;
      long id = std::strtol(key.c_str(), &end, 10);
      return end != key.c_str() && *end == '\0' ? GM::text(static_cast<int>(id)) : std::string();
    };

  // The play side: the play controller's object with the sound service, and its canvas.
  engine::Object& controller = scene.create("gameController");
  auto& sound = controller.add<gameController>();
  sound.setSources(&app.audio(), options.content);
  engine::Object& gameCanvas = makeCanvas(scene, "gameCanvas", 0);
  // The short-message banner's mask stands from the start, so that the layout can place it.
  if (engine::Object* banner = scene.instantiate("screens/play/banner", &gameCanvas))
    banner->setName("shortMessageMask");
  scene.create("UI3DCanvas");  // the play's world-space marks: alert marks, balloons, the fireball

  // The menus.
  engine::Object& frontCanvas = makeCanvas(scene, "frontCanvas", 10);
  engine::Object& inputObject = scene.create("inputController", &frontCanvas);
  inputObject.add<engine::ui::RectTransform>().stretch();
  auto& input = inputObject.add<inputController>();
  inputObject.add<gamePadChecker>(&app.input());
  // The command line's orientation wins over the stored one. The editor's layout is picked from it
  // here, and initializeOrien later makes the same choice for GM::Landscape, so the two rules must
  // agree.
  int landscape = options.landscape.value_or(storedLandscape());
  // A screen whose template is missing is left out; later lookups by its name give null and its
  // wiring is skipped. editMap is the exception, as makeEditor returns a panel in any case.
  for (const screenEntry& e : frontScreens)
    if (engine::Object* o = e.name == "editMap" ? makeEditor(scene, frontCanvas, e.path, landscape)
                                                : scene.instantiate(e.path, &frontCanvas))
      o->setName(std::string(e.name));

  engine::Object& root = scene.create("main");
  main& m = root.add<main>();
  main_ = &m;
  // begin uses app, preferences, GC and IC without a test, so they have to be set before it.
  m.app = &app;
  m.preferences = preferences_.get();
  m.GC = &sound;
  m.IC = &input;
  m.frontCanvas = &frontCanvas;
  m.gameCanvas = &gameCanvas;
  m.topPanel = frontCanvas.child("topPanel");
  m.blackscreen = frontCanvas.child("blackScreen");
  m.mainDialog = frontCanvas.child("dialog");
  m.mainMessage = frontCanvas.child("messageView");
  m.helpView = frontCanvas.child("helpView");
  m.editMap = frontCanvas.child("editMap");
  partPictures::renderer = &app.renderer();
  loadingPanel::renderer = &app.renderer();
  wireServices(app, m);
  wireEditor(m);
  nlohmann::json serverSide = settings_;
  // The address given on the command line goes into a copy, so settings_ keeps what the files
  // said.
  if (options.server) serverSide["serverUrlProd"] = *options.server;
  auto api = gameHost::settingsFrom(serverSide, error);
  if (!api) std::fprintf(stderr, "zmk: %s\n", error.c_str());
  // With unusable server settings the client is still made, with default settings, so the title's
  // hooks can use m.api without a test.
  m.api = &root.add<apiController>(app.http(), m.host(), api.value_or(apiSettings{}));
  // A play's result goes out on the play controller and nobody waits for it.
  sound.services.sendPlayResult = [&sound, client = m.api](int64_t id, int code, float seconds) {
    sound.start(client->sendPlayResult(id, code, seconds));
  };
  sound.services.captureScreen = [&app] { return app.capture(); };
  // The caller gets the plain items, and whatever arguments a failure brings are dropped. The
  // request is returned to the caller, while sendPlayResult and postDyingMessage start theirs
  // themselves on the play controller.
  sound.services.getDyingMessage = [client = m.api](int64_t id, auto got, auto failed) {
    return client->getDyingMessage(
        id, [got](const List<dyingMessageData>& list) { got(list.items()); }, [failed](auto&&...) { failed(); });
  };
  sound.services.postDyingMessage = [&sound, client = m.api](int64_t id, const std::string& text, int x, int y) {
    sound.start(client->postDyingMessage(id, text, x, y));
  };

  share::searchAddress = [&m](std::string_view search) { return m.api->client.getShareUrl(search); };
  share::siteAddress = settings_.value("siteUrl", std::string());
  // Copied so that the share hook, which outlives this call, does not refer back to the game
  // object.
  std::string pictures = pictures_;
  share::sheet = [&m, pictures](const shareItem& item) {
    desktopShare sheet{pictures, [](const std::string& t) { return engine::desktop::setClipboard(t); },
                       [&m](const std::string& t) { m.copyToast(t); }, [&m] { return m.scene().clock().now(); }};
    sheet(item);
  };

  app.onFocus = [&m](bool on) { m.onPause(!on); };
  wirePlay(m);
  wireMaker(m, settings_);
  wireTitle(m, settings_);
  wireLogin(m, settings_);
  // begin sends the title its start-up messages, and the hooks those may use are filled above.
  // wireConfig comes after, as its initialize follows the language and settings that begin has
  // read.
  m.begin(options);
  wireConfig(app, m, frontCanvas);
  if (auto* ui = engine::ui::Ui::of(scene)) ui->language = engine::ui::languageFromName(GM::LANGUAGE);
  return m;
}

void game::close() {
  main* m = main_.get();
  if (m && m->leftUnsaved) return;
  if (m) m->onPause(true);
  // onPause does nothing when the focus was already lost, so the record is saved here in any case.
  // The flush comes last, since savedata writes through a store that lies over preferences_.
  MyData.save(true);
  preferences_->flush();
}

}  // namespace zmk
