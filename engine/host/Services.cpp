// The store opens first: it is the one service that can fail, so a failure leaves the engine bare.
#include "engine/host/Services.h"

#include "engine/audio/AudioState.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderState.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/services/analytics/Analytics.h"
#include "engine/services/review/ReviewService.h"
#include "engine/services/url/UrlOpener.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

std::optional<std::string> InstallServices(Engine& engine, const ServiceOptions& options) {
  std::string error;
  // ERROR is written here and again by the sound step below; each message is read only after its
  // own call has returned null.
  auto store = OpenSqliteStore(options.dataFolder / kProfileFile, engine.GetLog(), &error);
  if (!store) return error;
  engine.SetStore(std::move(store));
  InstallRenderState(engine);
  // Stays null both when sound is not wanted and when OpenAL cannot start; InstallAudioState
  // receives the null in either case, and only the second logs a line.
  std::unique_ptr<AudioBackend> sound;
  if (options.sound) {
    sound = OpenAlBackend::Open(engine, error);
    if (!sound) engine.GetLog().Error("Sound is off: " + error + ".");
  }
  InstallAudioState(engine, std::move(sound));
  InstallAnalytics(engine, options.dataFolder / kAnalyticsFile);
  ads::InstallSimulatedAdNetwork(engine, options.ads);
  InstallUrlOpener(engine, options.openLinks ? UrlOpener::Mode::Desktop : UrlOpener::Mode::Headless);
  InstallReviewService(engine);
  // No value means success, even when sound failed to start: the store's return above is the only
  // one that carries an error.
  return std::nullopt;
}

}  // namespace engine
