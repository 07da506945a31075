// What the event interpreter needs of the play around it: the play controller's sounds,
// dialogs and routine ring, the player, and the dungeon objects' own operations. The play
// controller implements it; the interpreter knows nothing else of the play.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/handle.h"

namespace engine {
class Object;
}

namespace zmk {

struct eventAction;
using objectRef = engine::Handle<engine::Object>;

class playHooks {
public:
  virtual ~playHooks() = default;

  // The play controller.
  virtual void playSE(int se) = 0;
  virtual void playClip(int index) = 0;  // one of the scene's extra clips, once
  // Runs fn after that many seconds of play time in the play's routine ring, so that the
  // end of the play stops it.
  virtual void later(float seconds, std::function<void()> fn) = 0;
  virtual void shakeCamera(float seconds) = 0;
  virtual bool dialogueOpen() const = 0;
  // The sign dialogue with its OK button; onOk runs when it is confirmed.
  virtual void openSign(const std::string& text, std::function<void()> onOk) = 0;
  virtual void askClear(int text) = 0;  // the goal's clear question
  // The short-message banner slides in with the text; it slides out, easing off when eased
  // (a new banner replaces it), and whenHidden runs once it is out. A new slide stops the
  // one under way, whose whenHidden then never runs.
  virtual void showBanner(const std::string& text) = 0;
  virtual void hideBanner(std::function<void()> whenHidden, bool eased) = 0;
  virtual void showScore(int score) = 0;    // a white rising number
  virtual void showItemText(int text) = 0;  // a rising item text
  virtual void getGold(int amount) = 0;     //
  virtual void makeGetItem(int kind, int count) = 0;
  virtual int keys() const = 0;
  virtual void useKey() = 0;

  // The player.
  virtual int playerCell() const = 0;
  virtual int playerNextCell() const = 0;  // the cell the player is moving to, or its own
  virtual int playerDirection() const = 0;
  virtual bool playerMoving() const = 0;
  virtual void playerPitCheck() = 0;
  virtual void warpTo(int fromX, int fromY, int toX, int toY, int method, int layer) = 0;
  virtual void skipCharactor(int facing) = 0;
  virtual void setConfuse() = 0;
  virtual void setStopPanel(int steps) = 0;
  virtual void attackedFromBom(int damage) = 0;

  // The dungeon objects.
  virtual void breakBarrel(objectRef obj) = 0;
  virtual void fireOff(objectRef obj) = 0;
  virtual bool upFloor(objectRef obj) = 0;
  virtual void downFloor(objectRef obj) = 0;
  virtual bool raftUnder(objectRef door) const = 0;  // a raft floats in the door's pit
  virtual bool ballOn(objectRef ball, int cell) const = 0;
  virtual bool ballMoving(objectRef ball) const = 0;
  virtual void ballPitfall(objectRef ball, int cell) = 0;
  virtual void monsterPitCheck(int index) = 0;
};

}  // namespace zmk
