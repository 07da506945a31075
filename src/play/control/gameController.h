// The play controller: carries one play at a time, from a menu's start to the return to it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "data/dungeon.h"
#include "app/common/services.h"
#include "app/common/sound.h"
#include "play/control/clock.h"
#include "play/control/direction.h"
#include "play/control/items.h"
#include "play/control/jobLibrary.h"
#include "play/control/routineRing.h"
#include "play/control/rules.h"
#include "play/field/fieldEvents.h"
#include "play/field/playHooks.h"

namespace zmk {

class box;
class dialog;
class playerController;
class raft;

// Where a play goes back to. The menu that starts a play hands in the one of its kind; each
// receives whether the play was cleared.
struct playCaller {
  std::function<void(bool clear)> backFromGame;        // the dungeon list: a normal play
  std::function<void(bool clear)> returnFromPreview;   // the editor: its preview
  std::function<void(bool clear)> returnFromTestPlay;  // the maker's list: an own dungeon's test play
};

// What the controller needs from the app around it, handed in at creation.
struct playServices {
  // Starts sending a play result; the play never waits for it.
  std::function<void(int64_t dungeonId, int resultType, float playTime)> sendPlayResult;
  // Starts sending a grave message at a cell; the play never waits for it.
  std::function<void(int64_t dungeonId, const std::string& text, int x, int y)> postDyingMessage;
  // Asks for a dungeon's grave messages; exactly one of the two callbacks runs, later. The
  // request runs on the field, so a play that ends first hears nothing.
  std::function<engine::Routine(int64_t dungeonId, std::function<void(const std::vector<dyingMessageData>&)> got,
                                std::function<void()> failed)>
      getDyingMessage;
  // The screen as drawn last, for the play's screenshot; empty without a screen.
  std::function<engine::Image()> captureScreen;
};

// One component on the scene object "gameController". It carries the sound service and the
// play's input gate (nowPlaying, dialogueON), which the dialogs close while they are up, and
// is the play around the event interpreter.
class gameController : public soundService, public playGate, public playHooks {
public:
  // Play kind and play-wide flags.
  bool nowPreview = false;
  bool nowTestPlay = false;
  bool challengeMode = false;
  bool pause = false;
  bool stopMonster = false;
  bool panelActive = false;
  bool nowClearView = false;
  bool selfRetire = false;
  bool alreadySendDyingMessage = false;

  // The played dungeon.
  dungeonCard card;
  std::optional<extendCard> extCard;
  jobLibrary playerStatus;
  playServices services;

  // Clocks, items and values of one play.
  playClock clock;
  routineRing coroutines;
  playItems items;
  int level = 1;
  float exp = 0;
  int score = 0;
  int tempGold = 0, dropGold = 0, addExpTemp = 0, addGoldTemp = 0;
  int nowMonsterDead = 0;
  combatValues combat;
  // The experience gauge's fill, 0 to 1, and its one running tween.
  float expFill = 0;
  uint64_t levelTweenID = 0;
  // The whole second the time display showed last, and whether its red edge is on.
  int tmtemp = -1;
  bool bloodSCSW = false;
  // Frames counted while the play stands frozen with the engine's time stopped.
  int pauseCount = 0;
  // The main light's strength at the start of every play.
  float mainDirectionalLightValue = 0.85f;

  // The main light back to its start: full white at mainDirectionalLightValue.
  void lightInitialize();

  // Starts a play of the kind the two flags give; the caller has covered the screen with the
  // loading screen. The play map is read and checked first: one that cannot be read or fails
  // the check starts nothing, shows a message, gives a normal play's price back and returns
  // to the caller.
  void startDungeon(const dungeonCard& dc, std::optional<extendCard> ext, bool nowplv, bool testpl, bool challenge,
                    playCaller caller);
  // Starts the current play again (retry).
  void startDungeon();
  // The field is built: the game begins once the loading screen has opened.
  void startGame();
  // The loading screen has opened (and a preview's placement errors are read): the entrance
  // starts and the player may act.
  void startAfterAfter();
  // The player's entrance is over: monsters begin and barrels over pits break.
  void ressurectDone();
  // The loading screen covers the screen: a build that waited for it starts.
  void screenCovered() override;
  // The play is between startDungeon and the return to the caller.
  bool inPlay() const { return field_.get() != nullptr; }

  playKind kind() const { return playKindOf(nowPreview, nowTestPlay); }
  bool ownPlay() const { return isOwnPlay(nowPreview, nowTestPlay); }

  // One frame of the play's clocks. alive: the player's hp is above 0; cleared: the field's
  // goal was reached. Returns what the frame asks of the field and the player.
  playClock::tick stepClocks(float dt, bool alive, bool cleared);

  // Pausing is refused unless the play runs and the player lives, the goal is not reached
  // and the player is not coming back from a fall (its respawn lock).
  bool canPause(bool alive, bool cleared, bool ressurectLock) const;
  void pauseGame(bool sw);

  // Pays a retry from the save record: free in an own play. False, and nothing paid, when the
  // gold is below the price.
  bool payRetry();
  // Sends a result unless this is an own play or a challenge; play time from the clock.
  void sendResult(int resultType);
  // The game-over panel's quit: a give-up is reported as such.
  void gameOverQuitResult() { sendResult(selfRetire ? result_type::gaveUp : result_type::gameOver); }
  // The gold a clear gives: the card's reward, or nothing for one's own dungeon.
  int clearGold(int draw, const std::string& myID);
  // Hands control back to the menu that started the play.
  void returnToCaller(bool clear);

  // Lays out the direction pad of the play controls for the orientation and the pad size,
  // then the player's touch zones, which follow it.
  void setRatio();

  // The per-frame step: the clear screen's keys, the pause key, the time display and the
  // clocks; the player dies when the time runs out.
  void update() override;

  // Stops every tracked routine and the controller's own tweens.
  void stopGameCouroutines();

  // The play field (field.cpp). openField puts the live field on this object, hands it the
  // checked play map and makes the play's event interpreter; closeField removes everything
  // the field made and the interpreter with it. A second openField closes the first.
  dungeonController& openField(mapData checkedMap);
  void closeField();
  dungeonController* field() const { return field_.get(); }
  fieldEvents* events() const { return events_.get(); }
  // The interpreter's three operations, as the dungeon objects call them; nothing while no
  // field is open.
  void actionEvent(eventAction& ev, bool playerAction = false, bool playerMove = true);
  void checkAfterEvents(eventAction& ev, bool isBall = false);
  void checkActiveEvents(bool isBall = false);

  // The short-message banner (field.cpp): the panel in its mask on the play canvas, and its
  // removal when a sign opens or the play starts, ends or is reset.
  engine::Object* shortMessagePanel() const;
  void quitShortMessage();
  // The dialog has closed: the play's input stays shut a moment longer (moveOK), so that
  // the key that closed it does not also move the player.
  void dialogueEndDelay() override;
  bool movesHeld() const { return moveHold_; }
  static constexpr float bannerShown = 0.f, bannerHidden = 205.f, bannerReset = 200.f, bannerSlide = 0.7f;
  static constexpr float dialogueEndSeconds = 0.05f;

  // The player character of the play (the scene object "playerController"), made the first
  // time a play starts.
  playerController* playerScript() const;

  // --- what the interpreter asks of the play (playHooks)
  void playSE(int se) override { soundService::playSE(se); }
  void playClip(int index) override;
  void later(float seconds, std::function<void()> fn) override;
  void shakeCamera(float seconds) override;
  bool dialogueOpen() const override { return dialogueON; }
  void openSign(const std::string& text, std::function<void()> onOk) override;
  void askClear(int text) override;
  void showBanner(const std::string& text) override;
  void hideBanner(std::function<void()> whenHidden, bool eased) override;
  void showScore(int score) override;
  void showItemText(int text) override;
  void makeGetItem(int kind, int count) override;
  int keys() const override { return items.key; }
  void useKey() override;
  int playerCell() const override;
  int playerNextCell() const override;
  int playerDirection() const override;
  bool playerMoving() const override;
  void playerPitCheck() override;
  void warpTo(int fromX, int fromY, int toX, int toY, int method, int layer) override;
  void skipCharactor(int facing) override;
  void setConfuse() override;
  void setStopPanel(int steps) override;
  void attackedFromBom(int damage) override;
  void breakBarrel(objectRef obj) override;
  void fireOff(objectRef obj) override;
  bool upFloor(objectRef obj) override;
  void downFloor(objectRef obj) override;
  bool raftUnder(objectRef door) const override;
  bool ballOn(objectRef ball, int cell) const override;
  bool ballMoving(objectRef ball) const override;
  void ballPitfall(objectRef ball, int cell) override;
  void monsterPitCheck(int index) override;

  // Status (status.cpp).
  // Recomputes the combat values from level, the body the player wears (its child "player")
  // and the sword, and refills the hit points. Without a body there are no bonuses.
  void statusCorrection(const bodyData* body);
  // Counts picked-up gold: it reaches tempGold 0.8 s later, together with whatever else was
  // picked up meanwhile.
  void getGold(int gold) override;
  // A killed monster's experience. Returns how many chips fly from the monster to the gauge,
  // one a frame, fewer while many monsters die at once; none without a monster.
  int addBloodEXP(int blood, engine::Object* monster = nullptr);
  // Moves the gauge towards the gained experience; a full gauge levels up and runs again.
  void drawExpBar();
  // The time display for the time left: the SE and the red edge of the last ten seconds.
  void setStatus();
  // The rising texts of the play (4.104's floating texts, on the overlay panel).
  void makeNumber(engine::Object& target, const std::string& text, engine::Color colour, int outline = 0);
  void makeNumberPos(float x, float y, float z, const std::string& text, engine::Color colour, int outline = 0);
  void makeNumberPosITEM(float x, float y, float z, const std::string& text, engine::Color colour);
  void makeComboNumber(const std::string& text, engine::Color colour);
  // A pick-up of count items of a kind: counts them and shows the pick-up panel. False, with
  // "FULL" over the player, when a consumable is full: the item stays where it lies.
  bool makeGetItem(float x, float y, float z, int count, int kind);
  // What a pick-up shows: "FULL" over the player, or the item texts and the pick-up panel.
  void showPickUp(const pickUp& p, float x, float y, float z, int count, int kind);
  // A rising text over a point of the field.
  void makeNumber(engine::Vec3 at, const std::string& text, engine::Color colour, int outline = 0);
  // A kill counts into the combo; from the second one within 1.5 s the combo text shows.
  void addScoreMonster();
  // Another player's grave message on the cell the player stepped on; one caption a cell.
  void makeDyingMessage(const std::string& message, const std::string& name);
  // Heals the player, up to the status record's maximum.
  void cure(int hp);
  // The overlay panel the rising texts and captions live on.
  engine::Object* damagePanel();

  // Writes the item counts, keys and gold on the play display.
  void setItemsText();
  // The four items, from their panels and keys. Each needs one held, the play running and
  // the player not warping; nothing happens otherwise.
  void itemArrowClick();
  void itemBomClick();
  void itemWandClick();
  void itemBoxClick();
  void setBomObj(int x, int y);

  // Pause and the end of a play (ending.cpp).
  // The pause key or button. Refused unless the play runs and the player lives, the goal is
  // not reached and the player is not coming back from a fall (its respawn lock).
  void pauseClick(bool cleared, bool ressurectLock);
  void resumeClick();
  void pauseQuitClick();   // give up
  void pauseRetryClick();  // retry from the pause menu
  // The player died: after viewinterval seconds the game-over panel, or straight back to the
  // caller when an own play was given up.
  void gameOver(float viewinterval);
  void gameOverQuitClick();
  void gameOverRetryClick();
  // The goal was confirmed: after 1 s the clear screen.
  void returnSuperDimension();
  void clearGame();
  void clickReturnTown();
  // Back to the menu that started the play, through the loading screen.
  void quitClick(bool clear);
  void retryClick();

  // The screenshot (screenshot.cpp). setScreenShot replaces the one file GM::screenShotPath
  // with the screen at the end of this frame; the thumbnail of a panel ("shareButton/
  // thumbMask/thumbnail") shows it once the file is there, or after 60 frames without it,
  // and the panel's share button shows either way.
  void setScreenShot();
  void setScreenShotThumb(engine::Object* panelObject);
  void screenShotFiledelete();
  void clearScreenShotThumb();
  // The camera button: the play freezes under a flash and the picture shows with its share
  // and close buttons; closing gives the play back.
  void captureClick();
  void captureClose();
  void setScreenShotThumbCapture();
  void clickShare();

  // The grave-message window of the game-over panel (graves.cpp): open only in a normal play
  // of a dungeon that takes messages, once a play; a text with a listed word is refused
  // with a message and the window stays.
  void clickDyingView();
  void dyingBtn(int id);
  void clearDyingMessage();
  void dyingMessageInputFocus();
  void sendDyingMessage();
  void closeDyingView();

  // Seconds of the moves between the pause states.
  static constexpr float pauseFreezeSeconds = 0.08f;
  static constexpr float panelFadeSeconds = 0.3f;
  static constexpr float clearDelaySeconds = 1.f;
  static constexpr float clearQuestionDelay = 0.15f;
  static constexpr float retryLoadingSeconds = 3.5f;
  static constexpr float quitLoadingSeconds = 1.5f;

  // The clear time in hundredths and the gold of the last clear, as the clear screen shows them.
  int clearTime = 0;
  int clearBonus = 0;

  // Called when a level is gained, after the values are corrected.
  std::function<void(int level)> onLevelUp;
  // The body the status correction of a level-up reads; the player character sets it.
  engine::Handle<bodyData> playerBody;

protected:
  void keepRoutine(engine::RoutineHandle handle) override { coroutines.track(handle); }

private:
  engine::Routine pauseWait();
  engine::Routine resumeStart();
  engine::Routine pausePanelFalse();
  engine::Routine gameOverLast(float viewinterval);
  engine::Routine clearAfter();
  void pauseActive();
  void retryGame();
  void resetGame();
  void playerDies();
  engine::Object* panel(const char* name) const;
  // The play's panels (pausePanel, gameOverPanel, clearPanel), made on the play canvas the
  // first time they are asked for; null without a play canvas.
  engine::Object* playScreen(const char* name);
  void showEditionPictures(engine::Object& gameOver);
  void setPauseTexts();
  void focusOn(const char* screenName, const char* path);
  void setGameOverTexts();
  void setClearTexts(int best, bool newRecord);
  void fadePanel(const char* name, float from, float to);
  template <class T>
  T* front(const char* name) const;
  engine::Object* frontCanvas() const;

  engine::Object* dyingView();
  void hideDying();
  void placeCursor();
  engine::Routine captureNow();
  engine::Routine waitScreenShot(engine::Handle<engine::Object> panelObject);
  engine::Routine captureFlash();
  engine::RoutineHandle waitScreenShotAction;
  bool captureOpen_ = false;

  engine::Object* floating(const char* path);
  void goldAnimeStart();
  void goldAnimeEnd();
  engine::Routine goldGet(float delay);
  engine::Routine bloodGet(float delay, int blood);
  engine::Routine bloodChips(int count, engine::Handle<engine::Object> monster);
  void expend();
  void levelup();
  void setBloodScreen(bool on);

  // The play start (gameController.cpp, field.cpp).
  // One of each effect made at every start far outside the field, so that their first use in
  // the play does not stall; the flying chips learn their layer from a throw-away chip.
  void makeObjectPool();
  // The experience chip of the edition.
  static const char* bloodChipPath();
  // Frees memory the process no longer uses, once every collectEvery frozen frames.
  void memoryUpkeep();
  bool readPlayMap();
  void refusePlay();
  void preMakeMap();
  void startAfter();
  void placePlayer();
  void wirePlayer(playerController& p);
  playerController* makePlayer();
  engine::Object* hud();
  void setHearts(int hp);
  void itemKeys();
  bool mayUseItem(int count) const;
  raft* raftAhead(playerController& p, Direction d) const;
  void boardRaft(box& b, raft& r, int cell);
  bool makeMapStop_ = false;
  // The scene's objects before the play began: what the play adds beside them it removes.
  void rememberScene();
  std::vector<engine::Handle<engine::Object>> beforePlay_;
  std::optional<mapData> pendingMap_;

  playCaller caller_;
  engine::Handle<dungeonController> field_;
  engine::Handle<playerController> player_;
  std::unique_ptr<fieldEvents> events_;
  engine::Routine afterSeconds(float seconds, std::function<void()> fn);
  dialog* frontDialog() const;
  void slideBanner(float y, bool eased, std::function<void()> done);
  void resetBanner();
  engine::Routine moveOK();
  uint64_t bannerTween_ = 0;
  bool moveHold_ = false;
};

template <class T>
T* gameController::front(const char* name) const {
  engine::Object* canvas = frontCanvas();
  engine::Object* o = canvas ? canvas->child(name) : nullptr;
  return o ? o->get<T>() : nullptr;
}

}  // namespace zmk
