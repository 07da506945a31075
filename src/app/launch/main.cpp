// The launch, step by step, and the shared operations of main.
#include "app/launch/main.h"

#include <cstdio>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/desktop.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/global/settings.h"
#include "data/cipher.h"
#include "data/dungeon.h"
#include "data/localdb.h"
#include "data/ngword.h"
#include "data/preferenceStore.h"
#include "data/record.h"
#include "data/savedata.h"
#include "data/timeUtil.h"
#include "server/apiController.h"
#include "server/gameHost.h"
#include "app/common/blackScreen.h"
#include "play/objects/monsters/monsterLibrary.h"
#include "editor/editMapController.h"
#include "maker/makeListPanel.h"
#include "browse/playListPanel.h"
#include "browse/title.h"
#include "app/launch/scheme.h"

namespace zmk {
namespace {

// A window whose long side is under 1.34 times the short one counts as squarish: 1600 by 1200 is
// 1.33 and gets 1100 units, 1920 by 1080 is 1.78 and gets 960.
constexpr float squarishRatio = 1.34f;
constexpr int squarishCanvas = 1100;
constexpr int longCanvas = 960;  // the short side's units on longer screens
constexpr float titleDelay = 1.f;
constexpr float makerFadeSeconds = 0.3f;                         // the title's tune fades out before a maker tune
constexpr engine::Color launchCover{1.f, 0.796f, 0.0196f, 1.f};  // 255, 203, 5
// Parts a record from before the starter-parts mark gets.
constexpr int32_t starterParts[] = {1065, 1060, 1061};
// The play hub's list buttons, and those the review edition hides.
constexpr std::string_view hubButtons = "play/playListPanel/btngroup/scroll/Panel/btn";
constexpr int reviewHiddenLists[] = {6, 1, 8, 7};

// The review edition's sample dungeons, by folder name, and the files each one ships.
constexpr const char* sampleFolders[] = {"XNCbT1527695070", "FYxVo1527700861", "jceeW1527701259"};
constexpr const char* sampleFiles[] = {"card.bin", "map.bin", "mapData.bin", "thumb.png"};

constexpr std::string_view headingColour = "#106af1";

// Achievements belong to the desktop store platform, which this build has none of.
constexpr int allOfficialCleared = 6;
void reportAchievement(int) {}

void say(const std::string& line) { std::fprintf(stderr, "zmk: %s\n", line.c_str()); }

// The text table of a language from the built-in resources; nothing when it is missing or
// does not read as a list of texts.
std::optional<std::vector<std::string>> readTable(const std::string& name) {
  // Three things can fail, the load, the decryption and the unpacking, and each gives nullopt, so
  // the caller reports a missing and a damaged table alike.
  auto stored = localData::load("message/" + name);
  if (!stored) return std::nullopt;
  auto plain = Crypt::AES::DecryptAES(*stored);
  if (!plain) return std::nullopt;
  return unpack<std::vector<std::string>>(*plain);
}

// The built-in monster table (one for every language); nothing when it is missing or does not
// read as one.
std::optional<std::vector<monsterLibrary>> readMonsters() {
  auto stored = localData::load("monster/Japanese");
  if (!stored) return std::nullopt;
  auto plain = Crypt::AES::DecryptAES(*stored);
  if (!plain) return std::nullopt;
  return readMonsterTable(*plain);
}

}  // namespace

main::main() = default;
main::~main() = default;

gameHost& main::host() {
  if (!host_) host_ = std::make_unique<gameHost>();
  return *host_;
}

engine::Object* main::underFront(std::string_view path) const {
  engine::Object* canvas = frontCanvas.get();
  return canvas ? canvas->find(path) : nullptr;
}

// A message to a screen that is absent or gone is dropped, so the launch steps can address screens
// without testing for them.
void main::tell(const engine::Handle<engine::Object>& screen, std::string_view operation, engine::MessageArg arg) {
  if (engine::Object* o = screen.get()) o->send(operation, std::move(arg));
}

void main::toast(const std::string& text, float seconds) {
  if (showToast) showToast(text, seconds);
}

// Expects app, preferences, GC and IC to be set, and uses them without a test; api and the screens
// may be missing. The order of the numbered steps carries dependencies: a step moved up may read
// GM values that are not yet filled in.
void main::begin(const launchOptions& options) {
  options_ = options;
  startedAt_ = timeUtil::getUnixTime(timeUtil::now());

  // 1. State: title buttons and menu requests wait for the data load.
  startGame = false;
  nowTitle = true;
  initDeepLink = false;
  nowButtonPressed = false;
  GM::ALLEVENTOK = false;
  GM::deepLinkOK = true;
  // Holds back pressPlay, enterMaker and clickConfig until the record is loaded and the
  // orientation is set.
  GM::transitLock = true;

  // 2-4. Languages and the canvas scale.
  GM::SYSYTEMLANGUAGE = engine::desktop::systemLanguage();
  GM::CANVASSCALE = canvasScaleFor(app->drawableSize());
  // A language from the command line wins, then the stored one; a first start falls back to the
  // system's, which therefore has to be read above.
  std::string stored =
      options.language.empty() ? preferences->getString("configLanguage", GM::SYSYTEMLANGUAGE) : options.language;
  GM::LANGUAGE = GM::displayLanguage(stored);

  // 5. Folders.
  if (!GM::CHINESELOGIN) {
    engine::files::makeDirectories(GM::getPath());
    engine::files::makeDirectories(GM::getCashPath());
  }
  // 6. The menu canvas keeps a square of the scale's side.
  if (auto* c = frontCanvas.get() ? frontCanvas->get<engine::ui::Canvas>() : nullptr)
    c->referenceResolution = glm::vec2(float(GM::CANVASSCALE));
  // 8.
  GM::screenShotPath = GM::dataFolder + "/ScreenShot.png";

  // 9. The data load.
  if (auto table = readTable("English"))
    GM::englishMessage = std::move(*table);
  else
    say("the built-in English text table is missing");
  loadMessage();
  if (auto monsters = readMonsters())
    monsterLibraryData = std::move(*monsters);
  else
    say("the built-in monster table is missing");
  MyData = savedata::load();
  MyData.checkCounter();
  ++MyData.counter[counterSlot::appStarts];
  // An empty user id is taken as the sign of a new player, who is given the starter mark here and
  // so skips the parts below. A record without the mark gets those of the three parts it lacks;
  // checkParts keeps a part from being given twice.
  bool newPlayer = MyData.userId.empty();
  if (newPlayer) {
    MyData.setFlag(challengeFlag::newPlayer);
    MyData.setFlag(challengeFlag::starterParts);
  }
  if (!MyData.checkFlag(challengeFlag::starterParts))
    for (int32_t part : starterParts)
      if (!MyData.checkParts(part)) MyData.getParts(part);
  if (newPlayer && api) api->setUserId();
  loadOfficialList();
  tell(topPanel, "initOk");
  initializeOrien();
  GM::transitLock = false;

  // 10. Settings.
  readSettings(*preferences);
  host().worlddata = GM::worlddata;
  host().spData = GM::spData;
  GC->applyVolumes();
  GM::GLOWEFFECT = false;

  // 13-15.
  if (GM::CHINESEREVIEW) GM::LANGUAGE = "ChineseSimplified";
  loadMessage();
  GM::windowLock = false;
  if (engine::Object* play = gameCanvas.get()) play->setActive(false);
  tell(topPanel, "Init");

  // 16. The cover with its connecting icon, until the title takes it away.
  if (auto* cover = blackscreen.get() ? blackscreen->get<blackScreen>() : nullptr) cover->showConnectIcon(launchCover);

  // 17-18.
  if (GM::CHINESEREVIEW && !GM::CHINESELOGIN) makeChineseSamples();
  if (!GM::CHINESELOGIN) makeListPanel::checkLocalFolderAndAdd();

  // 19.
  for (std::string_view group : {"play", "make"})
    if (engine::Object* g = underFront(group)) g->setActive(false);

  // 21.
  IC->init(&app->input());

  // 22. The mine's taps are counted per day.
  int64_t today = timeUtil::getDays(timeUtil::now());
  // Any difference in the day number starts a new count, even when the clock was set back. With
  // mineDay 20000 and today 20001 the day becomes 20001 and the taps 0; a second start that day
  // changes nothing.
  if (static_cast<int64_t>(MyData.counter[counterSlot::mineDay]) != today) {
    MyData.counter.set(counterSlot::mineDay, static_cast<uint64_t>(today));
    MyData.counter.set(counterSlot::mineTapsToday, 0);
  }

  // 23-24.
  start(openDeepLinkAction(false));
  // The title watches this flag through a pointer, so it goes up only when the load is done and
  // the input is set up.
  startGame = true;
  if (GM::DEMO) GM::ALLEVENTOK = true;

  // 25-26. The review edition keeps some lists to itself; the Chinese edition has pictures of
  // its own (the game-over screen's are put in when the play first makes that screen).
  if (GM::CHINESEREVIEW) {
    for (int n : reviewHiddenLists)
      if (engine::Object* b = underFront(std::string(hubButtons) + std::to_string(n))) b->setActive(false);
    if (engine::Object* ranking = underFront("topPanel/btns/ranking")) ranking->setActive(false);
  }
  showEditionPictures();
}

void main::showEditionPictures() {
  // The loading screen holds both pictures and one is removed. The Chinese one takes the name zmk,
  // so that a lookup by that name finds the picture in either edition.
  engine::Object* china = underFront("loadingPanel/mask/panel/zmkChina");
  if (!GM::CHINESE) {
    if (china) china->destroy();
    return;
  }
  if (china) {
    if (engine::Object* logo = underFront("loadingPanel/mask/panel/zmk")) logo->destroy();
    china->setActive(true);
    china->setName("zmk");
  }
  if (engine::Object* disc = underFront(std::string(hubButtons) + "7/disc")) {
    if (engine::Object* icon = disc->child("icon")) icon->destroy();
    if (engine::Object* icon = scene().instantiate("sprite/menu7china", disc)) icon->setName("icon");
  }
}

void main::initializeOrien() {
  orientationChoice stored = readOrientation(*preferences);
  // The command line overrides the stored orientation for this run, while the flip always comes
  // from the store. The login window's hook can run this a second time, which also starts
  // lateStarter again.
  GM::Landscape = options_.landscape.value_or(stored.landscape);
  GM::LandscapeFlip = stored.flip;
  GM::LandscapeTemp = GM::Landscape;
  setOrien();
  start(lateStarter());
}

engine::Routine main::lateStarter() {
  co_await engine::seconds(titleDelay);
  // An accepted launch link sets initDeepLink and moves to the play hub, so the title must not
  // wake behind it.
  if (!initDeepLink) tell(topPanel, "awakeTop");
}

void main::loadMessage() {
  std::string name = GM::CHINESEREVIEW ? "chinesereview" : GM::LANGUAGE;
  if (name == "English" && !GM::englishMessage.empty()) {
    GM::message = GM::englishMessage;
    return;
  }
  // Cleared before the read, so a failed load leaves the table empty rather than in the former
  // language, and English can stand in. A failed English table was already reported by begin,
  // hence no second line.
  GM::message.clear();
  if (auto table = readTable(name))
    GM::message = std::move(*table);
  else if (name != "English")
    say("the built-in text table of " + name + " is missing; English stands in");
}

void main::saveMydata(bool immediately) { MyData.save(immediately); }

void main::getGold(int gold) { MyData.getGold(gold); }

void main::loadTagList() {
  if (!api) return;
  // The answer comes later, when the hub may be gone; the tag list is then still stored, and just
  // the message is left out. An answer without tags keeps the former list.
  engine::Handle<engine::Object> hub(underFront("play/playListPanel"));
  auto received = [hub](const std::optional<std::vector<std::string>>& tags) {
    if (!tags) return;
    playListPanel::tagList = *tags;
    if (engine::Object* h = hub.get()) h->send("makePickupTag");
  };
  start(api->getRecommendTagList(received, [] {}));
}

void main::loadOfficialList() {
  if (!api) return;
  auto received = [this](const std::optional<std::vector<int64_t>>& ids) {
    officialDungeonIDs = ids;
    checkOfficialClear();
  };
  start(api->getOfficialIdList(received, [] {}));
}

void main::checkOfficialClear() {
  // The empty list has to leave here: 0 cleared of 0 would otherwise pass the comparison at the
  // end and report the achievement. An id listed twice is counted on both sides, so the comparison
  // still holds.
  if (!officialDungeonIDs || officialDungeonIDs->empty()) return;
  auto db = std::make_unique<connectDB>();
  size_t cleared = 0;
  for (int64_t id : *officialDungeonIDs)
    if (db->getClear(id) > 0) ++cleared;
  db->close();
  if (cleared >= officialDungeonIDs->size()) reportAchievement(allOfficialCleared);
}

void main::makeChineseSample(const std::string& dirname) {
  std::string folder = GM::getPath() + dirname;
  // A sample folder that exists is left alone, so a later start neither overwrites it nor adds its
  // card a second time.
  if (!engine::files::isPlainName(dirname) || engine::files::exists(folder)) return;
  engine::files::makeDirectories(folder);
  for (const char* name : sampleFiles)
    if (auto bytes = localData::load(dirname + "/" + name)) engine::files::replace(folder + "/" + name, *bytes);
  makeListPanel::setCardEmptyAreapublishedBox(dirname);
}

void main::makeChineseSamples() {
  for (const char* dirname : sampleFolders) makeChineseSample(dirname);
}

// Layout.

int canvasScaleFor(glm::ivec2 pixels) {
  // The short side is raised to at least 1, so a window with no height does not divide by zero.
  float ratio = float(std::max(pixels.x, pixels.y)) / float(std::max(1, std::min(pixels.x, pixels.y)));
  return ratio < squarishRatio ? squarishCanvas : longCanvas;
}

screenMetrics metricsFor(glm::ivec2 pixels, int landscape, int canvasScale) {
  screenMetrics m;
  m.screenLong = std::max(pixels.x, pixels.y);
  m.screenShort = std::min(pixels.x, pixels.y);
  m.screenVertical = landscape ? m.screenShort : m.screenLong;
  // Integer arithmetic, so the fraction is dropped: 1920 by 1080 with 960 units gives 1920 * 960 /
  // 1080 = 1706. In landscape that is the width, with 960 as the height; in portrait the two
  // change places.
  float computed = float(m.screenLong * canvasScale / std::max(1, m.screenShort));
  m.ScreenWidth = landscape ? computed : float(canvasScale);
  m.ScreenHeight = landscape ? float(canvasScale) : computed;
  return m;
}

void main::setOrienLandPort() {
  screenMetrics m = metricsFor(app->drawableSize(), GM::Landscape, GM::CANVASSCALE);
  GM::screenLong = m.screenLong;
  GM::screenShort = m.screenShort;
  GM::screenVertical = m.screenVertical;
  GM::ScreenWidth = m.ScreenWidth;
  GM::ScreenHeight = m.ScreenHeight;
  if (auto* editor = editMap.get() ? editMap->get<editMapController>() : nullptr) editor->setViewRatio();
}

void main::setOrien() {
  setOrienLandPort();
  setRectPos("gameCanvas/shortMessageMask", 0, -401, 0, -342);
  setRectPos("frontCanvas/ClearPanel/backblack", 0, 172, 0, 209);
  for (engine::Object* camera : scene().findWithTag("MainCamera")) camera->send("setOrth");
  for (auto* canvas : {frontCanvas.get(), gameCanvas.get()})
    if (auto* c = canvas ? canvas->get<engine::ui::Canvas>() : nullptr) {
      // The short side is the scale's: the width in portrait, the height in landscape.
      c->referenceResolution = glm::vec2(float(GM::CANVASSCALE));
      c->match = float(GM::Landscape);
    }
}

void main::setRectPos(std::string_view path, float x, float y, float x2, float y2) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) return;
  // Only the first letter of the path picks the canvas, f for the menus and anything else for the
  // play; the rest after the slash is looked up in it. For "gameCanvas/shortMessageMask" landscape
  // puts the mask at (0, -401) and portrait at (0, -342).
  engine::Object* canvas = path.front() == 'f' ? frontCanvas.get() : gameCanvas.get();
  engine::Object* element = canvas ? canvas->find(path.substr(slash + 1)) : nullptr;
  if (auto* rect = element ? element->get<engine::ui::RectTransform>() : nullptr)
    rect->setAnchoredPosition(GM::Landscape ? glm::vec2(x, y) : glm::vec2(x2, y2));
}

// Sides.

void main::leaveTitle() {
  IC->bowBtnon = false;
  IC->btntim = 0.f;
  IC->dontHideOneTime = false;
  IC->hideCursor();
  IC->moveScene(screen::animating);
}

void main::pressPlay() {
  // A press while the lock is on is dropped, not kept for later. The hub opens last, after the
  // title was told to leave and the mode has changed.
  if (GM::transitLock) return;
  leaveTitle();
  GC->playBGM(bgm::stop);
  tell(topPanel, "leave");
  nowTitle = false;
  GM::nowMode = 0;
  if (openHub) openHub("", false);
}

void main::pressMake() { enterMaker(false); }

void main::pressMakeButton() { enterMaker(true); }

void main::enterMaker(bool fromPad) {
  if (GM::transitLock) return;
  leaveTitle();
  // Unlike pressPlay, which stops the tune, this fades it out towards the one selectEditBGM picks.
  GC->fadeOutBGM(makerFadeSeconds, GC->selectEditBGM());
  nowTitle = false;
  tell(topPanel, "leave");
  GM::nowMode = 1;
  if (openMaker) openMaker(fromPad);
}

void main::showLink(const std::string& linkTarget) {
  nowTitle = false;
  GM::nowMode = 0;
  tell(topPanel, "hide");
  GC->playBGM(bgm::stop);
  if (openHub) openHub(linkTarget, true);
}

engine::Routine main::openDeepLinkAction(bool resumeFlg) {
  co_await engine::nextFrame();
  std::string target = Scheme::getTarget(Scheme::getLauncherURI());
  if (target.empty()) co_return;
  // In the login edition a link waits until the player has logged in.
  auto loggedIn = [this] {
    // zmk::topPanel names the class, since the member topPanel hides it inside main.
    auto* title = topPanel.get() ? topPanel->get<zmk::topPanel>() : nullptr;
    return !GM::CHINESELOGIN || loginDone || (title && title->C_LOGIN);
  };
  co_await engine::until(loggedIn);
  std::string shown = " < " + target + " >";
  // On a resume while deepLinkOK is off the player is not asked: the target goes to the history
  // and a toast tells of it. At launch this branch is skipped whatever the flag says.
  if (resumeFlg && !GM::deepLinkOK) {
    toast(GM::text(msg::linkAddedToHistory) + shown, 3.f);
    if (addHistory) addHistory(target);
    co_return;
  }
  if (!askDialog) co_return;
  // The answer may come after main is gone; the handle is tested before the captured pointer is
  // used.
  engine::Handle<engine::Object> self(&object());
  askDialog(GM::text(msg::openLinkQuestion) + "\n" + shown, [this, self, target, resumeFlg](bool ok) {
    if (!ok || !self.get()) return;
    if (resumeFlg) {
      showLink(target);
      return;
    }
    // Set before the title is touched, so that lateStarter, if its second has not yet passed,
    // leaves the title asleep.
    initDeepLink = true;
    nowTitle = false;
    GM::nowMode = 0;
    tell(topPanel, "show");
    tell(topPanel, "hide");
    GC->playBGM(bgm::stop);
    if (openHub) openHub(target, false);
  });
}

// Small operations for controls of the scene.

void main::showStatus() {
  engine::Object* button = ConfigBTN.get();
  if (!button) return;
  button->setActive(true);
  scene().tweens().alpha(*button, 0.f, 0.f);
  scene().tweens().alpha(*button, 1.f, 0.3f).delay(1.f);
}

void main::hideStatus() {
  if (engine::Object* button = ConfigBTN.get()) button->setActive(false);
}

void main::clickBank() { tell(engine::Handle<engine::Object>(underFront("guildPanel")), "showStart"); }
void main::clickEquip() { tell(engine::Handle<engine::Object>(underFront("equipPanel")), "showStart"); }
void main::clickShop() { tell(engine::Handle<engine::Object>(underFront("shopPanel")), "showStart"); }

// Dropped once the title is left or while a screen slides: the settings would open over the
// screen that is coming, or stay out of sight holding the keys.
void main::clickConfig() {
  if (nowButtonPressed || !nowTitle || GM::transitLock) return;
  tell(topPanel, "leave");
  tell(engine::Handle<engine::Object>(underFront("configPanel")), "clickConfig");
}

void main::copyClipBoard(const std::string& tx) {
  toast(GM::text(msg::copiedToClipboard), 2.1f);
  engine::desktop::setClipboard(tx);
}

void main::clickBanner() {
  if (!bannerToURL.empty()) engine::desktop::openUrl(bannerToURL);
}

void main::clickNews() {
  if (!jumpurl.empty()) engine::desktop::openUrl(jumpurl);
}

void main::clickUpdate() {
  std::string page = options_.settings.value("storePage", std::string());
  if (!page.empty()) engine::desktop::openUrl(page);
}

void main::clickQuitApp() {
  if (!askDialog) return;
  // The heading in the menus' blue: a pure yellow does not read on the dialog's cream card.
  std::string question = "<color=" + std::string(headingColour) + ">" + GM::text(msg::quitGame) + "</color>\n\n" +
                         GM::text(msg::quitGameQuestion);
  engine::Handle<engine::Object> self(&object());
  askDialog(question, [this, self](bool ok) {
    if (!ok || !self.get()) return;
    // The login edition counts the day's play time: this run's seconds go to today's total.
    if (GM::CHINESELOGIN) {
      MyData.checkCounter();
      // A clock set back during the run would give a negative span, which the cast to unsigned
      // would turn into a huge number; it counts as 0. A start at 1000 and a quit at 4600 add 3600
      // seconds.
      int64_t played = std::max<int64_t>(0, timeUtil::getUnixTime(timeUtil::now()) - startedAt_);
      MyData.counter.set(counterSlot::secondsPlayedToday,
                         MyData.counter[counterSlot::secondsPlayedToday] + static_cast<uint64_t>(played));
    }
    if (auto* cover = blackscreen.get() ? blackscreen->get<blackScreen>() : nullptr) cover->show();
    saveMydata(true);
    writeSettings(*preferences);
    quitting = true;
    app->quit();
  });
}

void main::quitWithoutSaving() {
  // Read by game::close, which then returns before it saves or flushes.
  leftUnsaved = true;
  quitting = true;
  app->quit();
}

// Pause and resume: the record is saved when the window loses the focus or closes; the
// music holds meanwhile. A resume brings no address on the desktop, so its link check
// finds nothing.
void main::onPause(bool paused) {
  // A repeated notice of the same state is dropped, so a close after the focus was lost neither
  // pauses the music twice nor saves through here again.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    saveMydata(true);
    GC->pauseBGM(true);
  } else {
    GC->pauseBGM(false);
    start(openDeepLinkAction(true));
  }
}

bool main::receive(std::string_view name, const engine::MessageArg& arg) {
  // Built once and shared by all calls. Senders reach main by these strings, so renaming an entry
  // cuts off whatever still sends the old name.
  static const engine::Messages<main> table{
      {"pressPlay", &main::pressPlay},
      {"pressMake", &main::pressMake},
      {"pressMakeButton", &main::pressMakeButton},
      {"clickConfig", &main::clickConfig},
      {"clickStaff", &main::clickConfig},
      {"clickBank", &main::clickBank},
      {"clickShop", &main::clickShop},
      {"clickEquip", &main::clickEquip},
      {"clickBanner", &main::clickBanner},
      {"clickNews", &main::clickNews},
      {"clickUpdate", &main::clickUpdate},
      {"showStatus", &main::showStatus},
      {"checkOfficialClear", &main::checkOfficialClear},
      {"hideStatus", &main::hideStatus},
  };
  return table.call(*this, name, arg);
}

}  // namespace zmk
