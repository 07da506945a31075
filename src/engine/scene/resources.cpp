/*
 * Keeps a process-wide list that caches join when built and leave when destroyed, so one call can
 * sweep them all.
 */
#include "engine/scene/resources.h"

#include <malloc.h>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Built on first use, so a cache with static storage can register during start-up.
std::vector<ResourceCache*>& caches() {
  static std::vector<ResourceCache*> all;
  return all;
}

}  // namespace

ResourceCache::ResourceCache() { caches().push_back(this); }

ResourceCache::~ResourceCache() { std::erase(caches(), this); }

size_t releaseUnusedResources() {
  size_t released = 0;
  for (ResourceCache* cache : caches()) released += cache->releaseUnused();
  malloc_trim(0);
  return released;
}

void releaseUnusedResources(Scene& scene) {
  scene.later([] { releaseUnusedResources(); });
}

}  // namespace engine
