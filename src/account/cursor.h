// The keys' and pad's cursor of the account screens: where it stands once a screen is open.
#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace zmk {

// Puts the cursor on `button` and makes that button where screen `number` starts when it is
// taken up again; nothing happens without the menu input or the button.
void startCursorOn(engine::Scene& scene, engine::Object* button, int number);

}  // namespace zmk
