// Scenario commands for sound, particle effects and cameras.

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/script/CommandSupport.h"

namespace engine {
namespace {

using namespace script;

/// Validator for a state word: FIRST or SECOND at argument I.
auto NeedOneOf(std::size_t i, const char* first, const char* second) {
  // The captures are copies because the validator outlives this call; the two words are held as
  // pointers, so they must be string literals or last as long. It reads a[i] unchecked, relying on
  // CheckLines having compared the argument count with minArgs first.
  return [=](const Args& a) -> std::optional<std::string> {
    if (a[i] == first || a[i] == second) return std::nullopt;
    return fmt::format("expected {} or {}, found \"{}\"", first, second, a[i]);
  };
}

}  // namespace

// Each entry splits its work: the validator judges the words before the script starts, and the run
// function looks at the live component, giving none for a pass or a text with what it found.
void AddMediaCommands(CommandTable& t) {
  t.Add({{"expect", "audio"},
         "REF playing|stopped",
         2,
         2,
         NeedOneOf(1, "playing", "stopped"),
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<AudioSource>(c, a[0], "an audio source", [&](AudioSource& s) -> CommandResult {
             // A paused source is not playing; naming it so tells a pause from a stop.
             const char* found = s.IsPlaying() ? "playing" : s.IsPaused() ? "paused" : "stopped";
             // The validator lets through two words, so not "playing" means "stopped". A paused
             // source therefore meets "stopped", and "paused" is reported only where playing was
             // expected.
             if ((a[1] == "playing") == s.IsPlaying()) return std::nullopt;
             return fmt::format("expected audio of {} {}, found it {}", a[0], a[1], found);
           });
         }});
  t.Add({{"expect", "pitch"},
         "REF VALUE",
         2,
         2,
         [](const Args& a) -> std::optional<std::string> { return NeedNumber(a, 1); },
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<AudioSource>(c, a[0], "an audio source", [&](AudioSource& s) -> CommandResult {
             // The dereference relies on NeedNumber having turned down a VALUE that does not
             // parse. A difference of exactly kTolerance still passes; plain equality would fail
             // on rounding.
             if (std::fabs(static_cast<double>(s.Pitch()) - *ParseNumber(a[1])) <= kTolerance) return std::nullopt;
             return fmt::format("expected pitch of {} {}, found {}", a[0], a[1], s.Pitch());
           });
         }});
  t.Add({{"expect", "particles"},
         "REF playing|stopped",
         2,
         2,
         NeedOneOf(1, "playing", "stopped"),
         [](ScenarioContext& c, const Args& a) {
           return WithComponent<ParticleSystem>(c, a[0], "a particle system", [&](ParticleSystem& p) -> CommandResult {
             if ((a[1] == "playing") == p.IsPlaying()) return std::nullopt;
             return fmt::format("expected particles of {} {}, found them {}", a[0], a[1],
                                p.IsPlaying() ? "playing" : "stopped");
           });
         }});
  t.Add({{"expect", "camera"}, "REF on|off", 2, 2, NeedOneOf(1, "on", "off"), [](ScenarioContext& c, const Args& a) {
           return WithComponent<Camera>(c, a[0], "a camera", [&](Camera& camera) -> CommandResult {
             if ((a[1] == "on") == camera.Renders()) return std::nullopt;
             // Inactivity is tested first, so a camera that is disabled on an inactive object is
             // reported as inactive.
             const char* why = camera.Renders()                      ? "on"
                               : !camera.Owner().ActiveInHierarchy() ? "off (its object is inactive)"
                                                                     : "off (disabled)";
             return fmt::format("expected camera {} {}, found it {}", a[0], a[1], why);
           });
         }});
}

}  // namespace engine
