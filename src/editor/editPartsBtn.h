// One button of the editor's palette: it knows its part and, clicked, tells the editor.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

class editPartsBtn : public engine::Component {
public:
  int myid = 0;  // the part's id

  // Takes the button's clicks for part `id`.
  void setid_current(int id);
  // Sends "clickchangeCurrentParts" with the part's id to the object "editMap".
  void clickParts();

  bool receive(std::string_view name, const engine::MessageArg& arg) override;
};

}  // namespace zmk
