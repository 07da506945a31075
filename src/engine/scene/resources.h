// Caches of loaded things (models, pictures) that keep each one for its next asker. What no
// scene shows any more stays loaded until the game asks for the unused ones to go, as menus
// do when they close and as a play does before it is built again.
#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace engine {

class Scene;

// A cache that can let go of what only it still holds. Each one is known to
// releaseUnusedResources() for as long as it lives.
class ResourceCache {
public:
  ResourceCache();
  virtual ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // Drops what nothing outside the cache refers to; returns how many entries went.
  virtual size_t releaseUnused() = 0;
};

// Shared things by key. A null entry records a load that failed, so that it is not tried
// again; it is kept by a release, as it holds nothing.
template <class Key, class T>
class SharedCache : public ResourceCache {
public:
  using Ptr = std::shared_ptr<T>;

  // The entry for the key, or null when there is none (never loaded, or released since).
  const Ptr* find(const Key& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const Ptr& put(const Key& key, Ptr value) { return entries_[key] = std::move(value); }

  size_t releaseUnused() override {
    return std::erase_if(entries_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
  }

private:
  std::unordered_map<Key, Ptr> entries_;
};

// Releases, in every cache, what nothing refers to any more, then gives the memory that
// lies free back to the system. Returns how many entries went.
size_t releaseUnusedResources();
// The same once the scene's current frame has freed what was destroyed in it (at once
// outside a frame), so that the objects a screen has just destroyed let go of theirs first.
void releaseUnusedResources(Scene& scene);

}  // namespace engine
