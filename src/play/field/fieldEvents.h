// The dungeon's event interpreter: the actions run when the player or a thing touches or
// steps on a cell, and the poll that brings every flag-driven event in line with its
// condition. The play controller owns one per play and forwards its operations of the same
// names here.
#pragma once
#include <optional>

#include "play/field/dungeonController.h"

namespace zmk {

class fieldEvents {
public:
  // Bounds of one poll: nested polls deeper than maxDepth, and evaluations past maxWork in
  // one poll, are left for the next poll, so a ring of logic parts that keep switching one
  // another runs on a step each poll instead of without end.
  static constexpr int maxDepth = 16;
  static constexpr int maxWork = 8192;
  static constexpr float chainDelay = 0.6f;
  static constexpr float leverLock = 0.5f;
  static constexpr float doorShake = 0.25f;
  static constexpr float bridgeSeconds = 0.3f;
  static constexpr float bridgeOutputDelay = 0.2f;  // from a drawbridge's move to its output's count

  fieldEvents(dungeonController& field, playHooks& hooks) : field_(field), hooks_(hooks) {}

  // --- touch and step
  void actionEvent(eventAction& ev, bool playerAction = false, bool playerMove = true);
  void checkAfterEvents(eventAction& ev, bool isBall = false);
  // Throws a treasure's score pieces, as many as its slot 0 holds, out of its twinkle.
  void makeScoreItem(eventAction& ev);

  // --- polling
  void checkActiveEvents(bool isBall = false);
  void checkActiveEvents_ball();
  // Every released ball at rest looks for its next roll.
  void checkActiveEventsAfter();
  void pitfallCheck(int cell);
  bool checkDoor2side(int x, int y, int direction);
  bool checkSide(int cell, int direction) const;
  bool barrierCheck(int cell) const;
  bool upBoxCheck(int cell) const { return field_.standingBlockOn(cell); }
  bool boxcheck(int cell) const { return field_.blockOn(cell); }
  bool checkIF(int flag, int value) const { return field_.dungeonFlag.checkIF(flag, value); }
  // A lowered drawbridge lies flat across its pit and lets its collider go; a raised one
  // stands.
  static void moveBridge(eventAction& ev, bool lowered);

  // --- the short-message banner
  // Slides the banner out if one shows: its timer stops and it is gone once out.
  void quitShortMessage();
  bool nowViewShortMessage = false;  // a banner shows, slides in or slides out
  static constexpr float shortMessageSeconds = 3.f;
  // The sign whose dialogue is open.
  eventAction* nowProsessingEvent = nullptr;

  // True while a poll was cut short and the rest waits for the next one.
  bool pollDeferred() const { return deferred_; }
  bool movetemp = false;  // the lever lock

private:
  void stageTouch(eventAction& ev, bool playerAction);
  void revealBumpedSparkle(eventAction& ev);
  void stageStep(eventAction& ev);
  void pull(eventAction& lever, bool byPlayer);
  void openKeyDoor(eventAction& door);
  void viewShortMessage(eventAction& ev);
  void viewDialogue(eventAction& sign);
  void raiseBanner(const std::string& text);
  void endShortMessageAnime();
  void nested(bool isBall);
  void pollOne(eventAction& ev, bool isBall);
  void door9(eventAction& ev, bool checkagain, bool isBall);
  void door10(eventAction& ev, bool checkagain, bool isBall);
  void doorMoved(eventAction& ev, int change, bool checkagain, bool isBall);
  void pollFloor(eventAction& ev, bool isBall);
  void pollDrawbridge(eventAction& ev);
  void pollLogic(eventAction& ev, bool isBall);
  void swingDoor(eventAction& ev, bool open);
  bool leafHeld(eventAction& ev) const;
  int& flag(int n);
  bool countOutput(int flagNumber, int change);
  void animate(eventAction& ev, std::string_view child, std::string_view name, bool on);
  void show(eventAction& ev, std::string_view child, bool shown);
  void send(eventAction& ev, std::string_view message, engine::MessageArg arg = {});
  void later(float seconds, eventAction& ev);

  dungeonController& field_;
  playHooks& hooks_;
  int depth_ = 0, work_ = 0;
  bool deferred_ = false;
  // The table whose banner shows or slides out (latShortMessageID); none while no banner is
  // up. A table id may be -1 (the first table), so no id stands for "none".
  std::optional<int32_t> latShortMessageID_;
  int bannerTimer_ = 0;  // counts the banner timers; only the latest may end its banner
  int dummyFlag_ = 0;
};

}  // namespace zmk
