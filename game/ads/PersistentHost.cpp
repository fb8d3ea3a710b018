// Marks its object to survive loads, then destroys it if another host already lives.
#include "game/ads/PersistentHost.h"

#include "engine/core/Engine.h"

namespace game {

void PersistentHost::Describe(engine::TypeBuilder<PersistentHost>&) {}

void PersistentHost::OnCreated() {
  engine::Engine& e = GetEngine();
  e.DontDestroyOnLoad(Owner());
  if (e.CountLiveObjectsWith<PersistentHost>() >= 2) e.Destroy(Owner());
}

}  // namespace game
