// The equipment's rules apart from its screen: equipment ids (swords 0 to 11, shields 12 to
// 23), which body templates the panel lists, and the choices a tap makes on the save record.
#pragma once
#include <vector>

namespace zmk {

class savedata;

namespace equipment {

constexpr int swords = 12, shields = 12;
constexpr int firstShield = swords;  // shield n is equipment id 12 + n
constexpr int none = -1;             // no sword or shield
constexpr int lastBody = 99;         // body templates looked for, from 0
constexpr int unlistedBody = 36;     // the test-play body never shows here
constexpr int bodyColumns = 6;

bool ownsSword(const savedata& record, int n);
bool ownsShield(const savedata& record, int n);

// Equips sword or shield `id`, or takes it off when it is the one worn. An id out of range
// or of a piece the player does not own changes nothing; the answer says whether it changed.
bool choose(savedata& record, int id);

// Wears the body of card `card` of the listed body numbers: card 0 (the first body) always,
// another only when the player owns it. The answer says whether `nowBody` was set.
bool wear(savedata& record, const std::vector<int>& listed, int card);

// The card of body `body` among the listed ones, or 0 when it is not listed.
int cardOf(const std::vector<int>& listed, int body);

}  // namespace equipment
}  // namespace zmk
