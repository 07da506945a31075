/*
 * Runs the modal dialog: a question with OK and CANCEL, an OK-only text of up to four pages, or a
 * text field with one line or four tabbed pages. The view functions set up the parts and the mode,
 * then open() animates the box in; answers count from openingEnd() until a button is taken.
 * close() animates it out, and closingEnd() gives back what the dialog held before it hands the
 * answer to the callback. btnClick and endOpen together keep a press from counting twice or during
 * an animation.
 */
#include "app/common/dialog.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/ngword.h"
#include "app/common/messageView.h"
#include "app/common/services.h"

namespace zmk {
namespace {

using engine::Ease;
using engine::Vec3;

// Pages of a message. The working array has five slots, of which the first four are joined into
// the answer.
constexpr int tabs = 4;
constexpr Vec3 okBeside{-195.f, -290.f, 0.f};
constexpr Vec3 okAlone{0.f, -290.f, 0.f};
constexpr float openSeconds = 0.2f;
constexpr float closeSeconds = 0.15f;
constexpr float openFrom = 0.3f;
constexpr float closeTo = 0.2f;
constexpr float pagePause = 0.05f;

// Returns at least one piece: the whole text when the marker is absent, and an empty piece between
// two adjacent markers or after a final one.
std::vector<std::string> splitAt(const std::string& text, std::string_view marker) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t found; (found = text.find(marker, at)) != std::string::npos; at = found + marker.size())
    parts.push_back(text.substr(at, found - at));
  parts.push_back(text.substr(at));
  return parts;
}

void setText(engine::Object* o, const std::string& text) {
  if (!o) return;
  if (auto* t = o->getInChildren<engine::ui::Text>(true)) t->text = text;
}

}  // namespace

std::vector<std::string> dialog::okPages(const std::string& text) {
  std::vector<std::string> parts = splitAt(text, pageMarker);
  // Fewer than four pieces means the text was not made by joinPages, so it is shown whole, markers
  // included. Otherwise the pages end at the first empty piece: "a", "b", "", "" gives two pages,
  // and an empty first piece gives none.
  if (parts.size() < tabs) return {text};
  std::vector<std::string> out;
  for (int i = 0; i < tabs && !parts[i].empty(); ++i) out.push_back(parts[i]);
  return out;
}

std::array<std::string, 4> dialog::inputPages(const std::string& text) {
  std::vector<std::string> parts = splitAt(text, pageMarker);
  std::array<std::string, 4> out;
  // Missing pages stay empty and pieces past the fourth are dropped.
  for (size_t i = 0; i < out.size() && i < parts.size(); ++i) out[i] = parts[i];
  return out;
}

std::string dialog::joinPages(const std::array<std::string, 5>& pages) {
  std::string joined = pages[0];
  // Writes three markers even when the later pages are empty, because okPages needs four pieces to
  // recognise a paged text.
  for (int i = 1; i < tabs; ++i) joined += std::string(pageMarker) + pages[i];
  return joined;
}

void dialog::awake() {
  auto button = [this](std::string_view path, std::function<void()> fn) {
    if (engine::Object* o = at(path))
      if (auto* b = o->get<engine::ui::Button>()) b->onClick = std::move(fn);
  };
  button("waku/OK", [this] { clickOK(); });
  button("waku/CANCEL", [this] { clickCancel(); });
  for (int i = 0; i < tabs; ++i) button("waku/page/p" + std::to_string(i), [this, i] { clickTab(i); });
  object().setActive(false);
}

// Opening.

void dialog::bothButtons(const std::string& ok, const std::string& cancel) {
  setText(at("waku/OK/Text"), ok);
  setText(at("waku/CANCEL/Text"), cancel);
  if (engine::Object* c = at("waku/CANCEL")) c->setActive(true);
  if (engine::Object* o = at("waku/OK")) o->local().position = okBeside;
}

void dialog::view(dialogCallback callback, const std::string& text) {
  view(std::move(callback), text, GM::text(msg::ok), GM::text(msg::cancel));
}

void dialog::view(dialogCallback callback, const std::string& text, const std::string& okText,
                  const std::string& cancelText) {
  savedCallback = std::move(callback);
  // With one page, the first OK already takes nowPage past maxPage and closes the dialog.
  maxPage = nowPage = 1;
  pages = {text};
  if (engine::Object* input = at("waku/input")) input->setActive(false);
  showTabs(false);
  bothButtons(okText, cancelText);
  mode = modeButtons;
  onlyOK = false;
  open(text);
}

void dialog::view(dialogCallback callback, const std::string& text, const std::string& caption) {
  savedCallback = std::move(callback);
  pages = okPages(text);
  // Can be 0 when the first page is empty; the question is then blank and the first OK closes.
  maxPage = static_cast<int>(pages.size());
  nowPage = 1;
  if (engine::Object* input = at("waku/input")) input->setActive(false);
  showTabs(false);
  setText(at("waku/OK/Text"), caption.empty() ? GM::text(msg::ok) : caption);
  if (engine::Object* c = at("waku/CANCEL")) c->setActive(false);
  if (engine::Object* o = at("waku/OK")) o->local().position = okAlone;
  mode = modeButtons;
  onlyOK = true;
  open(pages.empty() ? std::string() : pages[0]);
}

void dialog::viewInput(dialogCallbackInput callback, const std::string&, const std::string& text, int limit,
                       bool single) {
  // Kept apart from the yes/no callback; the mode decides at closing which of the two is called.
  savedCallbackInput = std::move(callback);
  originalmessage = text;
  // A text to edit has one page of question whatever an earlier OK-only text had.
  maxPage = nowPage = 1;
  pages = {};
  if (engine::Object* input = at("waku/input")) input->setActive(true);
  bothButtons(GM::text(msg::ok), GM::text(msg::cancel));
  mode = modeInput;
  onlyOK = false;
  shortmsg = single;
  nowtab = 0;
  messageMulti = {};
  if (single) {
    showTabs(false);
    messageMulti[0] = text;
  } else {
    std::array<std::string, 4> split = inputPages(text);
    std::copy(split.begin(), split.end(), messageMulti.begin());
    showTabs(true);
    colourTabs();
  }
  if (engine::Object* input = at("waku/input"))
    if (auto* f = input->get<engine::ui::Field>()) {
      // A negative limit would turn into a huge size_t, so it is raised to 0 first.
      f->setLimit(static_cast<size_t>(std::max(limit, 0)));
      f->setMultiline(!single);  // the pages of a message take line breaks; a single text is one line
    }
  setFieldText(messageMulti[0]);
  setText(at("waku/input/placeholder"), "");
  open("");
}

void dialog::open(const std::string& question) {
  // Buttons and keys are refused until openingEnd(), so a press left over from the previous screen
  // cannot answer the question.
  endOpen = btnClick = false;
  hold.takeGate(services::gate(scene()));
  setComment(question);
  auto& tweens = scene().tweens();
  // A closing fade still running would call closingEnd() under the new question, so tweens of both
  // objects are cancelled before new ones start.
  tweens.cancel(object());
  engine::Object* waku = at("waku");
  if (waku) tweens.cancel(*waku);
  if (auto* group = object().get<engine::ui::Group>()) group->setAlpha(0.f);
  object().setActive(true);
  engine::Handle<dialog> self(this);
  if (waku) {
    waku->local().scale = Vec3(openFrom);
    tweens.scale(*waku, Vec3(1.f), openSeconds).ease(Ease::outQuad).realTime();
  }
  tweens.alpha(object(), 1.f, openSeconds).ease(Ease::outQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) s->openingEnd();
  });
}

void dialog::openingEnd() {
  // The gate was taken when opening began; the screen and the time are taken only now. update()
  // listens for keys only while the screen is screen::dialog.
  endOpen = true;
  hold.takeScreen(screen::dialog);
  hold.takeTime(scene(), true);
}

// Answers.

// Keys act only on the topmost overlay: not while the speech window stands over the dialog.
void dialog::update() {
  // Runs before the checks below so that keys owned by the field are followed in every state. It
  // relies on the focus of the previous frame, as the press being examined may itself have ended
  // the focus; hence typingBefore_ is refreshed afterwards.
  bool typed = fieldKeys();
  typingBefore_ = fieldFocused();
  if (typed || !endOpen || btnClick || GM::windowLock || services::scene() != screen::dialog) return;
  if (services::okReleased())
    clickOK();
  else if (services::cancelReleased())
    onlyOK ? clickOK() : clickCancel();
}

bool dialog::fieldFocused() const {
  engine::Object* input = at("waku/input");
  auto* f = input && input->activeInHierarchy() ? input->get<engine::ui::Field>() : nullptr;
  return f && f->hasFocus();
}

// Return and Escape pressed while the field had the focus are the field's, up to their
// release: Escape only leaves the field and Return breaks the line of a page. Return in a
// single text ends the typing and is OK.
bool dialog::fieldKeys() {
  if (!services::input) return false;
  bool taken = false;
  for (const char* key : {"Return", "Keypad Enter", "Escape"}) {
    std::string_view k = key;
    auto held = std::find(fieldKeys_.begin(), fieldKeys_.end(), k);
    if (services::input->keyPressed(k) && typingBefore_ && held == fieldKeys_.end()) {
      fieldKeys_.emplace_back(k);
      // Adding may move the list's storage, so the iterator is taken anew. This also lets a press
      // and release within one frame be handled below.
      held = fieldKeys_.end() - 1;
    }
    if (held != fieldKeys_.end() && services::input->keyReleased(k)) {
      fieldKeys_.erase(held);
      // Tells update() to skip this frame, or the same release would be read again as OK or
      // cancel.
      taken = true;
      if (shortmsg && k != "Escape" && endOpen && !btnClick) clickOK();
    }
  }
  return taken;
}

void dialog::clickOK() {
  if (!endOpen || btnClick) return;
  services::se(se::select);
  if (mode == modeInput) {
    // The field holds the newest text of the shown page, so it is stored before the pages are
    // joined.
    messageMulti[nowtab] = fieldText();
    std::string answer = shortmsg ? messageMulti[0] : joinPages(messageMulti);
    // A false result refuses the text. The return comes before btnClick is set, so the dialog
    // stays open and the player can edit and press OK again.
    if (!ngword(answer).result) {
      if (engine::Object* o = scene().find("messageView"))
        if (auto* m = o->get<messageView>()) m->view(GM::text(msg::forbiddenWord));
      return;
    }
  }
  btnClick = true;
  ++nowPage;
  // With three pages, the first two presses make nowPage 2 and 3 and turn the page; the third
  // makes it 4 and closes.
  if (nowPage <= maxPage) {
    start(nextPage());
    return;
  }
  callbackSW = true;
  close();
}

engine::Routine dialog::nextPage() {
  co_await engine::realSeconds(pagePause);
  // nowPage counts from 1 and was already advanced by clickOK. btnClick is cleared last, so
  // presses during the two short pauses are ignored.
  setComment(pages[nowPage - 1]);
  co_await engine::realSeconds(pagePause);
  btnClick = false;
}

void dialog::clickCancel() {
  if (!endOpen || btnClick) return;
  btnClick = true;
  services::se(se::select);
  // A question's callback then gets false, and a text field's callback gets the original text, not
  // the edits.
  callbackSW = false;
  close();
}

void dialog::clickTab(int tab) {
  if (mode != modeInput || shortmsg || tab < 0 || tab >= tabs) return;
  // Saves the page being left before nowtab changes; its edits live only in the field until then.
  messageMulti[nowtab] = fieldText();
  nowtab = tab;
  colourTabs();
  setFieldText(messageMulti[tab]);
}

// Closing.

void dialog::close() {
  // Leaving screen::dialog stops update() from reading OK and cancel during the closing animation.
  services::toScene(screen::animating);
  auto& tweens = scene().tweens();
  if (engine::Object* waku = at("waku"))
    tweens.scale(*waku, Vec3(closeTo), closeSeconds).ease(Ease::outQuad).realTime();
  engine::Handle<dialog> self(this);
  tweens.alpha(object(), 0.f, closeSeconds).ease(Ease::outQuad).realTime().onComplete([self] {
    if (auto* s = self.get()) s->closingEnd();
  });
}

void dialog::closingEnd() {
  hold.giveScreen();
  showTabs(false);
  object().setActive(false);
  hold.giveTime(scene());
  hold.giveGate(services::gate(scene()), true);
  hold.release();
  // The callback may open the dialog again: take what it needs first.
  if (mode == modeInput) {
    // Cancel returns the text as it was passed in. OK returns the field for a single text, or the
    // joined pages, whose shown page clickOK has already stored.
    std::string answer = !callbackSW ? originalmessage : shortmsg ? fieldText() : joinPages(messageMulti);
    dialogCallbackInput callback = savedCallbackInput;
    // Cleared before the call: afterwards it would wipe the pages of a dialog the callback had
    // just opened.
    messageMulti = {};
    if (callback) callback(answer);
  } else {
    dialogCallback callback = savedCallback;
    bool answer = callbackSW;
    messageMulti = {};
    if (callback) callback(answer);
  }
}

// Parts of the overlay.

void dialog::showTabs(bool on) {
  if (engine::Object* page = at("waku/page")) page->setActive(on);
}

void dialog::colourTabs() {
  for (int i = 0; i < tabs; ++i)
    if (engine::Object* tab = at("waku/page/p" + std::to_string(i)))
      if (auto* g = tab->get<engine::ui::Image>()) g->setColor(i == nowtab ? GM::COL_BLUE : GM::COL_GRAY);
}

void dialog::setComment(const std::string& text) { setText(at("waku/comment"), text); }

std::string dialog::fieldText() const {
  engine::Object* input = at("waku/input");
  auto* f = input ? input->get<engine::ui::Field>() : nullptr;
  return f ? f->text() : std::string();
}

void dialog::setFieldText(const std::string& text) {
  if (engine::Object* input = at("waku/input"))
    if (auto* f = input->get<engine::ui::Field>()) f->setText(text);
}

}  // namespace zmk
