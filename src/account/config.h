// The settings panel, `config`: the switches, the three sliders, the orientation pictures,
// the size of the kept-dungeon history, the display language, the quit button, and the
// entries to the binding view and the credits. It owns when a preference changes, when it is
// stored and what it applies itself (picture quality, volumes, the download cache); the rest
// of the game reads the GM fields. Its transfer section sends the player's data to another
// device through the server, or receives it here. The screen's objects come from
// content/screens/account/config.xml; the services it calls are the launch's, handed in as
// a `configHost`.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/global/gm.h"
#include "app/common/uiBase.h"

namespace engine {
class Preferences;
}

namespace zmk {

class languageWin;
class remap;
class staffroll;

struct configHost {
  engine::Preferences* store = nullptr;
  std::function<void(int)> playSE;
  std::function<void()> applyVolumes;                       // GM's volumes and the sound switch
  std::function<void(bool)> setShadows;                     // the picture-quality level
  std::function<void(int)> trimCache;                       // the download cache to this many dungeons
  std::function<void()> reloadTexts;                        // the text table of GM.LANGUAGE, and the fonts
  std::function<void()> showTitle;                          // the title, relabelled
  std::function<void()> applyPlayControls;                  // the play's virtual pad and its layout
  std::function<void(std::function<void()>)> screenNotice;  // the speech window's message 218
  std::function<void()> quitWithSaving;
  std::function<void()> quitWithoutSaving;  // ends the game, storing neither record nor settings
  std::function<bool()> nowButtonPressed;
  std::function<void(bool)> setButtonPressed;
  std::function<void()> moveCursor;
};

// The history field accepts 0..999 while edited; applied, it keeps at most 120 dungeons.
int historyWhileEditing(int typed);
int historyApplied(int typed);
// A transfer id has at least 10 characters and its password exactly 5.
bool transferCodeFits(const std::string& id, const std::string& password);

class config : public _UIbase {
public:
  configHost host;
  // The language buttons, in the order of the game's languages.
  static constexpr std::span<const std::string_view> langName{GM::languages};
  static constexpr float MAX_DISTANCE = 60.f;
  static constexpr float resetDistance = 27.f;

  void initialize();
  void clickConfig() { showStart(); }
  void showStart();
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void MyUpdate() override;
  // Only the panel's own back keys close it (MyUpdate); it has no swipe.
  void update() override { MyUpdate(); }

  void clickShadow();
  void clickSound();
  void clickMessage();
  void clickController();
  void clickVpsize();
  void clickTapmode();
  void clickSpdungeon();
  void clickWorld();
  void clickReset();
  void BGMdown();
  void BGMup();
  void SEdown();
  void SEup();
  void flickDown();
  void flickUp();
  void clickLandScape(int ls);
  void clickLanguge(int id);
  void onChangeLanguage(int value);
  void changeHistory();
  void historyDown();
  void historyUp();
  void clickCloseConfig() { hideStart(); }
  void clickQuitApp();
  void clickKeyConfig();
  void doneKeyconfig();
  void clickStaffroll();
  void clickServerLanguage();  // opens the content-language window
  void dragMusic(float value);
  void dropMusic(float value);
  void dropEffects(float value);
  void dropFlick(float value);

  // The transfer section and the view shown after a send.
  void clickTransfer();
  void clickSendID();
  void clickRetrive();
  void clickQUIT();
  std::string userId, userPw;

  void setPref();
  void saveViewRotMode();
  void setSceneFromConfig();
  void setOnOff();
  void setText();
  void setRatio();
  static int getLanguageInt(std::string_view name);

  bool tempPlaying = false;
  bool nowkeyConfig = false;
  int CACHEMAXTEMP = 24;

  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void chengeCachemax();
  void knobs();
  void nudge(float& value, float by, float most);
  void click(int effect, bool cursor);
  void bindTransfer();
  engine::Object* transferView() const;
  remap* reMap() const;
  languageWin* contentLanguages() const;
  staffroll* credits() const;
  bool open_ = false;
  int skipBack_ = 0;
};

}  // namespace zmk
