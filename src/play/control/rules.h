// The numbers of a play: its time limit, clear time, reward and the player's combat values.
#pragma once
#include <cstdint>
#include <string>

#include "play/control/jobLibrary.h"

namespace zmk {

struct dungeonCard;

// Result codes sent to the server for a normal play.
namespace result_type {
constexpr int gameOver = 1, clear = 2, gaveUp = 3, retry = 4;
}

// The four kinds of play, from the two flags a menu starts one with.
enum class playKind { normal, editorPreview, ownLocal, ownPublished };
playKind playKindOf(bool nowPreview, bool nowTestPlay);
inline bool isOwnPlay(bool nowPreview, bool nowTestPlay) { return nowPreview || nowTestPlay; }

// Seconds a play lasts on a map of that many cells.
int timeLimitFor(int cells);

// The clear time in whole hundredths of a second.
int clearHundredths(float dungeonTimeMax, float dungeonTime);
// A time in hundredths as minutes, the minutes word, two-digit seconds, the seconds word and
// two-digit hundredths.
std::string timeText(int hundredths, const std::string& minutesWord, const std::string& secondsWord);
// The same with the words of the text table.
std::string timeText(int hundredths);

// Gold for a clear before the own-dungeon rule; draw is the random part, 0 to 5.
int clearReward(const dungeonCard& card, int draw);

// "SCORE " and the score as eight digits.
std::string scoreText(int score);

// Experience needed to leave a level.
float expNeed(int level);

// What the status correction derives from level, body and sword.
struct combatValues {
  int equip_attack = 0;
  int equip_critical = 0;
  int attackPoint = 0;
  int criticalPoint = 0;
};
// An own play ignores body and sword for the attack; the critical chance follows the body in
// every play. A negative bonus or sword (none) counts as 0.
combatValues statusCorrection(const jobLibrary& status, int bodyAttack, int bodyCritical, int sword, int level,
                              bool ownPlay);

}  // namespace zmk
