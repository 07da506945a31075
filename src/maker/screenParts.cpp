/*
 * Helpers that find a part by its path below a root object and read, write or watch it. A missing
 * part reads as empty text, unfocused or off, and writes to it are dropped, so callers need no
 * checks of their own. The word checks and the date format stand apart from this lookup.
 */
#include "maker/screenParts.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/ngword.h"
#include "data/timeUtil.h"

namespace zmk::makerUi {

namespace {
using menuUi::at;
}  // namespace

void setText(engine::Object& root, std::string_view path, const std::string& text) {
  // An empty path means the root itself. A text on the found object wins over one among its
  // children, so a button's path is enough to set its label.
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  if (auto* t = o->get<engine::ui::Text>())
    t->text = text;
  else if (auto* inner = o->getInChildren<engine::ui::Text>(true))
    inner->text = text;
}

std::string fieldText(engine::Object& root, std::string_view path) {
  auto* f = at<engine::ui::Field>(root, path);
  return f ? f->text() : std::string();
}

void setFieldText(engine::Object& root, std::string_view path, const std::string& text) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->setText(text);
}

bool fieldFocused(engine::Object& root, std::string_view path) {
  auto* f = at<engine::ui::Field>(root, path);
  return f && f->hasFocus();
}

void onFieldChange(engine::Object& root, std::string_view path, std::function<void()> changed) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->onChanged = [changed](const std::string&) { changed(); };
}

void onFieldEnd(engine::Object& root, std::string_view path, std::function<void()> ended) {
  if (auto* f = at<engine::ui::Field>(root, path)) f->onEndEdit = [ended](const std::string&) { ended(); };
}

void dropLineBreaks(engine::Object& root, std::string_view path) {
  std::string typed = fieldText(root, path);
  std::string plain = GM::RemoveNewLine(typed);
  // Writing back only on a difference lets a change callback call this: a second pass finds no
  // line breaks and leaves the field alone.
  if (plain != typed) setFieldText(root, path, plain);
}

bool fieldPasses(engine::Object& root, engine::Scene& scene, std::string_view path) {
  if (ngword(fieldText(root, path)).result) return true;
  sayText(scene, msg::forbiddenWord);
  return false;
}

bool toggleOn(engine::Object& root, std::string_view path) {
  auto* t = at<engine::ui::Toggle>(root, path);
  return t && t->isOn();
}

void setToggle(engine::Object& root, std::string_view path, bool on) {
  if (auto* t = at<engine::ui::Toggle>(root, path)) t->setOn(on, false);
}

void sayText(engine::Scene& scene, int message, std::function<void()> closed) {
  say(scene, GM::text(message), std::move(closed));
}

std::string dateText(int64_t seconds) {
  // Flooring to minutes cuts the seconds instead of rounding, so 09:07:59 reads 09:07. Subtracting
  // the floored day then leaves the time since midnight for the hours and minutes.
  auto t = std::chrono::floor<std::chrono::minutes>(timeUtil::getDateTime(seconds));
  auto day = std::chrono::floor<std::chrono::days>(t);
  std::chrono::year_month_day ymd{day};
  std::chrono::hh_mm_ss hms{t - day};
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                     hms.hours().count(), hms.minutes().count());
}

// Unlike fieldPasses this tells the player nothing; the caller has to report a refusal.
bool wordsPass(const std::string& name, const std::string& comment) {
  return ngword(name).result && ngword(comment).result;
}

}  // namespace zmk::makerUi
