/*
 * Shows a message in a window that fades in, waits for a tap or key and fades out. The view
 * methods store the callback and the key, then go through openPlain() or openTyped() to open();
 * openingEnd() follows the fade and starts typeStep() for typed pages. clickMe() moves everything
 * on: it completes a page being typed, turns to the next one, or closes. closingEnd() records the
 * key, resets the window and calls back last. modeComment tells whether typing is due or running,
 * and commenttext whether there are pages at all.
 */
#include "app/common/messageView.h"

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/desktop.h"
#include "engine/ui/graphics.h"
#include "engine/ui/utf8.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "data/localdb.h"
#include "app/common/services.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

constexpr float openSeconds = 0.2f;
constexpr float openFrom = 0.3f;
// These two are indexes into GM::CARDCOLOR.
constexpr int plainColour = 0;
constexpr int newsColour = 6;

// Byte offsets of the code points of a UTF-8 text, with its length at the end.
std::vector<size_t> characterStarts(const std::string& text) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so each other byte
  // starts one. A one-byte letter followed by a two-byte letter gives the offsets 0, 1 and 3.
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The end offset makes the list one longer than the text has characters, so an empty text still
  // has one entry and a count equal to the length is a valid index.
  starts.push_back(text.size());
  return starts;
}

}  // namespace

int messageView::pageLength(const std::string& page) { return static_cast<int>(characterStarts(page).size()) - 1; }

std::string messageView::typedPart(const std::string& page, int& count) {
  std::vector<size_t> starts = characterStarts(page);
  int length = static_cast<int>(starts.size()) - 1;
  count = std::clamp(count, 0, length);
  size_t end = starts[count];
  // The tags must never be seen half typed. In "a<b>c</b>d" a count of 2 ends on the first '<';
  // the second '>' after it is at offset 8, so the part becomes "a<b>c</b>" and the count 9. The
  // next step then adds the "d". Without two '>' ahead the '<' is typed like any other character.
  if (count > 0 && page[starts[count - 1]] == '<') {
    size_t first = page.find('>', end);
    size_t second = first == std::string::npos ? std::string::npos : page.find('>', first + 1);
    if (second != std::string::npos) {
      end = second + 1;
      count = static_cast<int>(std::lower_bound(starts.begin(), starts.end(), end) - starts.begin());
    }
  }
  return page.substr(0, end);
}

void messageView::awake() {
  if (engine::Object* link = at("waku/clink")) {
    if (auto* b = link->get<engine::ui::Button>()) b->onClick = [this] { clickCbtn(); };
    link->setActive(false);
  }
  // A tap on the window, or anywhere around it, goes on.
  for (const char* path : {"waku", "shade"})
    if (engine::Object* o = at(path))
      if (auto* b = o->get<engine::ui::Button>()) b->onClick = [this] { clickMe(); };
  object().setActive(false);
}

// Kinds of opening.

void messageView::view(dialogCallback callback, const std::string& text) {
  savedCallback = std::move(callback);
  callBack = true;
  openPlain(text, false);
}

void messageView::view(const std::string& text) {
  savedCallback = nullptr;
  callBack = false;
  openPlain(text, false);
}

void messageView::chineseArrView(dialogCallback callback, const std::string& text) {
  savedCallback = std::move(callback);
  callBack = true;
  openPlain(text, true);
}

void messageView::viewTutrial(const std::string& key, const std::vector<std::string>& pages) {
  if (!flagDB::checkFlag(key)) return;
  savedCallback = nullptr;
  callBack = false;
  tutrialKay = key;
  openTyped(pages, false);
}

void messageView::viewTutrial(dialogCallback callback, const std::string& key, const std::vector<std::string>& pages) {
  // When the key is refused the window stays shut and the callback does not run, unlike in
  // viewNews(), so a caller must not rely on it to go on.
  if (!flagDB::checkFlag(key)) return;
  savedCallback = std::move(callback);
  callBack = true;
  tutrialKay = key;
  openTyped(pages, false);
}

void messageView::viewTutrial(const std::string& key, const std::string& text) { viewTutrial(key, std::vector{text}); }

void messageView::viewTutrial(const std::vector<std::string>& prerequisites, const std::string& key,
                              const std::vector<std::string>& pages) {
  if (!flagDB::checkFlagWith(prerequisites, key)) return;
  savedCallback = nullptr;
  callBack = false;
  tutrialKay = key;
  openTyped(pages, false);
}

void messageView::viewNews(dialogCallback callback, const std::string& key, const std::vector<std::string>& pages) {
  if (!flagDB::checkFlag(key)) {
    // The caller goes on from this callback, so news that is not shown reports itself as closed at
    // once.
    if (callback) callback(true);
    return;
  }
  savedCallback = std::move(callback);
  callBack = true;
  tutrialKay = key;
  openTyped(pages, true);
}

void messageView::viewNews(dialogCallback callback, const std::vector<std::string>& pages) {
  savedCallback = std::move(callback);
  callBack = true;
  openTyped(pages, true);
}

void messageView::viewComment(const std::vector<std::string>& pages) {
  savedCallback = nullptr;
  callBack = false;
  openTyped(pages, false);
}

void messageView::openPlain(const std::string& text, bool link) {
  // An earlier text may still be typing, and its next step would write over this message.
  textCo.stop();
  // Without pages clickMe() has nothing to skip or turn and goes straight to closing.
  commenttext.reset();
  modeComment = false;
  if (engine::Object* l = at("waku/clink")) l->setActive(link);
  if (engine::Object* chara = at("waku/Image")) chara->setActive(false);
  open(text, false);
}

void messageView::openTyped(const std::vector<std::string>& pages, bool news) {
  textCo.stop();
  // Set before the fade, since openingEnd() decides by it whether time stops and typing starts.
  modeComment = true;
  if (engine::Object* chara = at("waku/Image")) chara->setActive(true);
  // An empty list becomes one empty page, so that the index nowcomment is valid from the start.
  commenttext = pages.empty() ? std::vector<std::string>{std::string()} : pages;
  nowcomment = nowChar = 0;
  puttx.clear();
  if (news) setBackground(newsColour);
  open("", true);
}

void messageView::open(const std::string& text, bool typed) {
  // Made transparent before it is activated, so the window does not flash up in full ahead of the
  // fade.
  if (auto* group = object().get<engine::ui::Group>()) group->setAlpha(0.f);
  object().setActive(true);
  if (engine::Object* comment = at("waku/comment"))
    if (auto* t = comment->get<engine::ui::Text>()) {
      t->halign = engine::ui::HAlign::left;
      t->valign = typed ? engine::ui::VAlign::top : engine::ui::VAlign::middle;
    }
  GM::windowLock = true;
  btnClick = endOpen = false;
  // The gate is taken before the fade, so the play below is already held while the window opens;
  // the screen number and game time follow in openingEnd().
  hold.takeGate(services::gate(scene()));
  setText(text);
  auto& tweens = scene().tweens();
  // A fade still running from an earlier opening or closing would work against the new one. The
  // new tweens use real time, as another overlay may have stopped game time.
  tweens.cancel(object());
  engine::Handle<messageView> self(this);
  if (engine::Object* frame = at("waku")) {
    tweens.cancel(*frame);
    frame->local().scale = Vec3(openFrom);
    tweens.scale(*frame, Vec3(1.f), openSeconds).ease(Ease::outQuad).realTime();
  }
  tweens.alpha(object(), 1.f, openSeconds).ease(Ease::outQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) s->openingEnd();
  });
}

void messageView::openingEnd() {
  endOpen = true;
  hold.takeScreen(screen::speech);
  // Typing waits in game time, so a time scale of 0 would keep the first character from ever
  // appearing.
  hold.takeTime(scene(), !modeComment);
  // A clickMe() during the fade has already shown the whole page and cleared modeComment, and
  // typing must not begin again.
  if (modeComment) startTyping();
}

// Typing, one character every tenth of a second of game time.

void messageView::startTyping() {
  // Needed for the pages after the first, since the end of the page before cleared it.
  modeComment = true;
  nowChar = 0;
  puttx.clear();
  setText("");
  setSpeaking(true);
  textCo = start(typeStep());
}

engine::Routine messageView::typeStep() {
  for (;;) {
    co_await engine::seconds(typeStepSeconds);
    const std::string& page = (*commenttext)[nowcomment];
    ++nowChar;
    // The typing ends one step after the last character: "Hi" is complete after 0.2 seconds, and
    // the step at 0.3 clears modeComment, from where a click turns the page or closes.
    if (nowChar > pageLength(page)) {
      setSpeaking(false);
      modeComment = false;
      co_return;
    }
    // nowChar is passed by reference and jumps forward over a tagged stretch, so the next step
    // goes on behind it.
    puttx = typedPart(page, nowChar);
    services::se(se::typeChar);
    setText(puttx);
  }
}

void messageView::clickMe() {
  if (modeComment && commenttext) {
    clickSkip();
    return;
  }
  if (!endOpen || btnClick) return;
  services::se(se::select);
  // With three pages the click turns at index 0 and 1 and falls through to the closing at index 2.
  if (commenttext && nowcomment + 1 < static_cast<int>(commenttext->size())) {
    ++nowcomment;
    startTyping();
    return;
  }
  // Blocks further clicks and keys during the fade out, so that close() runs once for each
  // opening.
  btnClick = true;
  close();
}

void messageView::clickSkip() {
  if (!modeComment || !commenttext) return;
  // Stopped before the full page is set, or the next step would cut the text back to the typed
  // part.
  textCo.stop();
  setSpeaking(false);
  modeComment = false;
  setText((*commenttext)[nowcomment]);
}

void messageView::clickCbtn() {
  if (!noticeAddress.empty()) engine::desktop::openUrl(noticeAddress);
}

void messageView::update() {
  if (!endOpen || btnClick) return;
  if (services::keyReleased("Return") || services::keyReleased("Keypad Enter") || services::keyReleased("Escape") ||
      services::keyReleased("Z") || services::keyReleased("X") || services::actionReleased("CANCEL") ||
      services::actionReleased("OK") || services::actionReleased("ATTACK") || services::actionReleased("DEFENCE"))
    clickMe();
}

// Closing.

void messageView::close() {
  services::toScene(screen::animating);
  // Game time is given back before the fade out, which runs in real time. It stays stopped if
  // another overlay still freezes it.
  hold.giveTime(scene());
  auto& tweens = scene().tweens();
  if (engine::Object* frame = at("waku"))
    tweens.scale(*frame, Vec3(openFrom), openSeconds).ease(Ease::outQuad).realTime();
  engine::Handle<messageView> self(this);
  tweens.alpha(object(), 0.f, openSeconds).ease(Ease::outQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) s->closingEnd();
  });
}

void messageView::closingEnd() {
  // The key is recorded only when the window has closed, so a tutorial cut off earlier can come
  // again. It is cleared so that a later message without a key does not record it anew.
  if (!tutrialKay.empty()) {
    flagDB::setFlag(tutrialKay);
    tutrialKay.clear();
  }
  hold.giveScreen();
  if (engine::Object* chara = at("waku/Image")) chara->setActive(false);
  commenttext.reset();
  GM::windowLock = false;
  modeComment = false;
  setBackground(plainColour);
  object().setActive(false);
  // Has to come before release(), which drops the mark that the gate is held; giveGate() would
  // then do nothing.
  hold.giveGate(services::gate(scene()), false);
  hold.release();
  if (engine::Object* l = at("waku/clink")) l->setActive(false);
  if (callBack && savedCallback) {
    // Runs last, when the window is hidden and its lock is off, so the callback can open this
    // window again. That replaces savedCallback, and the copy keeps the running function alive.
    dialogCallback callback = savedCallback;
    callback(true);
  }
}

// Parts of the window.

std::string messageView::shownText() const {
  engine::Object* comment = at("waku/comment");
  auto* t = comment ? comment->get<engine::ui::Text>() : nullptr;
  return t ? t->text : std::string();
}

void messageView::setText(const std::string& text) {
  if (engine::Object* comment = at("waku/comment"))
    if (auto* t = comment->get<engine::ui::Text>()) t->text = text;
}

void messageView::setSpeaking(bool on) {
  // The animator may sit on the character or below it. The parameter's spelling is part of the
  // lookup and has to match the animator's own.
  if (engine::Object* chara = at("waku/Image"))
    if (auto* a = chara->getInChildren<engine::Animator>(true)) a->setBool("speach", on);
}

void messageView::setBackground(int colour) {
  if (engine::Object* back = at("waku/ba"))
    if (auto* g = back->get<engine::ui::Graphic>()) g->setColor(GM::CARDCOLOR[colour]);
}

}  // namespace zmk
