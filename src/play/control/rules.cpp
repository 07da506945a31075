/*
 * Works out the figures of a play from the values handed in and keeps no state between calls.
 * Times travel as whole hundredths of a second: clearHundredths makes them and timeText prints
 * them. GM is used for zero padding and, in the short timeText, for the words.
 */
#include "play/control/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/dungeon.h"

namespace zmk {

playKind playKindOf(bool nowPreview, bool nowTestPlay) {
  if (nowPreview) return nowTestPlay ? playKind::ownLocal : playKind::editorPreview;
  return nowTestPlay ? playKind::ownPublished : playKind::normal;
}

int timeLimitFor(int cells) {
  // Cells below the first number get the second.
  static constexpr std::array<std::pair<int, int>, 7> limits{
      {{225, 300}, {324, 360}, {400, 420}, {529, 480}, {625, 600}, {900, 780}, {1225, 1020}}};
  // The first match wins, so the table must stay in ascending order. A map of exactly 400 cells is
  // not below 400 and gets 480 seconds; from 1225 cells on the limit is 1500.
  for (auto [below, seconds] : limits)
    if (cells < below) return seconds;
  return 1500;
}

int clearHundredths(float dungeonTimeMax, float dungeonTime) {
  return static_cast<int>((dungeonTimeMax - dungeonTime) * 100.f);
}

std::string timeText(int t, const std::string& minutesWord, const std::string& secondsWord) {
  // For t = 12345 the minutes are 2, the seconds 123 - 120 = 3, shown as 03, and the hundredths
  // 45.
  int minutes = t / 6000;
  return std::to_string(minutes) + minutesWord + GM::zeroText(t / 100 - 60 * minutes, 2) + secondsWord +
         GM::zeroText(t % 100, 2);
}

std::string timeText(int t) { return timeText(t, GM::text(msg::timeMinutes), GM::text(msg::timeSeconds)); }

int clearReward(const dungeonCard& card, int draw) {
  int reward = 5 + draw;
  // This early return also keeps a play count of 0 away from the division below. Beyond it, a
  // price of 100 with 20 plays and 5 clears gives 2 * 100 * 15 / 20 = 150.
  if (card.playCount < 11 || card.avaragePlayTime < 251) return reward + card.price;
  float share = 2.f * static_cast<float>(card.price) * static_cast<float>(card.playCount - card.clearCount) /
                static_cast<float>(card.playCount);
  return reward + static_cast<int>(std::floor(share));
}

std::string scoreText(int score) { return "SCORE " + GM::zeroText(score, 8); }

float expNeed(int level) { return static_cast<float>(static_cast<double>(level) * level * 2.5 + 50.0); }

combatValues statusCorrection(const jobLibrary& status, int bodyAttack, int bodyCritical, int sword, int level,
                              bool ownPlay) {
  combatValues v;
  v.equip_critical = std::max(bodyCritical, 0);
  v.equip_attack = std::max(bodyAttack, 0) + std::max(sword, 0);
  // The cast drops the fraction: level 5 gives 5.5 and so a bonus of 5.
  int levelBonus = static_cast<int>(static_cast<float>(level) * 1.1f);
  v.attackPoint = ownPlay ? status.attack + levelBonus + 2 : status.attack + v.equip_attack + levelBonus;
  v.criticalPoint = v.equip_critical / 10 + 1;
  return v;
}

}  // namespace zmk
