// The title screen, `topPanel`: the menu, the gold counter, the bank bubble, the logo and the
// version, the sky that follows the hour, the first-show sequence (bank balance, news,
// presents, the cover's fade, the first-run tips) and the gold mine. The screen's objects
// come from content/screens/title/topPanel.xml; the services it calls belong to rooms that
// build on this one, so the launch hands them in as a `titleHost`.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "server/records.h"

namespace zmk {

// What the title asks of the rest of the game. A service left empty is skipped: its step
// of the sequence goes on at once.
struct titleHost {
  // The server's answers (the bank balance is stored in the save record by the call). Each
  // calls exactly one of its two callbacks; the title ignores an answer once it has gone.
  std::function<void(std::function<void()> done, std::function<void()> failed)> getDepositGold;
  std::function<void(std::function<void(const List<news>&)> done, std::function<void()> failed)> getNews;
  std::function<void(std::function<void(const List<presentData>&)> done, std::function<void()> failed)> getPresents;
  bool* startGame = nullptr;  // the launch has finished; the mine's timer runs
  bool* nowTitle = nullptr;
  std::function<void()> titleShown;  // the title is the current side; launch links may open
  std::function<void(int)> playSE;
  std::function<void(int)> playBGM;  // looping; -1 stops
  std::function<void(int)> getGold;  // credits the save record (main.getGold)
  std::function<void(float seconds, std::function<void()> gone)> fadeCover;
  // The speech window in the news colour: once per installation when `key` is not empty.
  std::function<void(const std::string& key, std::vector<std::string> pages, std::function<void()> closed)> viewNews;
  // A first-run tip, shown once when every prerequisite key is already set.
  std::function<void(const std::vector<std::string>& after, const std::string& key, std::vector<std::string> pages)>
      viewTutorial;
  std::function<void(const presentData& record, std::function<void()> done)> showPresent;
  // The speech window with the login edition's link button (the under-age notice).
  std::function<void(const std::string& text, std::function<void()> closed)> viewNotice;
  // The login edition's login window; the answer is whether the player logged in.
  std::function<void(std::function<void(bool)> answer)> showLogin;
  std::function<void()> moveScene0;  // the menu input context's scene 0
  std::function<void()> hideCursor;
  std::function<void()> moveCursor;  // puts the focus ring back on its button after it moved
  std::function<void()> loadTagList;
  std::function<void()> quitConfirm;
  std::function<void(const std::string& address)> openAddress;
  std::function<void()> rankingStart;
  std::function<bool()> menuBlocked;   // a panel, window, dialog, cover or transition is up
  std::function<bool()> padPressed;    // the button being pressed was chosen with keys or pad
  std::function<bool()> backReleased;  // the back key was let go in this frame
  std::string termsAddress, betaAddress;
};

class topPanel : public engine::Component {
public:
  titleHost host;

  // The title.
  void Init();
  void setText();
  void initOk();
  void awakeTop();
  void show();
  void topPanelStart();
  void hide();
  void showThis();
  void hideThis();
  void setMyGold();
  void hideFukidashi();
  void clickExit();
  void clickAgreement();
  void clickBeta();
  void clickRanking();
  void endHideBlue();
  void leave();  // the title is left for a side: the back key no longer reads
  void pressPlay();
  void pressMake();
  void clickBank();
  void clickEquip();
  void clickShop();
  void clickStaff();

  bool active = false;
  bool topChildPanelActive = false;
  bool C_LOGIN = false;
  bool alreadyReadNewsPresent = false;
  int newsCount = 0;
  std::vector<news> newslist;
  int presentCount = 0;
  std::vector<presentData> presents;

  // The sky's height for an hour of the local clock.
  static float skyY(int hour);

  // The mine (mine.cpp).
  void checkMinetime();
  void clickMine(bool controller);
  void bigMineFukidashi();
  void hideEndFukimine();
  // Gold paid by the mine is in the save record from the tap on; the counter shows it
  // arriving with the coin chips.
  void getMineGold(int gold);
  int pendingGold() const { return pendingGold_; }

  float minedamage = 0.f;
  bool mineactive = false;
  engine::Vec3 touchPoint{0.f};
  float mineY = 0.f;
  int buru = 0;
  engine::Vec3 minexy{0.f};

  void update() override;
  void onEnable() override;
  void onDisable() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  // The first-show sequence.
  void getNews();
  void checkNews();
  void getPresent();
  void checkPresent();
  void coverGone();
  void showTutorials();
  void readDeposit();
  void ChineseLogin();
  engine::Routine retryLogin();

  // The mine's pictures.
  void clickMineByTouch();
  void shake();
  void makeMineA();
  void makeMineB();
  engine::Routine makeMineBinstans(float tm, bool erase);
  engine::Routine buruburu();
  engine::Routine endflash();
  engine::Routine getCoinsText(int gold);
  void flyChip(engine::Vec3 from, engine::Vec3 to);

  void forward(std::string_view operation);
  bool controllerPress() const;
  engine::Object* part(std::string_view path) const;
  void showLogo();
  void closeMenuGap();
  void setLabel(std::string_view path, const std::string& text);
  engine::Vec2 canvasSize() const;
  float canvasScale() const;  // scene units per canvas unit
  void layOut();

  void showDiorama();

  engine::Handle<engine::Object> diorama_;  // the 3D scene behind the menu
  bool left_ = false;                       // a side's full screen lies over the title, from leave() until show()
  engine::Vec2 laidOutFor_{0.f};
  std::optional<float> shopRowX_;  // the shop button's place beside the ranking button
  int pendingGold_ = 0;            // credited, still on its way to the counter
  bool sequenceRunning_ = false;
};

}  // namespace zmk
