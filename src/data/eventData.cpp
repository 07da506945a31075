/*
 * Builds event actions and the tables that hold them, and picks a table's action by weight. The
 * pick is kept in the table, so later calls give the same action until selectedEventnum is out of
 * range again.
 */
#include "data/eventData.h"

namespace zmk {

eventAction eventAction::make(int32_t action, std::initializer_list<int32_t> options,
                              std::initializer_list<std::string> messages) {
  return make(action, std::vector<int32_t>(options), std::vector<std::string>(messages));
}

eventAction eventAction::make(int32_t action, const std::vector<int32_t>& options,
                              const std::vector<std::string>& messages) {
  eventAction a;
  a.action = action;
  for (int32_t o : options) a.addOtion(o);
  for (const auto& m : messages) a.addMessage(m);
  a.random = fullWeight;
  return a;
}

eventTable eventTable::make(int32_t id, eventAction first) {
  eventTable t;
  t.id = id;
  t.eventActions.add(std::move(first));
  t.selectedEventnum = -1;
  return t;
}

eventAction* eventTable::getEventNum(const std::function<int(int, int)>& range) {
  if (eventActions.empty()) return nullptr;
  if (selectedEventnum < 0 || static_cast<size_t>(selectedEventnum) >= eventActions.size()) {
    size_t chosen = 0;
    // A single action is taken without a draw.
    if (eventActions.size() >= 2) {
      int r = range(0, eventAction::fullWeight);
      int64_t sum = 0;
      for (size_t i = 0; i < eventActions.size(); ++i) {
        // Weights add up until they reach the draw: with 30 and 70, a draw of 40 passes over the
        // first (30) and takes the second (100). If the sum never reaches it, the first action
        // stays chosen.
        sum += eventActions[i].random;
        if (sum >= r) {
          chosen = i;
          break;
        }
      }
    }
    selectedEventnum = static_cast<int32_t>(chosen);
    eventActions[chosen].pid = id;
  }
  eventAction& a = eventActions[static_cast<size_t>(selectedEventnum)];
  selectedAction = a.action;
  return &a;
}

}  // namespace zmk
