/*
 * Moves the text of a card window's "infobox" fields into the card and the card to storage. The
 * caller owns `changed` and the original texts: takeEdits sets the flag and save clears it, so
 * takeEdits has to run first for the edits to be saved.
 */
#include "maker/cardFields.h"

#include "engine/ui/graphics.h"
#include "app/global/msg.h"
#include "server/apiController.h"
#include "maker/makeListPanel.h"
#include "maker/screenParts.h"

namespace zmk::cardFields {

using namespace makerUi;

bool pass(engine::Object& window, engine::Scene& scene) {
  if (wordsPass(fieldText(window, "infobox/InputName"), fieldText(window, "infobox/InputComment"))) return true;
  sayText(scene, msg::forbiddenWord);
  return false;
}

// Does not check the words itself; that is the work of pass.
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

namespace {
constexpr size_t maxTags = 3;
}

void checkTagButton(engine::Object& window) {
  // Tags are counted in the comment's text, so typed ones count too.
  auto tags = apiClient::getTagListFromString(fieldText(window, "infobox/InputComment"));
  setInteractable(window, "infobox/btnAddTag", tags.size() < maxTags);
}

void showThumbnail(engine::Object& window, engine::Scene& scene, const dungeonCard& card) {
  auto picture = loadThumbnail(scene, card.getName());
  if (engine::Object* image = window.find("infobox/image"))
    if (auto* im = image->get<engine::ui::Image>()) im->texture = picture;
  setActive(window, "infobox/image", picture != nullptr);
  setActive(window, "infobox/Imagebase", picture == nullptr);
}

void save(engine::Scene& scene, dungeonCard& card, bool& changed) {
  if (card.save())
    changed = false;
  else
    sayText(scene, msg::saveFailed);
}

}  // namespace zmk::cardFields
