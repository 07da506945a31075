// The play's screens on the play canvas: made on first use, their texts and buttons set here.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "play/control/gameController.h"
#include "play/control/screenParts.h"

namespace zmk {

using playUi::setText;
using playUi::show;

namespace {

// Assigning replaces an earlier handler. A missing part, or one without a button, is passed over
// silently.
void onClick(engine::Object& root, const char* path, std::function<void()> fn) {
  if (engine::Object* o = root.find(path))
    if (auto* b = o->get<engine::ui::Button>()) b->onClick = std::move(fn);
}

// Changes only the height; the horizontal place from the screen's own layout is kept.
void moveTo(engine::Object& root, const char* path, float y) {
  if (engine::Object* o = root.find(path))
    if (auto* r = o->get<engine::ui::RectTransform>()) r->setAnchoredPosition({r->anchoredPosition().x, y});
}

// How far the pause menu's card hangs from the top, in portrait and in landscape; the title
// and the comment have their own places.
constexpr float pauseTop[2] = {180.f, 20.f};
struct placed {
  const char* path;
  float belowTop;  // below the card's top
};
// Offsets are measured downwards from the card's top, so one table serves both orientations and
// only pauseTop differs. The title and the comment are left out because their distance from the
// card is not the same in both.
constexpr placed pauseParts[] = {{"card", 0.f},         {"resumeButton", 410.f}, {"retryButton", 546.f},
                                 {"QuitButton", 682.f}, {"close", 50.f},         {"keysButton", 50.f}};
constexpr float titleY[2] = {-246.f, -85.f}, descY[2] = {-301.f, -149.f};

}  // namespace

// The keyboard and pad focus lands on that button of a play screen.
void gameController::focusOn(const char* screenName, const char* path) {
  // Asks panel rather than playScreen, so focusing does not create a screen. If the screen, the
  // button or the input controller is missing, the focus stays where it was.
  engine::Object* p = panel(screenName);
  engine::Object* button = p ? p->find(path) : nullptr;
  engine::Object* o = scene().find("inputController");
  auto* input = o ? o->get<inputController>() : nullptr;
  if (!button || !input) return;
  input->nowSelectedBtn = button;
  input->moveCursor();
}

// Returns the screen if it is already there; otherwise builds it, names it, hides it and wires its
// buttons once. The caller has to fill in the texts and activate it. Null comes back for an
// unknown name, a missing canvas or a failed instantiation, so callers test the result.
engine::Object* gameController::playScreen(const char* name) {
  if (engine::Object* p = panel(name)) return p;
  static constexpr std::pair<std::string_view, const char*> paths[] = {{"pausePanel", "screens/play/pause"},
                                                                       {"gameOverPanel", "screens/play/gameover"},
                                                                       {"clearPanel", "screens/play/clear"},
                                                                       {"capturePanel", "screens/play/capture"}};
  const char* path = nullptr;
  for (auto [n, at] : paths)
    if (n == name) path = at;
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* p = canvas && path ? scene().instantiate(path, canvas) : nullptr;
  if (!p) return nullptr;
  // The name is what later lookups go by: clearScreenShotThumb, for one, searches the canvas for
  // pausePanel, gameOverPanel and clearPanel.
  p->setName(name);
  p->setActive(false);
  // As a string_view the comparisons below go by content; comparing the const char* itself would
  // compare addresses.
  std::string_view n = name;
  if (n == "pausePanel") {
    // The handlers capture this, so the controller has to live as long as the screen's buttons can
    // be clicked.
    onClick(*p, "resumeButton", [this] { resumeClick(); });
    onClick(*p, "close", [this] { resumeClick(); });
    onClick(*p, "QuitButton", [this] { pauseQuitClick(); });
    onClick(*p, "retryButton", [this] { pauseRetryClick(); });
    onClick(*p, "shareButton", [this] { clickShare(); });
    // The key overlay lies on the menu canvas, over the play's screens.
    onClick(*p, "keysButton", [this] {
      if (engine::Object* keys = scene().find("frontCanvas/keyPanel")) keys->send("showPause");
    });
  } else if (n == "gameOverPanel") {
    onClick(*p, "QuitButton", [this] { gameOverQuitClick(); });
    onClick(*p, "retryButton", [this] { gameOverRetryClick(); });
    onClick(*p, "backblack/shareButton", [this] { clickShare(); });
    onClick(*p, "backblack/graveButton/back", [this] { clickDyingView(); });
    showEditionPictures(*p);
  } else if (n == "capturePanel") {
    onClick(*p, "closeButton", [this] { captureClose(); });
    onClick(*p, "shareButton", [this] { clickShare(); });
  } else {
    // Only clearPanel reaches this branch, because an unknown name has no path and has already
    // returned above. A screen added to the table needs its own branch before this one.
    onClick(*p, "backblack/QuitButton", [this] { clickReturnTown(); });
    onClick(*p, "backblack/shareButton", [this] { clickShare(); });
  }
  return p;
}

// The Chinese edition's game-over screen shows flowers for the grave and no blood.
void gameController::showEditionPictures(engine::Object& gameOver) {
  // Both grave pictures come with the screen, and the one that does not fit the edition is
  // destroyed, not hidden. This is possible because playScreen calls the method just once, when it
  // builds the screen.
  engine::Object* china = gameOver.find("backblack/graveButton/imgGchina");
  if (!GM::CHINESE) {
    if (china) china->destroy();
    return;
  }
  if (china) china->setActive(true);
  if (engine::Object* grave = gameOver.find("backblack/graveButton/imgG")) grave->destroy();
  if (engine::Object* blood = gameOver.child("blood")) {
    // The blood object itself stays as the parent; only what lies below it is exchanged.
    for (engine::Object* old : blood->children()) old->destroy();
    scene().instantiate("sprite/bloodscreenChinese", blood);
  }
}

// Places and texts are set again on each call, so a changed orientation, card or language shows
// the next time, although the screen is built only once.
void gameController::setPauseTexts() {
  engine::Object* p = playScreen("pausePanel");
  if (!p) return;
  int side = GM::Landscape == 1 ? 1 : 0;
  // Anchored positions count upwards, hence the minus sign. The resume button lies at -(180 + 410)
  // = -590 in portrait and at -(20 + 410) = -430 in landscape.
  for (const placed& part : pauseParts) moveTo(*p, part.path, -(pauseTop[side] + part.belowTop));
  moveTo(*p, "cardTitle", titleY[side]);
  moveTo(*p, "cardDesc", descY[side]);
  setText(*p, "cardTitle", card.name);
  setText(*p, "cardDesc", card.comment);
  setText(*p, "resumeButton/Text", GM::text(msg::pauseResume));
  setText(*p, "QuitButton/Text", GM::text(msg::pauseGiveUp));
  setText(*p, "retryButton/Text", GM::text(msg::retry));
  setText(*p, "retryButton/price/tx", ownPlay() ? "0" : std::to_string(card.price));
  setText(*p, "shareButton/badge/tx", GM::text(msg::share));
  // Hidden until waitScreenShot has finished waiting for the picture and shows the button again.
  show(*p, "shareButton", false);
  if (engine::Object* share = p->find("shareButton"))
    if (auto* r = share->get<engine::ui::RectTransform>())
      r->setAnchoredPosition(side == 1 ? glm::vec2(640.f, -330.f) : glm::vec2(0.f, -1110.f));
}

}  // namespace zmk

namespace zmk {

void gameController::setGameOverTexts() {
  engine::Object* p = playScreen("gameOverPanel");
  if (!p) return;
  setText(*p, "QuitButton/Text", GM::text(msg::quit));
  setText(*p, "retryButton/Text", GM::text(msg::retry));
  setText(*p, "backblack/shareButton/badge/tx", GM::text(msg::share));
  setText(*p, "retryButton/price/tx", ownPlay() ? "" : std::to_string(card.price));
  show(*p, "retryButton/price", !ownPlay());  // an own play's retry is free and shows no price
  setText(*p, "backblack/score", scoreText(score));
  show(*p, "backblack/rip", !GM::CHINESE);
  show(*p, "backblack/c", GM::CHINESE);
  if (GM::CHINESE) setText(*p, "backblack/c", GM::text(msg::gameOverMark));
  // The share button shows with the screenshot's thumbnail.
  show(*p, "backblack/shareButton", false);
  // Graves can be read only when the card allows them and the play is not an own play. The same
  // flag drives the text, the lock, the button and its dimming, so the four cannot disagree.
  bool graves = card.graveMessage && !ownPlay();
  show(*p, "backblack/graveButton/Text", graves);
  show(*p, "backblack/graveButton/lock", !graves);
  if (graves) setText(*p, "backblack/graveButton/Text", GM::text(msg::graveButton));
  if (engine::Object* back = p->find("backblack/graveButton/back")) {
    // The click is blocked by the button itself; the alpha of 0.3 only makes that visible.
    if (auto* b = back->get<engine::ui::Button>()) b->interactable = graves;
    if (auto* g = back->get<engine::ui::Group>()) g->setAlpha(graves ? 1.f : 0.3f);
  }
}

// Fills the clear screen from clearTime, tempGold and clearBonus, which must therefore be final
// before the call. best is in hundredths, and a negative value means there is no best time; 0
// still counts as one.
void gameController::setClearTexts(int best, bool newRecord) {
  engine::Object* p = playScreen("clearPanel");
  if (!p) return;
  setText(*p, "backblack/tmb/score", timeText(clearTime));
  setText(*p, "backblack/tmb/ttl1", GM::text(msg::clearTimeLabel));
  setText(*p, "backblack/tmb/ttl2", GM::text(msg::clearGoldLabel));
  setText(*p, "backblack/tmb/mybest/name", GM::text(msg::myBestTime));
  setText(*p, "backblack/QuitButton/Text", GM::text(msg::clearBack));
  setText(*p, "backblack/clearMessage", GM::text(msg::clearBanner));
  setText(*p, "backblack/shareButton/badge/tx", GM::text(msg::share));
  show(*p, "backblack/shareButton", false);
  setText(*p, "backblack/tmb/gold", std::to_string(tempGold));
  setText(*p, "backblack/tmb/gold2", std::to_string(clearBonus));
  // The Chinese edition does not show the new-record mark, even when there is a record.
  show(*p, "backblack/tmb/newrecord", newRecord && !GM::CHINESE);
  show(*p, "backblack/tmb/mybest", best >= 0);
  if (best >= 0) setText(*p, "backblack/tmb/mybest", timeText(best));
  // The order of the tests matters: extCard may be null, and stringData[0] is read below only when
  // the list has an entry. In an own play the fastest time stays hidden.
  bool first = !ownPlay() && extCard && !extCard->stringData.empty();
  show(*p, "backblack/tmb/fastesttime", first);
  if (first) {
    setText(*p, "backblack/tmb/fastesttime/name", extCard->stringData[0]);
    setText(*p, "backblack/tmb/fastesttime", timeText(card.firstPlayTime));
  }
}

}  // namespace zmk
