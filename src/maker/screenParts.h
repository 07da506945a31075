// What the maker's screens share, besides the menus' common parts: plain texts, fields and
// toggles, a text of the table in the speech window, dates and the word check.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "app/common/menuParts.h"

namespace zmk {
namespace makerUi {

// The menus' common parts answer under this name too.
using namespace menuUi;

// Parts below a screen's object; each does nothing when the part is missing.
void setText(engine::Object& root, std::string_view path, const std::string& text);
std::string fieldText(engine::Object& root, std::string_view path);
void setFieldText(engine::Object& root, std::string_view path, const std::string& text);
bool fieldFocused(engine::Object& root, std::string_view path);
// The field's change and end-of-editing callbacks.
void onFieldChange(engine::Object& root, std::string_view path, std::function<void()> changed);
void onFieldEnd(engine::Object& root, std::string_view path, std::function<void()> ended);
// Takes carriage returns and line feeds out of a one-line field.
void dropLineBreaks(engine::Object& root, std::string_view path);
// True when the field's text passes the word filter; else the player is told (message 336).
bool fieldPasses(engine::Object& root, engine::Scene& scene, std::string_view path);
bool toggleOn(engine::Object& root, std::string_view path);
void setToggle(engine::Object& root, std::string_view path, bool on);

// The speech window with a text of the table.
void sayText(engine::Scene& scene, int message, std::function<void()> closed = {});

// "yyyy/MM/dd HH:mm" of local seconds.
std::string dateText(int64_t seconds);
// Both texts pass the forbidden-word filter.
bool wordsPass(const std::string& name, const std::string& comment);

}  // namespace makerUi
}  // namespace zmk
