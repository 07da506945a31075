// The game's own templates with every component kind of the play, loaded once for a test
// program; a fault in them is the content check's to report, not each test's.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "app/common/kinds.h"
#include "play/control/kinds.h"
#include "play/objects/kinds.h"

namespace zmk::testing {

inline std::shared_ptr<engine::TemplateStore> gameContent() {
  static std::shared_ptr<engine::TemplateStore> store = [] {
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    registerControlKinds(kinds);
    registerObjectKinds(kinds);
    std::vector<engine::content::Problem> problems;
    return std::shared_ptr<engine::TemplateStore>(
        engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
  }();
  return store;
}

}  // namespace zmk::testing
