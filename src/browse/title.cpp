#include "browse/title.h"

#include <algorithm>
#include <ctime>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "app/common/sound_numbers.h"
#include "browse/title_diorama.h"

namespace zmk {
namespace {

constexpr int goldDigits = 9;
constexpr int64_t bubbleAbove = 100;  // the bank bubble shows above this balance
constexpr float popTime = 0.2f;
constexpr float coverFade = 0.6f;
constexpr float loginRetry = 0.5f;
constexpr float debrisDrop = 53.f;
constexpr engine::Vec3 popSmall{0.2f, 0.2f, 1.f};
constexpr engine::Vec3 bankBubbleSize{0.5f, 0.5f, 0.5f};
constexpr float skyX = 1200.f;
constexpr const char* dioramaTemplate = "screens/title/diorama";
constexpr const char* firstTip = "fmsg1";
constexpr const char* secondTip = "fmsg2";
// The login edition's notice to an under-age account, in its own words.
constexpr const char* underAgeNotice = "你累计在线时间已满0小时，请合理安排游戏时间。";

// Labels by path and message number.
struct label {
  std::string_view path;
  int message;
};
constexpr label labels[] = {
    {"btns/btn1/tx", msg::titlePlay},
    {"btns/btn2/tx", msg::titleMake},
    {"btns/ranking/tx", msg::titleRanking},
    {"btns/usetBtn/tx", msg::shop},  // the fourth button opens the shop
    {"rights", msg::titleRights},
    {"agreement/tx", msg::titleTerms},
    {"staff/tx", msg::settings},
    {"minefukidashi/btntx", msg::bigMineReady},
};

// The sky picture's height by the hour of the local clock.
struct skyBand {
  int fromHour, toHour;
  float y;
};
constexpr skyBand skyBands[] = {{5, 8, -857.f}, {9, 16, -517.f}, {17, 18, -162.f}};
constexpr float nightSky = 187.f;

// The foot line's buttons, across from the menu's centre.
struct footButton {
  std::string_view path;
  float x;
};
constexpr footButton footButtons[] = {{"agreement", -230.f}, {"staff", 90.f}, {"exit", 360.f}};
constexpr float footPortrait = 120.f, footLandscape = 100.f;
constexpr std::string_view logoPrefix = "sprite/logo_", reviewLogo = "sprite/logo_ChineseSimplified_check";

int localHour(int64_t localSeconds) { return static_cast<int>((localSeconds % 86400 + 86400) % 86400 / 3600); }

}  // namespace

float topPanel::skyY(int hour) {
  for (const skyBand& b : skyBands)
    if (hour >= b.fromHour && hour <= b.toHour) return b.y;
  return nightSky;
}

engine::Object* topPanel::part(std::string_view path) const { return object().find(path); }

void topPanel::setLabel(std::string_view path, const std::string& text) {
  if (engine::Object* o = part(path))
    if (auto* t = o->getInChildren<engine::ui::Text>(true)) t->text = text;
}

engine::Vec2 topPanel::canvasSize() const {
  for (engine::Object* o = &object(); o; o = o->parent())
    if (o->get<engine::ui::Canvas>())
      if (auto* r = o->get<engine::ui::RectTransform>()) return r->rectSize();
  return {540.f, 960.f};
}

float topPanel::canvasScale() const {
  for (engine::Object* o = &object(); o; o = o->parent())
    if (auto* c = o->get<engine::ui::Canvas>()) return c->scale() > 0.f ? c->scale() : 1.f;
  return 1.f;
}

void topPanel::Init() {
  C_LOGIN = false;
  alreadyReadNewsPresent = false;
  // The Chinese edition has no terms page; the foot line keeps its other buttons in place.
  if (GM::CHINESE)
    if (engine::Object* agreement = part("agreement")) agreement->setActive(false);
  if (!diorama_) diorama_ = scene().instantiate(dioramaTemplate);
  showDiorama();
  setText();
  layOut();
  setLabel("version", GM::CHINESE
                          ? GM::VERSION_TOP + "(" + std::to_string(GM::VERSION) + ")"
                          : "Ver " + GM::VERSION_TOP + "(" + std::to_string(GM::VERSION) + ")\n" + GM::LANGUAGE);
  minedamage = 0.f;
  if (engine::Object* beta = part("beta")) beta->setActive(GM::BETA);
  if (host.nowTitle) *host.nowTitle = true;
}

// The screen's layout follows its shape in content; only the texts and the logo of the display
// language are set here.
void topPanel::setText() {
  for (const label& l : labels) setLabel(l.path, GM::text(l.message));
  showLogo();
}

// The review edition has a logo of its own; a language without one shows the English logo.
void topPanel::showLogo() {
  engine::Object* logo = part("logo");
  if (!logo) return;
  for (engine::Object* old : logo->children()) old->destroy();
  std::string name = GM::CHINESEREVIEW ? std::string(reviewLogo) : std::string(logoPrefix) + GM::LANGUAGE;
  if (!scene().instantiate(name, logo)) scene().instantiate(std::string(logoPrefix) + "english", logo);
}

// An edition without the ranking (the review edition) leaves the shop button alone in the
// menu's second row: it moves to the row's middle.
void topPanel::closeMenuGap() {
  engine::Object* ranking = part("btns/ranking");
  engine::Object* shop = part("btns/usetBtn");
  if (!ranking || !shop) return;
  if (!shopRowX_) shopRowX_ = shop->local().position.x;
  shop->local().position.x = ranking->activeSelf() ? *shopRowX_ : 0.f;
}

void topPanel::initOk() {
  if (engine::Object* btns = part("btns")) btns->setActive(true);
}

void topPanel::awakeTop() { show(); }

void topPanel::show() {
  if (host.titleShown) host.titleShown();
  if (host.playBGM) host.playBGM(bgm::title);
  active = true;
  left_ = false;
  topChildPanelActive = false;
  if (engine::Object* sky = part("backSky/skyWrap/sora"))
    sky->local().position = {skyX, skyY(localHour(scene().clock().now())), 0.f};
  object().setActive(true);
  showDiorama();
  closeMenuGap();
  setMyGold();
  readDeposit();
  // Debris lands a little below the rock: 53 canvas units, in the scene's units.
  if (engine::Object* mine = part("mine")) mineY = mine->position().y - debrisDrop * canvasScale();
  if (GM::CHINESELOGIN && !C_LOGIN) {
    if (host.startGame) *host.startGame = false;
    ChineseLogin();
    return;
  }
  getNews();
}

// The login edition's login comes before the news; a refusal asks again half a second later.
// Until the login window is there the title waits behind the cover.
void topPanel::ChineseLogin() {
  if (!host.showLogin) return;
  engine::Handle<engine::Object> self = &object();
  host.showLogin([this, self](bool ok) {
    if (!self) return;
    if (!ok) {
      start(retryLogin());
      return;
    }
    if (host.startGame) *host.startGame = true;
    C_LOGIN = true;
    setMyGold();
    getNews();
  });
}

engine::Routine topPanel::retryLogin() {
  co_await engine::seconds(loginRetry);
  ChineseLogin();
}

void topPanel::readDeposit() {
  engine::Object* bubble = part("bank/fukidashi");
  if (!bubble) return;
  bubble->setActive(false);
  if (!host.getDepositGold) return;
  engine::Handle<engine::Object> self = &object();
  host.getDepositGold(
      [this, self] {
        engine::Object* b = self ? part("bank/fukidashi") : nullptr;
        if (!b || MyData.depositGold <= bubbleAbove) return;
        b->setActive(true);
        b->local().scale = popSmall;
        scene().tweens().scale(*b, bankBubbleSize, popTime);
      },
      [] {});
}

// News: each entry one after the other, a once-only one skipped when its key is set.
void topPanel::getNews() {
  if (alreadyReadNewsPresent) return topPanelStart();
  if (sequenceRunning_) return;
  sequenceRunning_ = true;
  if (!host.getNews) return getPresent();
  engine::Handle<engine::Object> self = &object();
  host.getNews(
      [this, self](const List<news>& list) {
        if (!self) return;
        newslist = list.items();
        newsCount = 0;
        checkNews();
      },
      [this, self] {
        if (self) getPresent();
      });
}

void topPanel::checkNews() {
  if (newsCount >= static_cast<int>(newslist.size())) return getPresent();
  const news& n = newslist[static_cast<size_t>(newsCount)];
  engine::Handle<engine::Object> self = &object();
  auto next = [this, self] {
    if (!self) return;
    ++newsCount;
    if (host.hideCursor) host.hideCursor();
    checkNews();
  };
  if (!host.viewNews) return next();
  host.viewNews(n.onetime ? "N" + std::to_string(n.id) : std::string(), GM::splitMessage(n.text), next);
}

void topPanel::getPresent() {
  if (alreadyReadNewsPresent) return topPanelStart();
  if (!host.getPresents) return topPanelStart();
  engine::Handle<engine::Object> self = &object();
  host.getPresents(
      [this, self](const List<presentData>& list) {
        if (!self) return;
        presents = list.items();
        presentCount = 0;
        checkPresent();
      },
      [this, self] {
        if (self) topPanelStart();
      });
}

void topPanel::checkPresent() {
  if (presentCount >= static_cast<int>(presents.size())) return topPanelStart();
  engine::Handle<engine::Object> self = &object();
  auto next = [this, self] {
    if (!self) return;
    ++presentCount;
    if (host.hideCursor) host.hideCursor();
    checkPresent();
  };
  if (!host.showPresent) return next();
  host.showPresent(presents[static_cast<size_t>(presentCount)], next);
}

void topPanel::topPanelStart() {
  bool first = !alreadyReadNewsPresent;
  alreadyReadNewsPresent = true;
  sequenceRunning_ = false;
  if (host.nowTitle) *host.nowTitle = true;
  if (host.moveScene0) host.moveScene0();
  if (host.loadTagList) host.loadTagList();
  if (!first) return;
  engine::Handle<engine::Object> self = &object();
  auto gone = [this, self] {
    if (self) coverGone();
  };
  if (host.fadeCover)
    host.fadeCover(coverFade, gone);
  else
    gone();
}

// The first-run tips: the second only in a later run, once the first has been closed. An
// under-age account of the login edition reads its play-time notice first.
void topPanel::coverGone() {
  if (GM::UNDERAGE && C_LOGIN && host.viewNotice) {
    engine::Handle<engine::Object> self = &object();
    host.viewNotice(underAgeNotice, [this, self] {
      if (self) showTutorials();
    });
    return;
  }
  showTutorials();
}

void topPanel::showTutorials() {
  if (!host.viewTutorial) return;
  host.viewTutorial({}, firstTip, GM::splitMessage(msg::welcomeTutorial));
  host.viewTutorial({firstTip}, secondTip, GM::splitMessage(msg::makerTutorial));
}

void topPanel::hide() {
  if (engine::Object* effects = part("mineEffect"))
    for (engine::Object* c : effects->children()) c->destroy();
}

void topPanel::showThis() { object().setActive(true); }
void topPanel::hideThis() { object().setActive(false); }

void topPanel::setMyGold() {
  setLabel("gold/info", GM::zeroText(static_cast<int>(MyData.gold - pendingGold_), goldDigits));
}

void topPanel::hideFukidashi() {
  engine::Object* bubble = part("bank/fukidashi");
  if (!bubble || !bubble->activeSelf()) return;
  engine::Handle<engine::Object> b = bubble;
  scene().tweens().scale(*bubble, popSmall, popTime).onComplete([b] {
    if (b) b->setActive(false);
  });
}

void topPanel::clickExit() {
  if (host.quitConfirm) host.quitConfirm();
}

void topPanel::clickAgreement() {
  std::string_view system = GM::SYSYTEMLANGUAGE;
  std::string path = system == "ChineseTraditional"                         ? "/agreement/indexcnt.html"
                     : system == "Chinese" || system == "ChineseSimplified" ? "/agreement/indexcn.html"
                                                                            : "/agreement/";
  if (host.openAddress) host.openAddress(host.termsAddress + path);
}

void topPanel::clickBeta() {
  if (host.openAddress) host.openAddress(host.betaAddress);
}

void topPanel::clickRanking() {
  if (host.rankingStart) host.rankingStart();
}

void topPanel::leave() {
  active = false;
  left_ = true;
  showDiorama();
}

// The menu's sides and panels belong to the root controller and to rooms built later; the
// title passes their buttons on by name.
void topPanel::forward(std::string_view operation) {
  if (engine::Object* root = scene().find("main")) root->send(operation);
}
void topPanel::pressPlay() { forward("pressPlay"); }
void topPanel::pressMake() { forward(controllerPress() ? "pressMakeButton" : "pressMake"); }
void topPanel::clickBank() { forward("clickBank"); }
void topPanel::clickEquip() { forward("clickEquip"); }
void topPanel::clickShop() { forward("clickShop"); }
void topPanel::clickStaff() { forward("clickStaff"); }

bool topPanel::controllerPress() const { return host.padPressed && host.padPressed(); }

void topPanel::endHideBlue() {
  if (engine::Object* hider = part("topHider")) hider->destroy();
}

void topPanel::update() {
  if (host.startGame && *host.startGame) checkMinetime();
  layOut();
  // The back key on the title asks whether to quit, unless something lies over it.
  bool shown = host.nowTitle && *host.nowTitle && active && !topChildPanelActive;
  if (shown && host.backReleased && host.backReleased() && !(host.menuBlocked && host.menuBlocked())) clickExit();
}

void topPanel::onEnable() { showDiorama(); }

// The island is drawn only while the title itself is seen: a side's full screen over the title
// (the maker's list, even while the title object is active again under it) puts it away.
void topPanel::showDiorama() {
  if (diorama_) diorama_->setActive(object().activeInHierarchy() && !left_);
}

// Landscape puts the logo at the top left, the menu at the bottom right and the mine at the
// bottom left; portrait keeps the screen's own layout, with a smaller logo on a squarish one.
// Positions are anchored ones, so each follows the edge it hangs from.
void topPanel::layOut() {
  engine::Vec2 size = canvasSize();
  if (size == laidOutFor_) return;
  laidOutFor_ = size;
  float w = size.x, h = size.y;
  bool landscape = w > h;
  auto put = [this](std::string_view path, engine::Vec3 at, float scale = 1.f) {
    if (engine::Object* o = part(path)) o->local().position = at, o->local().scale = engine::Vec3(scale);
  };
  if (landscape) {
    put("logo", {400.f - w * 0.5f, h * 0.5f - 150.f, 0.f}, 0.5f);
    put("gold", {w * 0.5f - 420.f, -90.f, 0.f});
    put("btns", {w * 0.5f - 490.f, 320.f, 0.f});
    for (const footButton& f : footButtons) put(f.path, {w * 0.5f - 490.f + f.x, footLandscape, 0.f});
    minexy = {320.f - w * 0.5f, 250.f - h * 0.5f, 0.f};
  } else {
    put("logo", {0.f, h * 0.5f - (w / h >= 0.75f ? 250.f : 300.f), 0.f}, w / h >= 0.75f ? 0.6f : 0.8f);
    put("btns", {0.f, 360.f, 0.f});
    for (const footButton& f : footButtons) put(f.path, {f.x, footPortrait, 0.f});
    put("gold", {0.f, -90.f, 0.f});
    minexy = {250.f, -110.f, 0.f};
  }
  put("mine", minexy);
  put("minetime", minexy + engine::Vec3(0.f, -140.f, 0.f));
  put("minefukidashi", minexy + engine::Vec3(0.f, 170.f, 0.f));
  if (auto* d = diorama_ ? diorama_->get<titleDiorama>() : nullptr) d->fit(w / std::max(h, 1.f));
}

bool topPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<topPanel> table{
      {"Init", &topPanel::Init},
      {"setText", &topPanel::setText},
      {"initOk", &topPanel::initOk},
      {"awakeTop", &topPanel::awakeTop},
      {"show", &topPanel::show},
      {"topPanelStart", &topPanel::topPanelStart},
      {"hide", &topPanel::hide},
      {"showThis", &topPanel::showThis},
      {"hideThis", &topPanel::hideThis},
      {"setMyGold", &topPanel::setMyGold},
      {"hideFukidashi", &topPanel::hideFukidashi},
      {"clickExit", &topPanel::clickExit},
      {"clickAgreement", &topPanel::clickAgreement},
      {"clickBeta", &topPanel::clickBeta},
      {"clickRanking", &topPanel::clickRanking},
      {"endHideBlue", &topPanel::endHideBlue},
      {"leave", &topPanel::leave},
      {"pressPlay", &topPanel::pressPlay},
      {"pressMake", &topPanel::pressMake},
      {"clickBank", &topPanel::clickBank},
      {"clickEquip", &topPanel::clickEquip},
      {"clickShop", &topPanel::clickShop},
      {"clickStaff", &topPanel::clickStaff},
      {"clickMine", &topPanel::clickMineByTouch},
      {"clickMinePad", &topPanel::clickMine},
  };
  return table.call(*this, name, arg);
}

}  // namespace zmk
