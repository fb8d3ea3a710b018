// One set-up for every host: what differs comes in HostServices, the rest is the same everywhere.
#include "engine/host/Services.h"

#include <cassert>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioState.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderState.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/review/ReviewService.h"
#include "engine/services/url/UrlOpener.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// Asserts the two required parts, then passes each piece of SERVICES to ENGINE in a fixed order.
// Pointers and path are moved out, so the parameter is spent by the end. The audio update is
// hooked in only after its state exists.
void InstallServices(Engine& engine, HostServices services) {
  assert(services.store && "InstallServices: the host opens the store first");
  assert(services.installAdSdk && "InstallServices: the host names its ad SDK");
  engine.SetStore(std::move(services.store));
  InstallRenderState(engine);
  InstallAudioState(engine, std::move(services.audio));
  engine.AddPostFrameHook([&engine] { UpdateAudio(engine); });
  InstallAnalytics(engine, std::move(services.analyticsFile));
  // An empty function would throw std::bad_function_call here in builds where assert is compiled
  // out.
  services.installAdSdk(engine);
  InstallUrlOpener(engine, std::move(services.links));
  InstallReviewService(engine);
}

}  // namespace engine
