#include "maker/cardFields.h"

#include "app/global/msg.h"
#include "maker/screenParts.h"

namespace zmk::cardFields {

using namespace makerUi;

bool pass(engine::Object& window, engine::Scene& scene) {
  if (wordsPass(fieldText(window, "infobox/InputName"), fieldText(window, "infobox/InputComment"))) return true;
  sayText(scene, msg::forbiddenWord);
  return false;
}

void takeEdits(engine::Object& window, dungeonCard& card, bool& changed, std::string& originalName,
               std::string& originalComment) {
  std::string name = fieldText(window, "infobox/InputName");
  std::string comment = fieldText(window, "infobox/InputComment");
  if (name == originalName && comment == originalComment) return;
  card.name = name;
  card.comment = comment;
  changed = true;
  originalName = name;
  originalComment = comment;
}

void save(engine::Scene& scene, dungeonCard& card, bool& changed) {
  if (card.save())
    changed = false;
  else
    sayText(scene, msg::saveFailed);
}

}  // namespace zmk::cardFields
