// The drawing components' elements in the content notation.
#pragma once

namespace engine::content {
class Kinds;
}

namespace engine {

// Adds <model>, <light>, <camera>, <line>, <particles> and <outline>. A <model> whose file is
// missing or faulty is reported at its element, with the model file's own fault.
void registerRenderKinds(content::Kinds& kinds);

}  // namespace engine
