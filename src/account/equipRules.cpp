/*
 * Checks the save record's ownership lists and writes a choice back only after its check passes,
 * so a refused tap leaves the record as it was. A worn sword or shield comes off when chosen
 * again, while a body can only be replaced by another.
 */
#include "account/equipRules.h"

#include "data/savedata.h"

namespace zmk::equipment {

namespace {
bool flag(const std::vector<bool>& list, int n) {
  return n >= 0 && static_cast<size_t>(n) < list.size() && list[static_cast<size_t>(n)];
}
}  // namespace

bool ownsSword(const savedata& record, int n) { return n < swords && flag(record.swordList, n); }
bool ownsShield(const savedata& record, int n) { return n < shields && flag(record.shieldList, n); }

bool choose(savedata& record, int id) {
  if (id >= 0 && id < firstShield) {
    if (!ownsSword(record, id)) return false;
    record.sword = record.sword == id ? none : id;
    return true;
  }
  // Id 15 gives shield 3. A negative id stays negative here and is refused before the list is
  // looked at.
  int n = id - firstShield;
  if (n < 0 || !ownsShield(record, n)) return false;
  record.shield = record.shield == n ? none : n;
  return true;
}

bool wear(savedata& record, const std::vector<int>& listed, int card) {
  if (card < 0 || static_cast<size_t>(card) >= listed.size()) return false;
  int body = listed[static_cast<size_t>(card)];
  if (card != 0 && !record.checkBody(body)) return false;
  record.nowBody = body;
  return true;
}

int cardOf(const std::vector<int>& listed, int body) {
  for (size_t i = 0; i < listed.size(); ++i)
    if (listed[i] == body) return static_cast<int>(i);
  return 0;
}

}  // namespace zmk::equipment
