// Declaring and loading clips, with data errors reported through the log.
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Keeps two name-keyed tables, one of declared clips and one of sound makers, which meet when
// MakeSound looks up a clip's maker by its name. Bad declarations and unknown names end as an
// error line and a null handle, not an exception, so callers check the handle.
AudioClipHandle AudioClips::Declare(std::string name, double length) {
  if (name.empty()) {
    log_.Error("Audio clip without a name cannot be declared.");
    return nullptr;
  }
  // isfinite also catches NaN, which would slip past `length <= 0.0` because that comparison is
  // false for it.
  if (!std::isfinite(length) || length <= 0.0) {
    log_.Error(fmt::format("Audio clip \"{}\" needs a length above 0 seconds, found {}.", name, length));
    return nullptr;
  }
  if (Has(name)) {
    log_.Error("Audio clip \"" + name + "\" is declared twice; the first declaration stays.");
    return nullptr;
  }
  // The clip copies the name, since the next statement moves it into the map key.
  auto clip = std::make_shared<const AudioClip>(AudioClip{name, length});
  clips_.emplace(std::move(name), clip);
  return clip;
}

AudioClipHandle AudioClips::Load(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  log_.Error("Audio clip \"" + std::string(name) + "\" is not declared.");
  return nullptr;
}

void AudioClips::SetSound(std::string name, SoundMaker maker) {
  ahead_.erase(name);
  makers_[std::move(name)] = std::move(maker);
}

void AudioClips::SetSoundAhead(std::string name, double seconds, SoundMaker maker) {
  SetSound(name, std::move(maker));
  Ahead& ahead = ahead_[name];
  ahead.seconds = seconds;
  if (aheadRate_ > 0) Start(name, ahead);
}

void AudioClips::MakeAhead(int sampleRate) {
  aheadRate_ = sampleRate;
  for (auto& [name, ahead] : ahead_)
    if (!ahead.sound.valid()) Start(name, ahead);
}

namespace {

// The browser build has no threads (a std::async there aborts the page): its clips made ahead are
// made when first played, as clips without a worker are.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kAheadLaunch = std::launch::deferred;
#else
constexpr std::launch kAheadLaunch = std::launch::async;
#endif

}  // namespace

void AudioClips::Start(const std::string& name, Ahead& ahead) {
  ahead.sampleRate = aheadRate_;
  // The worker has its own copy of the maker: a later SetSound cannot pull it away mid-way.
  ahead.sound = std::async(kAheadLaunch, makers_.at(name), ahead.seconds, aheadRate_);
}

std::optional<SoundSamples> AudioClips::MakeSound(const AudioClip& clip, int sampleRate) {
  auto it = makers_.find(clip.name);
  if (it == makers_.end()) return std::nullopt;
  if (auto ahead = ahead_.find(clip.name); ahead != ahead_.end() && ahead->second.sound.valid() &&
                                           ahead->second.seconds == clip.length &&
                                           ahead->second.sampleRate == sampleRate) {
    SoundSamples sound = ahead->second.sound.get();
    ahead_.erase(ahead);
    return sound;
  }
  return it->second(clip.length, sampleRate);
}

}  // namespace engine
