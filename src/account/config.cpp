/*
 * Drives the settings panel on top of the static GM fields: a click changes a field, setOnOff
 * redraws the controls from the fields, and the configHost functions carry the change to the rest
 * of the game. initialize has to run first, since it reads the stored settings and binds the
 * buttons. Opening and closing each run in two halves, showStart then showDone and hideStart then
 * hideDone, with the screen marked as animating in between. The history size differs from the
 * other settings: its text field holds it until chengeCachemax commits it to GM.
 */
#include "account/config.h"

#include <algorithm>
#include <charconv>

#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/global/settings.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "maker/screenParts.h"
#include "account/languageWin.h"
#include "account/remap.h"
#include "account/staffroll.h"

namespace zmk {
namespace {

using makerUi::setActive;

constexpr float bodyWidth = 960.f;
constexpr int historyEditMax = 999, historyMax = 120;
constexpr float volumeStep = 0.01f, flickStep = 1.f;
constexpr const char* historyField = "configGroup/content/pnl/history/input";

// Labels by path and message number.
struct label {
  std::string_view path;
  int message;
};
constexpr label labels[] = {
    {"configGroup/content/pnl/shadow/tx", msg::settingShadows},
    {"configGroup/content/pnl/sound/tx", msg::settingSound},
    {"configGroup/content/pnl/BGM/Text", msg::settingMusic},
    {"configGroup/content/pnl/SE/Text", msg::settingEffects},
    {"configGroup/content/pnl/message/tx", msg::settingGraveMessages},
    {"configGroup/content/pnl/landscape/tx", msg::settingScreen},
    {"configGroup/content/pnl/history/tx", msg::settingKeptDungeons},
    {"configGroup/content/pnl/quit/btn/Text", msg::quitGame},
    {"configGroup/content/pnl/vpbig/tx", msg::settingBigPad},
    {"configGroup/content/pnl/vp/tx", msg::settingVirtualPad},
    {"configGroup/content/pnl/vp/desc", msg::settingVirtualPadHint},
    {"configGroup/content/pnl/flick/tx", msg::settingSwipe},
    {"configGroup/content/pnl/flick/desc", msg::settingSwipeHint},
    {"configGroup/content/pnl/flick/reset/Text", msg::settingReset},
    {"configGroup/content/pnl/flick/low", msg::settingShort},
    {"configGroup/content/pnl/flick/high", msg::settingLong},
    {"configGroup/content/pnl/tapmode/tx", msg::settingTapMode},
    {"configGroup/content/pnl/tapmode/on/desc", msg::settingTapModeOn},
    {"configGroup/content/pnl/tapmode/off/desc", msg::settingTapModeOff},
    {"configGroup/content/pnl/language/tx", msg::settingLanguage},
    {"configGroup/content/pnl/serverLanguage/tx", msg::contentLanguage},
    {"configGroup/content/pnl/buttons/keys/Text", msg::settingKeys},
    {"configGroup/content/pnl/buttons/staff/Text", msg::titleCredits},
    {"configGroup/content/pnl/base4/tx", msg::transferTitle},
    {"configGroup/content/pnl/base4/desc", msg::transferHint},
    {"configGroup/content/pnl/base4/desc2", msg::transferHint2},
    {"configGroup/content/pnl/base4/transfer/Text", msg::transferSend},
    {"configGroup/content/pnl/base4/retrive/Text", msg::transferReceive},
    {"configGroup/content/pnl/base4/InputFieldID/placeholder", msg::transferIdPrompt},
    {"configGroup/content/pnl/base4/InputField/placeholder", msg::passwordPrompt},
    {"header/title", msg::settings},
};

// One on/off row. The GM flags are static, so a plain bool pointer reaches them and setOnOff reads
// the live value through it. A new row needs the children switch/on and switch/off, each with a
// Text, because setOnOff and setText build their paths from the row's.
struct switchRow {
  std::string_view path;
  bool* field;
};
const switchRow switches[] = {
    {"configGroup/content/pnl/shadow", &GM::shadow},         {"configGroup/content/pnl/sound", &GM::sound},
    {"configGroup/content/pnl/message", &GM::gravestoneMSG}, {"configGroup/content/pnl/vp", &GM::virtualPad},
    {"configGroup/content/pnl/tapmode", &GM::tapMode},       {"configGroup/content/pnl/vpbig", &GM::bigVvirtualPad},
};

// Reads the text as one int and gives the fallback unless the number uses up every character. "12"
// gives 12, while "", "12a", "+5" and a number too large for int give the fallback. A leading
// minus is accepted, so callers must deal with negative results.
int wholeNumber(const std::string& text, int fallback) {
  int n = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, n);
  if (error != std::errc() || end != last) return fallback;
  return n;
}

void setSlider(engine::Object& root, std::string_view path, float value) {
  if (engine::Object* o = root.find(path))
    if (auto* s = o->get<engine::ui::Slider>()) s->setValue(value, false);
}

}  // namespace

// The wider limit lets a number be typed without being cut halfway: 500 stays 500 in the field and
// becomes 120 once historyApplied runs on it. Both functions raise negatives to 0.
int historyWhileEditing(int typed) { return std::clamp(typed, 0, historyEditMax); }
int historyApplied(int typed) { return std::clamp(typed, 0, historyMax); }

int config::getLanguageInt(std::string_view name) {
  for (size_t i = 0; i < langName.size(); ++i)
    if (langName[i] == name) return static_cast<int>(i);
  return 0;
}

remap* config::reMap() const {
  engine::Object* o = object().find("keys");
  return o ? o->get<remap>() : nullptr;
}

languageWin* config::contentLanguages() const {
  engine::Object* o = object().find("languageWin");
  return o ? o->get<languageWin>() : nullptr;
}

void config::clickServerLanguage() {
  if (languageWin* w = contentLanguages()) {
    w->closed = [this] { setOnOff(); };
    w->showStart(0);
  }
  click(se::toggle, false);
}

staffroll* config::credits() const {
  engine::Object* o = object().parent() ? object().parent()->find("staffroll") : nullptr;
  return o ? o->get<staffroll>() : nullptr;
}

// Start-up: every stored setting into GM, then applied.
void config::initialize() {
  sceneID = screen::settings;
  if (host.store) readSettings(*host.store);
  // Remembering the size just read makes setSceneFromConfig below see no change, so start-up
  // leaves the cache alone. The exception is a size above 120: 300 would be lowered to 120 by the
  // commit, the two would differ, and the cache would be trimmed.
  CACHEMAXTEMP = GM::CACHEMAX;
  // The field must hold the size before setSceneFromConfig runs, because chengeCachemax takes the
  // field's text as the size and writes it back to GM.
  makerUi::setFieldText(object(), historyField, std::to_string(GM::CACHEMAX));
  setActive(object(), "configGroup/content/pnl/language", !GM::CHINESE);
  makerUi::onFieldChange(object(), historyField, [this] { changeHistory(); });
  makerUi::bindClick(object(), "header/backAt/back", [this] { hideStart(); });
  makerUi::bindClick(object(), "configGroup/content/pnl/flick/reset", [this] { clickReset(); });
  makerUi::bindClick(object(), "configGroup/content/pnl/buttons/keys", [this] { clickKeyConfig(); });
  makerUi::bindClick(object(), "configGroup/content/pnl/buttons/staff", [this] { clickStaffroll(); });
  makerUi::bindClick(object(), "configGroup/content/pnl/quit/btn", [this] { clickQuitApp(); });
  bindTransfer();
  makerUi::bindClick(object(), "configGroup/content/pnl/serverLanguage/btn", [this] { clickServerLanguage(); });
  setSceneFromConfig();
  GM::GLOWEFFECT = false;
}

// The history field is committed here too, so even a sound or pad-size click puts a typed number
// into force. CACHEMAXTEMP holds the size last applied to the cache; comparing with it limits
// trimming to real changes.
void config::setSceneFromConfig() {
  if (host.setShadows) host.setShadows(GM::shadow);
  chengeCachemax();
  if (CACHEMAXTEMP != GM::CACHEMAX) {
    CACHEMAXTEMP = GM::CACHEMAX;
    if (host.trimCache) host.trimCache(GM::CACHEMAX);
  }
  if (host.applyVolumes) host.applyVolumes();
}

// The history field read as a whole number; anything else keeps the size in use.
void config::chengeCachemax() {
  int n = historyApplied(wholeNumber(makerUi::fieldText(object(), historyField), GM::CACHEMAX));
  // Writing the result back makes the field show the size in force: "500" turns into "120", "007"
  // into "7", and an emptied field gets the current size again.
  makerUi::setFieldText(object(), historyField, std::to_string(n));
  GM::CACHEMAX = n;
}

// Runs as the field changes and corrects only what can be judged already. An empty text or a lone
// minus is left so the player can go on typing. "1500" becomes "999" and "-5" becomes "0". Other
// text that is no number, or a number too large for int, stays until chengeCachemax replaces it
// with the size in use.
void config::changeHistory() {
  std::string text = makerUi::fieldText(object(), historyField);
  if (text.empty() || text == "-") return;
  int n = wholeNumber(text, -1);
  if (n < 0 && text.front() != '-') return;
  int kept = historyWhileEditing(text.front() == '-' ? -1 : n);
  if (std::to_string(kept) != text) makerUi::setFieldText(object(), historyField, std::to_string(kept));
}

// The first commit makes a number still being typed the starting point, and the second brings the
// new one within limits; in historyUp, 120 becomes 121 and comes back as 120. The cache isn't
// trimmed here but at the next setSceneFromConfig.
void config::historyDown() {
  chengeCachemax();
  makerUi::setFieldText(object(), historyField, std::to_string(std::max(0, GM::CACHEMAX - 1)));
  chengeCachemax();
}

void config::historyUp() {
  chengeCachemax();
  makerUi::setFieldText(object(), historyField, std::to_string(GM::CACHEMAX + 1));
  chengeCachemax();
}

// Commits the history field before writing, so the stored size is the one the player typed.
// CACHEMAXTEMP is left as it is, which lets a later setSceneFromConfig still notice the change and
// trim.
void config::setPref() {
  if (!host.store) return;
  chengeCachemax();
  writeSettings(*host.store);
}

void config::saveViewRotMode() {
  if (host.store) host.store->setInt("viewRotMode", GM::viewRotMode ? 1 : 0);
}

// A slide under way would drop the panel's own: it opens only when it can slide in, since
// an open panel holds the settings flag that shuts the play's pause and the title's back key.
void config::showStart() {
  if (GM::transitLock || (host.nowButtonPressed && host.nowButtonPressed())) return;
  sceneID = screen::settings;
  GM::configON = true;
  nowkeyConfig = false;
  setOnOff();
  object().setActive(true);
  if (host.setButtonPressed) host.setButtonPressed(true);
  setText();
  setRatio();
  services::toScene(screen::animating);
  open_ = true;
  show();
}

void config::showDone() { services::toScene(screen::settings); }

// The back keys of this panel: Escape, Z, and the actions "DASH" and "CANCEL".
void config::MyUpdate() {
  if (skipBack_ > 0) {
    --skipBack_;
    return;
  }
  // Back keys are left to whatever lies on top: the binding view, a black screen or a dialogue.
  // While text is being typed, a released Z or Escape doesn't close the panel either.
  if (!open_ || nowkeyConfig || GM::blackScreenON || dialogueShown(scene())) return;
  if (services::currentScene && services::currentScene() != screen::settings) return;
  engine::Input* in = services::input;
  if (!in || in->typing()) return;
  if (in->keyReleased("Escape") || in->keyReleased("Z") || in->released("DASH") || in->released("CANCEL")) hideStart();
}

// A slide under way, the panel's own opening among them, drops the close as the base drops
// every show and hide: the panel stays open and takes the next back input.
void config::hideStart() {
  if (!open_ || GM::transitLock) return;
  open_ = false;
  services::toScene(screen::animating);
  if (host.applyPlayControls) host.applyPlayControls();
  if (host.setButtonPressed) host.setButtonPressed(false);
  // With a size of 24 edited to 10, setPref commits and stores 10, then setSceneFromConfig finds
  // CACHEMAXTEMP still at 24 and trims the cache to 10. Without a store setPref does nothing, and
  // setSceneFromConfig makes the commit itself.
  setPref();
  setSceneFromConfig();
  if (host.showTitle) host.showTitle();
  hide();
}

void config::hideDone() {
  // The flag stays up through the closing slide and falls only here, once the slide is over;
  // hiding the object and releasing resources wait for the same moment.
  GM::configON = false;
  object().setActive(false);
  engine::releaseUnusedResources(scene());
}

void config::click(int effect, bool cursor) {
  if (effect >= 0 && host.playSE) host.playSE(effect);
  if (cursor && host.moveCursor) host.moveCursor();
}

void config::clickShadow() {
  GM::shadow = !GM::shadow;
  if (host.setShadows) host.setShadows(GM::shadow);
  setOnOff();
  click(se::toggle, true);
}

void config::clickSound() {
  GM::sound = !GM::sound;
  setSceneFromConfig();
  setOnOff();
  click(se::toggle, true);
}

void config::clickMessage() {
  GM::gravestoneMSG = !GM::gravestoneMSG;
  setOnOff();
  click(se::toggle, true);
}

// Only the flag changes here; the play gets it through applyPlayControls when the panel closes.
// clickVpsize doesn't wait for that and applies the new layout at once.
void config::clickController() {
  GM::virtualPad = !GM::virtualPad;
  setOnOff();
}

void config::clickVpsize() {
  GM::bigVvirtualPad = !GM::bigVvirtualPad;
  setSceneFromConfig();
  if (host.applyPlayControls) host.applyPlayControls();
  setOnOff();
}

void config::clickTapmode() {
  GM::tapMode = !GM::tapMode;
  setOnOff();
}

void config::clickSpdungeon() {
  GM::spData = !GM::spData;
  setOnOff();
  click(se::toggle, true);
}

void config::clickWorld() {
  if (host.playSE) host.playSE(se::toggle);
  GM::worlddata = !GM::worlddata;
  setOnOff();
  setPref();
  if (host.moveCursor) host.moveCursor();
}

void config::clickReset() {
  GM::touchDistance = resetDistance;
  knobs();
}

// A step of one slider's value, kept on its track, and the knobs placed again.
void config::nudge(float& value, float by, float most) {
  // The reference is to the GM field itself, so the clamp holds the setting in range: a volume of
  // 0.995 raised by 0.01 ends at 1, and a flick distance of 60 goes no higher.
  value = std::clamp(value + by, 0.f, most);
  knobs();
}
void config::BGMdown() { nudge(GM::bgmVolume, -volumeStep, 1.f); }
void config::BGMup() { nudge(GM::bgmVolume, volumeStep, 1.f); }
void config::SEdown() { nudge(GM::seVolume, -volumeStep, 1.f); }
void config::SEup() { nudge(GM::seVolume, volumeStep, 1.f); }
void config::flickDown() { nudge(GM::touchDistance, -flickStep, MAX_DISTANCE); }
void config::flickUp() { nudge(GM::touchDistance, flickStep, MAX_DISTANCE); }

// The music follows its knob as it moves; the effects take theirs when it is let go, with a
// sample; the flick distance is only kept.
void config::dragMusic(float value) {
  GM::bgmVolume = std::clamp(value, 0.f, 1.f);
  if (host.applyVolumes) host.applyVolumes();
}
void config::dropMusic(float value) { dragMusic(value); }
void config::dropEffects(float value) {
  GM::seVolume = std::clamp(value, 0.f, 1.f);
  if (host.applyVolumes) host.applyVolumes();
  if (host.playSE) host.playSE(se::select);
}
void config::dropFlick(float value) { GM::touchDistance = std::clamp(value, 0.f, MAX_DISTANCE); }

void config::clickLandScape(int ls) {
  if (ls < 0 || ls > 3) return;
  // The picture number codes two fields: 3 gives LandscapeTemp 1 and LandscapeFlip 1, while 2
  // gives 1 and 0. The choice is wrapped up because screenNotice may run it later; it has its own
  // copy of ls but points to this panel, which must still exist then.
  auto choose = [this, ls] {
    GM::LandscapeTemp = ls / 2;
    GM::LandscapeFlip = ls % 2;
    setOnOff();
    setPref();
  };
  if (host.screenNotice)
    host.screenNotice(choose);
  else
    choose();
}

void config::clickLanguge(int id) {
  onChangeLanguage(id);
  click(se::toggle, true);
}

void config::onChangeLanguage(int value) {
  if (value < 0 || value >= static_cast<int>(langName.size())) return;
  if (value == getLanguageInt(GM::LANGUAGE)) return;
  // The name must be set before reloadTexts, which loads the table of GM::LANGUAGE. Labels,
  // buttons and the binding view are rewritten only afterwards, since they take their words from
  // the new table.
  GM::LANGUAGE = std::string(langName[static_cast<size_t>(value)]);
  if (host.reloadTexts) host.reloadTexts();
  engine::releaseUnusedResources(scene());  // the old table's memory goes back
  setText();
  setOnOff();
  if (remap* r = reMap()) r->setText();
}

void config::clickKeyConfig() {
  if (remap* r = reMap()) {
    // Raised before the view opens, so that MyUpdate leaves the back keys to it; doneKeyconfig
    // lowers it again. Without a binding view the flag stays down and only the click sounds.
    nowkeyConfig = true;
    r->showStart([this] { doneKeyconfig(); });
  }
  click(se::toggle, false);
}

void config::doneKeyconfig() {
  nowkeyConfig = false;
  skipBack_ = 1;  // the key that closed the binding view leaves this panel open
  setPref();
  services::toScene(screen::settings);
  if (host.moveCursor) host.moveCursor();
}

// The credits slide in over the panel; the panel stays open below them.
void config::clickStaffroll() {
  if (staffroll* s = credits()) s->showStart(&object());
}

void config::clickQuitApp() {
  if (host.quitWithSaving) host.quitWithSaving();
}

void config::knobs() {
  setSlider(object(), "configGroup/content/pnl/BGM/slider", GM::bgmVolume);
  setSlider(object(), "configGroup/content/pnl/SE/slider", GM::seVolume);
  setSlider(object(), "configGroup/content/pnl/flick/slider", GM::touchDistance);
}

// Redraws switches, sliders, orientation and languages entirely from the GM fields. As it relies
// on no earlier drawing, a click can change a field and call it without touching single controls.
void config::setOnOff() {
  for (const switchRow& s : switches) {
    if (engine::Object* row = object().find(s.path)) {
      setActive(*row, "switch/on", *s.field);
      setActive(*row, "switch/off", !*s.field);
    }
  }
  setActive(object(), "configGroup/content/pnl/tapmode/on", GM::tapMode);
  setActive(object(), "configGroup/content/pnl/tapmode/off", !GM::tapMode);
  knobs();
  // Reverses clickLandScape's split: LandscapeTemp 1 with LandscapeFlip 0 gives 2, so Image2 is
  // tinted.
  int chosen = GM::LandscapeTemp * 2 + GM::LandscapeFlip;
  for (int i = 0; i < 4; ++i)
    makerUi::tint(object(), "configGroup/content/pnl/landscape/Image" + std::to_string(i) + "/face",
                  i == chosen ? GM::CARDCOLOR[1] : glm::vec4(1.f));
  int language = getLanguageInt(GM::LANGUAGE);
  for (int i = 0; i < static_cast<int>(langName.size()); ++i)
    makerUi::tint(object(), "configGroup/content/pnl/language/l" + std::to_string(i) + "/face",
                  i == language ? GM::COL_BLUE : glm::vec4(1.f));
  for (int i = 0; i < static_cast<int>(langName.size()); ++i)
    makerUi::tint(object(), "configGroup/content/pnl/language/l" + std::to_string(i) + "/Text",
                  i == language ? glm::vec4(1.f) : GM::COL_BLUE);
  makerUi::setText(object(), "configGroup/content/pnl/serverLanguage/btn/Text",
                   std::string(languageWin::langlist[static_cast<size_t>(languageWin::getLangID())]));
}

void config::setText() {
  for (const label& l : labels) makerUi::setText(object(), l.path, GM::text(l.message));
  for (const switchRow& s : switches) {
    makerUi::setText(object(), std::string(s.path) + "/switch/on/Text", GM::text(msg::switchOn));
    makerUi::setText(object(), std::string(s.path) + "/switch/off/Text", GM::text(msg::switchOff));
  }
}

// The panel's body is 960 wide, the canvas's short side, and fills the height below the
// header; it scrolls when it is taller.
void config::setRatio() {
  if (engine::Object* group = object().find("configGroup"))
    if (auto* r = group->get<engine::ui::RectTransform>()) r->size.x = bodyWidth;
}

bool config::receive(std::string_view name, const engine::MessageArg& arg) {
  // Built once, at the first message. A name the table doesn't take goes on to the base class, so
  // a new message needs an entry here to reach a method of this panel.
  static const engine::Messages<config> table{
      {"clickConfig", &config::clickConfig},
      {"clickShadow", &config::clickShadow},
      {"clickSound", &config::clickSound},
      {"clickMessage", &config::clickMessage},
      {"clickController", &config::clickController},
      {"clickVpsize", &config::clickVpsize},
      {"clickTapmode", &config::clickTapmode},
      {"clickWorld", &config::clickWorld},
      {"clickReset", &config::clickReset},
      {"BGMdown", &config::BGMdown},
      {"BGMup", &config::BGMup},
      {"SEdown", &config::SEdown},
      {"SEup", &config::SEup},
      {"flickDown", &config::flickDown},
      {"flickUp", &config::flickUp},
      {"dragMusic", &config::dragMusic},
      {"dropEffects", &config::dropEffects},
      {"dropFlick", &config::dropFlick},
      {"clickLandScape", &config::clickLandScape},
      {"clickLanguge", &config::clickLanguge},
      {"historyDown", &config::historyDown},
      {"historyUp", &config::historyUp},
      {"clickCloseConfig", &config::clickCloseConfig},
      {"clickQuitApp", &config::clickQuitApp},
      {"clickKeyConfig", &config::clickKeyConfig},
      {"clickStaffroll", &config::clickStaffroll},
      {"clickServerLanguage", &config::clickServerLanguage},
      {"clickTransfer", &config::clickTransfer},
      {"clickSendID", &config::clickSendID},
      {"clickRetrive", &config::clickRetrive},
      {"clickQUIT", &config::clickQUIT},
  };
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
