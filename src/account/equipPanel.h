// The equipment panel: a full-screen panel over the play hub where the player picks, among
// what they own, the sword, the shield and the character body the hero wears in plays.
// Swords and shields come from the step track's chests, bodies from the shop, the clear
// rewards and presents. A tap writes the choice into the save record in memory; the step
// track redraws its hero when the panel closes.
#pragma once
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "app/common/uiBase.h"
#include "account/heroStage.h"

namespace zmk {

// One card of the panel: a sword or shield by equipment id (0 to 23), or a body by its card
// number. A tap sends "clickEquip" or "clickEquipBody" with that number to the panel.
class equipBtn : public engine::Component {
public:
  int myid = 0;

  void initialize(int id) { bind(id, "clickEquip"); }
  void initializeBody(int id) { bind(id, "clickEquipBody"); }

private:
  void bind(int id, const char* message);
};

class equipPanel : public _UIbase {
public:
  void showStart();
  void clickEquip(int id);
  void clickEquipBody(int id);

  void awake() override;
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void onDestroy() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void makeList();
  void makeBodyCards();
  void setEquip();
  int getnum(int id) const;
  std::string getBodyname(int id) const;
  engine::Routine setFirstPos();
  void setLinks();
  void deleteAll();
  void placeCursor();

  std::vector<int> shopBody;   // body numbers of the cards, in card order
  std::vector<int> bodyNames;  // message numbers, by card
  heroStage heroView;
};

}  // namespace zmk
