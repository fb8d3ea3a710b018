// Sources, one-shots, buffers and the listener as OpenAL Soft objects, changed once per frame.
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

/// metres at which a placed sound is heard at its full volume; it halves at twice that
constexpr float kReferenceDistance = 6.0f;
/// the longest stretch a silent output mixes at once, so a long stall costs one short render
constexpr double kLongestSilentMix = 0.25;  // seconds

/// Our world is left-handed (+Z forward); OpenAL's is right-handed (-Z forward).
void ToAl(glm::vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Flipping z turns (1, 2, 3) into (1, 2, -3). Positions and directions must both pass through
  // here, or left and right would no longer agree with the listener's facing.
  out[2] = -v.z;
}

// The OpenAL sources behind one registered AudioSource: `main` lives from AddSource to
// RemoveSource, and `shots` gains one per audible one-shot until it has run out or is dropped.
struct Voices {
  ALuint main = 0;
  std::vector<ALuint> shots;
  // Generation of the newest command applied; 0 lets a source's first command, numbered 1 or more,
  // through.
  std::uint64_t heard = 0;
  /// the clip bound to `main`
  AudioClipHandle bound;
  /// paused here because the playback rate is 0 (a paused game), not by the source
  bool held = false;
};

/// Pauses VOICE when HOLD and it plays; resumes it when not HOLD and it is paused.
void Hold(ALuint voice, bool hold) {
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (hold && state == AL_PLAYING) alSourcePause(voice);
  // Playing a paused voice continues where it stood, but playing a stopped one starts it over,
  // hence the state check.
  if (!hold && state == AL_PAUSED) alSourcePlay(voice);
}

}  // namespace

struct OpenAlBackend::Impl {
  Engine& engine;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // True when the caller pulls the mix through Render; the silent output also uses a loopback
  // device but keeps this false.
  bool loopback = false;
  /// no output device: the loopback device mixed into nothing at the wall clock's pace
  bool silentOutput = false;
  std::chrono::steady_clock::time_point lastMix{};
  // Set for loopback devices and null for a real output device, so its callers check `loopback` or
  // `silentOutput` first.
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  std::map<std::string, ALuint, std::less<>> buffers;  // 0: the clip has no sound
  std::map<AudioSource*, Voices> sources;
  // Commands wait here in sending order until Update. The source pointers are raw, so RemoveSource
  // must purge its own entries.
  std::vector<std::pair<AudioSource*, AudioCommand>> pending;
  std::vector<AudioListener*> listeners;
  std::vector<float> scratch;

  explicit Impl(Engine& e) : engine(e) {}

  ~Impl() {
    // Without a context there are no OpenAL objects to free, and the code that failed to create it
    // has already closed the device.
    if (!context) return;
    alcMakeContextCurrent(context);
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (auto& [source, v] : sources) {
      alDeleteSources(1, &v.main);
      if (!v.shots.empty()) alDeleteSources(static_cast<ALsizei>(v.shots.size()), v.shots.data());
    }
    for (auto& [name, buffer] : buffers)
      if (buffer) alDeleteBuffers(1, &buffer);
    // The context is released as current before it is destroyed, and the device closes last
    // because the context lives on it.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }

  // OpenAL calls act on the process's current context, so the entry points that touch OpenAL
  // select this one first in case another backend was used in between.
  void MakeCurrent() const { alcMakeContextCurrent(context); }

  ALuint BufferFor(const AudioClip& clip) {
    auto it = buffers.find(clip.name);
    if (it != buffers.end()) return it->second;
    ALuint buffer = 0;
    auto* clips = engine.GetService<AudioClips>();
    auto sound = clips ? clips->MakeSound(clip, kSampleRate) : std::nullopt;
    if (!sound || sound->samples.empty() || (sound->channels != 1 && sound->channels != 2)) {
      engine.GetLog().Info("Audio clip \"" + clip.name + "\" has no sound made for it; it plays silent.");
    } else {
      std::vector<std::int16_t> pcm(sound->samples.size());
      std::transform(sound->samples.begin(), sound->samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      });
      alGenBuffers(1, &buffer);
      alBufferData(buffer, sound->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                   static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), kSampleRate);
    }
    buffers.emplace(clip.name, buffer);
    return buffer;
  }

  static ALuint NewVoice() {
    ALuint voice = 0;
    alGenSources(1, &voice);
    alSourcef(voice, AL_REFERENCE_DISTANCE, kReferenceDistance);
    return voice;
  }

  void Apply(AudioSource& source, Voices& v, const AudioCommand& c) {
    switch (c.kind) {
      case AudioCommand::Kind::Play: {
        // OpenAL rejects a buffer change on a playing or paused source, so the voice stops first.
        // That also rewinds it, which makes a second Play start over.
        alSourceStop(v.main);
        const ALuint buffer = c.clip ? BufferFor(*c.clip) : 0;
        alSourcei(v.main, AL_BUFFER, static_cast<ALint>(buffer));
        v.bound = c.clip;
        if (buffer) alSourcePlay(v.main);
        // Play ends a pause for the one-shots too.
        for (ALuint shot : v.shots) Hold(shot, false);
        break;
      }
      case AudioCommand::Kind::Stop:
        alSourceStop(v.main);
        // One-shot voices are deleted here, while `main` stays allocated for the next Play.
        DropShots(v);
        break;
      case AudioCommand::Kind::Pause:
        alSourcePause(v.main);
        for (ALuint shot : v.shots) alSourcePause(shot);
        break;
      case AudioCommand::Kind::UnPause:
        Hold(v.main, false);
        for (ALuint shot : v.shots) Hold(shot, false);
        break;
      case AudioCommand::Kind::OneShot: {
        const ALuint buffer = c.clip ? BufferFor(*c.clip) : 0;
        // A clip without sound gets no voice; the AudioSource still times the shot on its own.
        if (!buffer) break;
        ALuint shot = NewVoice();
        alSourcei(shot, AL_BUFFER, static_cast<ALint>(buffer));
        // Gain and pose are set before the start so the first mixed samples already have them. A
        // source volume of 0.5 and a scale of 0.4 give 0.2; Update later refreshes the shot's pose
        // and pitch but not this gain.
        alSourcef(shot, AL_GAIN, source.Volume() * c.volumeScale);
        Place(source, shot);
        alSourcePlay(shot);
        // A one-shot started under a pause waits with the others, at its start.
        if (source.IsPaused()) alSourcePause(shot);
        v.shots.push_back(shot);
        break;
      }
    }
  }

  // Stops and deletes all one-shot voices at once; clearing the list keeps deleted names from
  // being used again.
  static void DropShots(Voices& v) {
    if (v.shots.empty()) return;
    alSourceStopv(static_cast<ALsizei>(v.shots.size()), v.shots.data());
    alDeleteSources(static_cast<ALsizei>(v.shots.size()), v.shots.data());
    v.shots.clear();
  }

  // Playback speed as OpenAL should hear it: pitch 1.5 at time scale 0.5 gives 0.75, matching how
  // AudioSource::OnFrame advances its position. With `ignoreTimeScale` the pitch stands alone.
  float RateOf(const AudioSource& source) const {
    return source.Pitch() * static_cast<float>(source.ignoreTimeScale ? 1.0 : engine.GetTime().TimeScale());
  }

  void Place(const AudioSource& source, ALuint voice) const {
    ALfloat at[3];
    ToAl(source.Owner().GetTransform().Position(), at);
    alSourcefv(voice, AL_POSITION, at);
    // A rate of 0 is a pause (see Update): OpenAL Soft would still creep at pitch 0.
    if (const float rate = RateOf(source); rate > 0.0f) alSourcef(voice, AL_PITCH, rate);
  }

  void PlaceEars() const {
    if (listeners.empty()) {
      // With no ears the gain drops to 0 but the voices keep running, so a listener enabled later
      // hears them mid-clip.
      alListenerf(AL_GAIN, 0.0f);
      return;
    }
    // Listeners are appended when enabled and erased in place, so the front is the one enabled
    // longest.
    const Transform& t = listeners.front()->Owner().GetTransform();
    ALfloat at[3], orientation[6];
    ToAl(t.Position(), at);
    ToAl(t.Forward(), orientation);
    // AL_ORIENTATION takes six floats, the forward vector followed by the up vector.
    ToAl(t.Up(), orientation + 3);
    alListenerfv(AL_POSITION, at);
    alListenerfv(AL_ORIENTATION, orientation);
    auto* output = engine.GetService<AudioOutput>();
    alListenerf(AL_GAIN, output ? output->Volume() : 1.0f);
  }

  // A loopback device advances just when it is asked to render. Without this call voices would
  // stand still, and finished one-shots would never reach AL_STOPPED and be freed.
  void MixSilently() {
    const auto now = std::chrono::steady_clock::now();
    // At 44100 Hz a 16 ms frame mixes 705 frames, while a 2 s stall is cut to 0.25 s, or 11025
    // frames.
    const double elapsed = std::min(std::chrono::duration<double>(now - lastMix).count(), kLongestSilentMix);
    lastMix = now;
    const int frames = static_cast<int>(elapsed * kSampleRate);
    if (frames <= 0) return;
    // Two floats per frame, left and right; the samples are discarded, and the vector is kept to
    // reuse its memory.
    scratch.resize(static_cast<size_t>(frames) * 2);
    renderSamples(device, scratch.data(), frames);
  }
};

namespace {

/// A loopback device with a stereo float context at kSampleRate, made current.
std::unique_ptr<OpenAlBackend::Impl> OpenLoopbackImpl(Engine& engine, std::string& error) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") || !open || !supported || !render) {
    error = "OpenAL Soft: this build has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto impl = std::make_unique<OpenAlBackend::Impl>(engine);
  impl->device = open(nullptr);
  if (!impl->device || !supported(impl->device, OpenAlBackend::kSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    if (impl->device) alcCloseDevice(impl->device);
    impl->device = nullptr;
    error = "OpenAL Soft: the loopback device cannot mix stereo float at 44100 Hz";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               OpenAlBackend::kSampleRate,
                               0};
  impl->context = alcCreateContext(impl->device, attributes);
  if (!impl->context) {
    alcCloseDevice(impl->device);
    impl->device = nullptr;
    error = "OpenAL Soft: no context on the loopback device";
    return nullptr;
  }
  impl->loopback = true;
  impl->renderSamples = render;
  impl->MakeCurrent();
  return impl;
}

}  // namespace

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->MakeCurrent();
  // The distance model belongs to the context, so it is set once for each backend. With
  // kReferenceDistance at 6 and OpenAL's default rolloff, gain is 1 up to 6 m, 0.5 at 12 m and
  // 0.25 at 24 m.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Engine& engine, std::string& error) {
  // A machine without sound hardware gets OpenAL Soft's null device straight away, instead of
  // the sound system's complaints on the way there; OpenAL Soft reads this as it starts, and a
  // driver list the user set stays.
#if defined(__EMSCRIPTEN__)
  // In a browser the device is the page's Web Audio: there is no /dev/snd to look for.
  const bool noHardware = false;
#else
  const bool noHardware = !std::filesystem::exists("/dev/snd");
#endif
  if (noHardware) setenv("ALSOFT_DRIVERS", "null", 0);
  if (ALCdevice* device = alcOpenDevice(nullptr)) {
    auto impl = std::make_unique<Impl>(engine);
    impl->device = device;
    impl->context = alcCreateContext(device, nullptr);
    if (impl->context) {
      const char* drivers = std::getenv("ALSOFT_DRIVERS");
      if (noHardware && drivers && std::string_view(drivers) == "null")
        engine.GetLog().Info("No sound device: OpenAL Soft's null device plays, and the game goes on silent.");
      else
        engine.GetLog().Info("Sound plays through the default output device.");
      return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
    }
    alcCloseDevice(device);
    impl->device = nullptr;
  }
  auto impl = OpenLoopbackImpl(engine, error);
  if (!impl) return nullptr;
  impl->loopback = false;
  impl->silentOutput = true;
  impl->lastMix = std::chrono::steady_clock::now();
  engine.GetLog().Info("No sound device opens: OpenAL Soft mixes into nothing, and the game goes on silent.");
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(Engine& engine, std::string& error) {
  auto impl = OpenLoopbackImpl(engine, error);
  if (!impl) return nullptr;
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

void OpenAlBackend::AddSource(AudioSource& source) {
  impl_->MakeCurrent();
  Voices& v = impl_->sources[&source];
  // A source added again keeps the voice it has.
  if (!v.main) v.main = Impl::NewVoice();
  // The sound is made as the source arrives (the scene build), not on its first play.
  if (source.clip) impl_->BufferFor(*source.clip);
}

void OpenAlBackend::RemoveSource(AudioSource& source) {
  impl_->MakeCurrent();
  // Queued commands hold a pointer to this source, and Update's `sources.at` would throw once the
  // entry is gone. The Stop that AudioSource::OnDisabled sends just before is dropped here as
  // well, so the voices are stopped directly below.
  std::erase_if(impl_->pending, [&](const auto& p) { return p.first == &source; });
  auto it = impl_->sources.find(&source);
  if (it == impl_->sources.end()) return;
  alSourceStop(it->second.main);
  alDeleteSources(1, &it->second.main);
  Impl::DropShots(it->second);
  impl_->sources.erase(it);
}

void OpenAlBackend::Send(AudioSource& source, const AudioCommand& command) {
  impl_->pending.emplace_back(&source, command);
}

void OpenAlBackend::AddListener(AudioListener& listener) { impl_->listeners.push_back(&listener); }

void OpenAlBackend::RemoveListener(AudioListener& listener) { std::erase(impl_->listeners, &listener); }

// Commands run first so that the state pass below sees the voices they started. That pass copies
// loop flag, volume, pose and pitch to the voices and settles holds, then the listener is placed,
// and a silent output mixes last with everything in place.
void OpenAlBackend::Update() {
  Impl& m = *impl_;
  m.MakeCurrent();
  for (auto& [source, command] : m.pending) {
    Voices& v = m.sources.at(source);
    // Commands arrive in order; one at or below what was applied is a repeat and changes nothing.
    if (command.generation <= v.heard) continue;
    v.heard = command.generation;
    m.Apply(*source, v, command);
  }
  m.pending.clear();
  for (auto& entry : m.sources) {
    // Named, not a structured binding: the one-shot filter below captures them.
    AudioSource* const source = entry.first;
    auto& v = entry.second;
    alSourcei(v.main, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.main, AL_GAIN, source->Volume());
    m.Place(*source, v.main);
    std::erase_if(v.shots, [&](ALuint shot) {
      ALint state = 0;
      alGetSourcei(shot, AL_SOURCE_STATE, &state);
      // A paused or held shot reports AL_PAUSED, not AL_STOPPED, so it survives until it has
      // really run out.
      if (state == AL_STOPPED) {
        alDeleteSources(1, &shot);
        return true;
      }
      m.Place(*source, shot);
      return false;
    });
    // The rate is exactly 0 when the pitch or the time scale is 0. Holding is repeated each frame,
    // so a voice started or unpaused by a command during a paused game is paused again in the same
    // Update.
    const bool hold = m.RateOf(*source) == 0.0f;
    // Voices resume when the rate returns, unless the source itself is paused; then they stay
    // paused until its UnPause command releases them.
    if (hold || (v.held && !source->IsPaused())) {
      Hold(v.main, hold);
      for (ALuint shot : v.shots) Hold(shot, hold);
    }
    v.held = hold;
  }
  m.PlaceEars();
  if (m.silentOutput) m.MixSilently();
}

// Mixes the next FRAMES frames and returns them as interleaved left and right, so 10 frames give
// 20 floats. The result is empty unless the backend came from OpenLoopback.
std::vector<float> OpenAlBackend::Render(int frames) {
  if (!impl_->loopback || frames <= 0) return {};
  impl_->MakeCurrent();
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  impl_->renderSamples(impl_->device, out.data(), frames);
  return out;
}

// Counts main and one-shot voices that OpenAL reports as playing; paused, held and finished ones
// do not count.
int OpenAlBackend::VoicesPlaying() const {
  impl_->MakeCurrent();
  int playing = 0;
  auto count = [&](ALuint voice) {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    playing += state == AL_PLAYING;
  };
  for (const auto& [source, v] : impl_->sources) {
    count(v.main);
    for (ALuint shot : v.shots) count(shot);
  }
  return playing;
}

double OpenAlBackend::PlaybackPosition(const AudioSource& source) const {
  impl_->MakeCurrent();
  // The cast serves the lookup alone, as the map's keys are non-const pointers; the source is not
  // changed.
  auto it = impl_->sources.find(const_cast<AudioSource*>(&source));
  if (it == impl_->sources.end()) return 0.0;
  ALfloat seconds = 0.0f;
  // OpenAL's own offset of the main voice, which can differ from AudioSource::PlaybackPosition
  // because that one advances by frame time.
  alGetSourcef(it->second.main, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace engine
