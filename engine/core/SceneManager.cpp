// Scene registration and load requests.
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

// Maps scene names to builders and records which scene is wanted next, without building it here.
// Registering a name again replaces its builder.
void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : builders_) names.push_back(name);
  return names;
}

void SceneManager::Load(std::string_view name) {
  if (!Has(name)) {
    log_.Error("Scene \"" + std::string(name) + "\" cannot be loaded: no scene of that name is registered.");
    return;
  }
  // One request is held: a later valid one replaces it, while an unknown name leaves it pending.
  pending_ = std::string(name);
}

}  // namespace engine
