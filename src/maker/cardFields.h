// The name and comment fields of a card's window and what they do to the card: the word check,
// taking the edits in, and saving the changed card.
#pragma once
#include <string>

#include "data/dungeon.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace zmk::cardFields {

// True when the window's name and comment pass the word filter; else the player is told.
bool pass(engine::Object& window, engine::Scene& scene);
// Takes an edited name or comment into the card, marks it changed and makes the edits the new
// originals; does nothing when both stand as they were.
void takeEdits(engine::Object& window, dungeonCard& card, bool& changed, std::string& originalName,
               std::string& originalComment);
// Saves the card and clears `changed`; when the card cannot be saved the player is told and
// `changed` stays.
void save(engine::Scene& scene, dungeonCard& card, bool& changed);
// The add-tag button takes taps while the comment field holds fewer than three tags.
void checkTagButton(engine::Object& window);
// The card's thumbnail in "infobox/image", or the placeholder "infobox/Imagebase" when it
// has none.
void showThumbnail(engine::Object& window, engine::Scene& scene, const dungeonCard& card);

}  // namespace zmk::cardFields
