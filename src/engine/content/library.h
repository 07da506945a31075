// Templates and screens read from the content notation, ready to be copied into a scene.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/kinds.h"
#include "engine/scene/scene.h"

namespace engine::content {

// One object of a template: what a copy of it gets.
struct Recipe {
  std::string name;
  std::vector<std::string> tags;
  int layer = 0;
  bool active = true;
  Transform local;
  std::vector<Build> components;
  std::vector<Recipe> children;
};

// Every template of a content folder: content/templates/<path>.xml under its path, and
// content/screens/<path>.xml under "screens/<path>". A file with variants="N" gives the
// paths <path>0 … <path>N-1.
class Library : public TemplateStore {
public:
  // Reads the folder. Problems are added to problems; a template with a problem is left out,
  // so asking for it later gives null, as for one that never existed.
  static std::shared_ptr<Library> load(const Kinds& kinds, const std::string& contentFolder,
                                       std::vector<Problem>& problems);
  // Reads the folder only to report its problems, sorted by file and line.
  static std::vector<Problem> check(const Kinds& kinds, const std::string& contentFolder);

  Object* instantiate(Scene& scene, std::string_view path, Object* parent) override;
  bool has(std::string_view path) const override;
  const Recipe* find(std::string_view path) const;
  std::vector<std::string> paths() const;  // sorted

private:
  std::unordered_map<std::string, Recipe> recipes_;
};

}  // namespace engine::content
